// A screen's back-key handler that quits, hiding its `back` object (an
// on-screen back button with nowhere to go) whenever it is enabled.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class OnBack final : public Component {
 public:
  Handle<GameObject> back;

  void OnEnable() override;
  void Update() override;
};
