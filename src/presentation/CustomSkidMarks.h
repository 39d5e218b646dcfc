// A wheel that marks the ground at every physics step, whatever its slip or
// speed, in one unbroken streak while it is on the ground. The section sits
// a fixed diagonal step from the contact point.
#pragma once

#include "platform/core/Handle.h"
#include "presentation/SkidmarkEmitter.h"

class WheelCollider;

class CustomSkidMarks final : public SkidmarkEmitter {
 public:
  void Start() override;
  void FixedUpdate() override;

 private:
  Handle<WheelCollider> wheelCollider;
};
