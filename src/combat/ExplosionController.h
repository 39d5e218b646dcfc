// A car breaking up: the intact body is hidden, the debris pieces fly off
// from the blast and the blast effect shows; ten seconds later the debris
// and the effect are cleared away, one piece every half second.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class ExplosionController final : public Component {
 public:
  /// Hidden at the moment of the explosion (the intact car).
  std::vector<Handle<GameObject>> partsToDeactive;
  /// Debris, each with a rigid body; kept hidden on the intact car and shown when thrown.
  std::vector<Handle<GameObject>> partsToExplode;
  /// Blast effect.
  Handle<GameObject> particle;

  void Explode();
  void DeactiveteObjects();

  const OperationTable& operations() const override;
};
