// An effect handed out by the object pool (a hit flash, an impact) that goes
// back to the pool once it has played, so that the pool's few copies serve a
// whole match. Each time it is taken out (activated) its clock starts again.
#pragma once

#include "platform/core/Component.h"

class PooledEffect final : public Component {
 public:
  /// Seconds the effect shows before it returns.
  float lifetime = 1.0f;

  void OnEnable() override;
  void ReturnToPool();

  const OperationTable& operations() const override;
};
