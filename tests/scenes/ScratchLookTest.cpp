/*
 * Renders the player cars on a turf plane under a day sky and saves pictures of them for a person
 * to look at; nothing is asserted. The scene is built once and advanced by a single frame, after
 * which only the camera moves between shots: first the whole row, then the cars one by one.
 */
#include <gtest/gtest.h>
#include "platform/render/OffscreenRenderFixture.h"
#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "scenes/PlayerCars.h"
#include "scenes/SceneLooks.h"
namespace {
class ScratchLook : public OffscreenRenderFixture<RuntimeFixture, 1280, 720> {};
TEST_F(ScratchLook, Dump) {
  UseDaySky();
  RenderSettings::fogDensity = 0.006f;
  Shape("G", PrimitiveType::Plane, Turf({20, 20}), {}, {10, 1, 10}, GameObject::Create("R").transform());
  GameObject& sun = GameObject::Create("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  sun.AddComponent<Light>().shadows = true;
  // Cars stand 5 units apart from x = -10, so index 2 is at 0 and index 4 at 10.
  for (size_t i = 0; i < PlayerCarPrefabs().size(); ++i)
    Instantiate(*PlayerCarPrefabs()[i], {-10.0f + 5.0f * i, 0, 0}, Quaternion::Euler({0, 140, 0}));
  GameObject& cam = GameObject::Create("Cam");
  cam.transform().SetPosition({0, 4, -11});
  cam.transform().LookAt({0, 0.6f, 0});
  cam.AddComponent<Camera>().fieldOfView = 50;
  Runtime::Get().Frame(0.02);
  render_->DrawFrame();
  std::string e;
  render_->SaveScreenshot("/tmp/cars.png", e);
  // The first car is taken from the +z side, the later ones from -z.
  cam.transform().SetPosition({-10 + 2.5f, 1.8f, 4});
  cam.transform().LookAt({-10, 0.6f, 0});
  render_->DrawFrame();
  render_->SaveScreenshot("/tmp/car0.png", e);
  // For k = 2 the car is at x = 0 and the camera at x = 4.5.
  for (int k = 1; k < 5; ++k) {
    cam.transform().SetPosition({-10.0f + 5 * k + 4.5f, 1.6f, -2.5f});
    cam.transform().LookAt({-10.0f + 5 * k, 0.6f, 0});
    render_->DrawFrame();
    render_->SaveScreenshot("/tmp/car" + std::to_string(k) + ".png", e);
  }
}
}
