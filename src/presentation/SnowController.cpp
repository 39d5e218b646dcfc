#include "presentation/SnowController.h"

#include "platform/core/Transform.h"

void SnowController::Update() {
  GameObject* emitter = RainFallParticleSystem.get();
  CameraComponent* camera = Camera.get();
  if (!emitter || !camera) return;
  Transform& t = emitter->transform();
  const Transform& view = camera->transform();
  t.SetPosition(view.position());
  // Along its own axes as they still are from the last frame.
  t.Translate({0, RainHeight, RainForwardOffset});
  t.SetEulerAngles({0, view.eulerAngles().y, 0});
}
