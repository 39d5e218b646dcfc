/*
 * Fits a car for both kinds of ball: a trigger sphere at its nose for the magnet ball and a bump
 * component, wired to whoever drives, for the plain one. Both entry points share the same zone and
 * bumper force and differ in the bump component.
 */
#include "scenes/SoccerGear.h"

#include "platform/core/GameObject.h"
#include "platform/physics/SphereCollider.h"
#include "platform/vehicle/CarController.h"
#include "soccer/AIBallController.h"
#include "soccer/BallController.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
constexpr float kZoneRadius = 1.6f;

void AddMagnetZone(GameObject& car, Vector3 bodySize, float bodyY) {
  GameObject& zone = GameObject::Create("Magnet", &car.transform());
  zone.tag = Tags::Magnet;
  zone.SetLayer(Layers::MagnetZoneLayer);
  // Assumes the body is centred on the car's origin along z. With a 4 m body the pull point is at
  // 1.8, while the sphere's own offset puts its centre at 2.76 and its reach at 4.36.
  zone.transform().SetLocalPosition({0, bodyY, bodySize.z * 0.5f - 0.2f});
  // The zone reaches forward from the bumper: a ball pushed ahead is caught.
  zone.AddComponent<SphereCollider>(
      SphereColliderDef{.center = {0, 0, kZoneRadius * 0.6f}, .radius = kZoneRadius, .isTrigger = true});
}
}  // namespace

void AddPlayerBallGear(GameObject& car, CarController& controller, Vector3 bodySize, float bodyY) {
  AddMagnetZone(car, bodySize, bodyY);
  BallController& bump = car.AddComponent<BallController>();
  bump.zelk = controller;
  bump.bumperForce = kCarBumperForce;
}

void AddAIBallGear(GameObject& car, TavikSmartAICar& driver, Vector3 bodySize, float bodyY, bool isSmartOpponent) {
  AddMagnetZone(car, bodySize, bodyY);
  AIBallController& bump = car.AddComponent<AIBallController>();
  bump.zelk = driver;
  bump.bumperForce = kCarBumperForce;
  // Read from the driver here, so the driver's flag must be set before this call.
  bump.isPlayerAI = driver.isPlayerAI;
  bump.isSmartOpponent = isSmartOpponent;
}
