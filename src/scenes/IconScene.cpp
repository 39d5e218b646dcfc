/*
 * Stages a single car for a still picture: ground, turntable, sun and camera hang under one root
 * object, while fog and ambient light are set in the shared render settings.
 */
#include "scenes/IconScene.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "scenes/MatchWeather.h"
#include "scenes/MenuScene.h"
#include "scenes/PlayerCars.h"
#include "scenes/SceneLooks.h"

void BuildIconScene() {
  GameObject& root = GameObject::Create("Icon");
  Transform& parent = root.transform();
  UseDaySky();
  RenderSettings::fogDensity = 0;
  Shape("Ground", PrimitiveType::Plane, Turf({6, 6}), {0, 0, 0}, {6, 1, 6}, parent);
  Transform& stand = BuildTurntable(parent, 4.8f);
  stand.SetLocalEulerAngles({0, 215, 0});  // the nose to the viewer's left
  BuildDisplayCar(1, stand);

  GameObject& sun = GameObject::Create("Directional Light", &parent);
  sun.transform().SetLocalEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().shadows = true;
  RenderSettings::ambientLight = kClearDayAmbientLight;
  GameObject& camera = GameObject::Create("Main Camera", &parent);
  camera.tag = Camera::kMainCameraTag;
  camera.transform().SetLocalPosition({0, 2.7f, -5.2f});
  // From 2.7 up and 5.2 back, aiming at height 0.5 means a drop of 2.2 over 5.2, so the view tilts
  // down about 23 degrees.
  camera.transform().LookAt({0, 0.5f, 0});
  camera.AddComponent<Camera>();
}
