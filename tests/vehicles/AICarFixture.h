// Scenes for the AI car's tests: a flat floor on the ground layer with the
// game's layers set, its navigation mesh, waypoint loops, the player's aim
// point and AI cars made from the game's prefabs.
#pragma once

#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"
#include "scenes/AICars.h"
#include "scenes/GameLayers.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/TavikWaypointsContainer.h"

/// Lets tests set and read the car's inner driving state.
class TavikSmartAICarTestAccess {
 public:
  explicit TavikSmartAICarTestAccess(TavikSmartAICar& car) : car(car) {}
  float& steerInput() { return car.steerInput; }
  float& motorInput() { return car.motorInput; }
  float& brakeInput() { return car.brakeInput; }
  bool& reversing() { return car.reversing; }
  bool& isInPlayerContact() { return car.isInPlayerContact; }
  float& resetTime() { return car.resetTime; }
  float& newInputSteer() { return car.newInputSteer; }
  float& maximumSpeedInBrakeZone() { return car.maximumSpeedInBrakeZone; }
  bool& isDamageEnabled() { return car.isDamageEnabled; }
  void Navigation() { car.Navigation(); }
  void Resetting() { car.Resetting(); }
  void Engine() { car.Engine(); }
  void FixedRaycasts() { car.FixedRaycasts(); }

  TavikSmartAICar& car;
};

class AICarFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    MConstants::ResetToInitialValues();
    SetUpGameLayers();
  }
  void TearDown() override {
    MConstants::ResetToInitialValues();
    PhysicsFixture::TearDown();
    Navigation::Get().Clear();
  }

  /// A floor of 2 × halfSize square, top at y = 0, on the ground layer.
  static GameObject& Floor(float halfSize = 100.0f) {
    GameObject& floor = Ground(halfSize);
    floor.SetLayer(Layers::GroundLayer);
    return floor;
  }
  static GameObject& Wall(Vector3 position, Vector3 size) {
    GameObject& wall = Box("Wall", position, size);
    wall.SetLayer(Layers::GroundLayer);
    return wall;
  }
  static GameObject& PlayerTarget(Vector3 position) {
    GameObject& target = GameObject::Create("PlayerTarget");
    target.tag = Tags::PlayerTarget;
    target.transform().SetPosition(position);
    return target;
  }
  static TavikWaypointsContainer& Loop(const std::vector<Vector3>& points) {
    GameObject& object = GameObject::Create("Waypoints");
    TavikWaypointsContainer& loop = object.AddComponent<TavikWaypointsContainer>();
    for (const Vector3& p : points) {
      GameObject& w = GameObject::Create("Waypoint", &object.transform());
      w.transform().SetPosition(p);
      loop.waypoints.push_back(w);
    }
    return loop;
  }
  static TavikSmartAICar& Car(Vector3 position, float yaw = 0.0f, AICarKind kind = AICarKind::Opponent) {
    GameObject& car = Instantiate(AICarPrefab(kind), position, Quaternion::Euler(0, yaw, 0));
    return *car.GetComponent<TavikSmartAICar>();
  }
  static void BuildNavMesh() { Navigation::Get().Rebuild(); }
};
