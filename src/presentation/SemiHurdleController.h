// Two groups of obstacles shown in turn: one group at a time, swapping every
// ten seconds while the component is enabled. Disabling it stops the swaps,
// so that enabling it again starts one fresh ten-second beat rather than a
// second one beside the first.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class SemiHurdleController final : public Component {
 public:
  std::vector<Handle<GameObject>> List1, List2;

  void OnEnable() override;
  void OnDisable() override;
  /// Swaps the shown group.
  void AlterNate();

  const OperationTable& operations() const override;

 private:
  bool isFirst = false;  // List1 is the shown group
};
