/*
 * Finds the animator and the two turn buttons once at Start, then picks the animator's state each
 * frame from the buttons' input values.
 */
#include "presentation/LeftRightAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/vehicle/CarControls.h"

void LeftRightAnimation::Start() {
  animPlayer = gameObject().GetComponent<Animator>();
  if (CarControls* controls = GameObject::FindObjectOfType<CarControls>()) {
    left = controls->leftButton;
    right = controls->rightButton;
  }
}

void LeftRightAnimation::Show(const char* parameter) {
  Animator* animator = animPlayer.get();
  if (!animator) return;
  // All three are cleared first, so the previous state can't stay set beside the new one.
  for (const char* p : {"leftturn", "rightturn", "ideal"}) animator->SetBool(p, false);
  animator->SetBool(parameter, true);
}

void LeftRightAnimation::Update() {
  // A missing button reads as 0, the same as one that is fully released.
  const float l = left ? left->input : 0.0f;
  const float r = right ? right->input : 0.0f;
  if (l > 0) Show("leftturn");
  else if (r > 0) Show("rightturn");
  else Show("ideal");
}
