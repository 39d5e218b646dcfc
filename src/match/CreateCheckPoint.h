// Copies a checkpoint template into a track: for scene bindings that lay
// out a course while it is being built.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CreateCheckPoint final : public Component {
 public:
  Handle<GameObject> parent;
  /// The template object copied.
  Handle<GameObject> clone;
  /// Where the copy goes.
  Handle<GameObject> transformPos;

  void createObject();

  const OperationTable& operations() const override;
};
