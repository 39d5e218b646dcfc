// A slow zoom-in: when enabled the camera opens at StartFielOfView, then its
// view narrows by 15 degrees per second of game time down to 40 degrees.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

class FieldOfViewWithTime final : public Component {
 public:
  float StartFielOfView = 60.0f;  // degrees
  Handle<Camera> camera;

  void OnEnable() override;
  void FixedUpdate() override;

 private:
  float currentFieldOfView = 60.0f;
};
