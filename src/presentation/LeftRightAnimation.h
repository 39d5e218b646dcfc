// Mirrors the on-screen turn buttons in an animation (a driver turning the
// wheel): the animator's "leftturn", "rightturn" or "ideal" is the one bool
// set, by which button is held; left wins when both are.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/ControlButton.h"

class LeftRightAnimation final : public Component {
 public:
  void Start() override;
  void Update() override;

 private:
  void Show(const char* parameter);

  Handle<Animator> animPlayer;
  Handle<ControlButton> left, right;
};
