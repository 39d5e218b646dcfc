// Keeps the falling rain or snow over the player's view: once per frame the
// emitter moves to the camera, then RainHeight up and RainForwardOffset along
// its own axes, and turns to the camera's heading.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"

using CameraComponent = Camera;

class SnowController final : public Component {
 public:
  Handle<CameraComponent> Camera;  // named as the scene content names it
  Handle<GameObject> RainFallParticleSystem;
  float RainHeight = 25.0f;
  float RainForwardOffset = -7.0f;

  void Update() override;
};
