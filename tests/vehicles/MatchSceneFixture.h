// A small match scene for the car director's tests: a flat road, every level
// of every mode with a spawn pose of its own, the ball, the AI's aim point,
// the HUD, a chase camera and the director with the garage's five cars.
#pragma once

#include <string>

#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/ChaseCamera.h"
#include "platform/vehicle/CarHooks.h"
#include "scenes/PlayerCars.h"
#include "state/MConstants.h"
#include "vehicles/GameCarHooks.h"
#include "vehicles/Zelk_Demo.h"

class MatchSceneFixture : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    MConstants::ResetToInitialValues();
    InstallCarHooks();
    for (int x = -1; x <= 1; ++x)
      for (int z = -1; z <= 1; ++z) Box("Road", {80.0f * x, -0.5f, 80.0f * z}, {80, 1, 80});
  }
  void TearDown() override {
    MConstants::ResetToInitialValues();
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);
    CarHooks::publishSpeed = nullptr;
    CarHooks::sendDamage = nullptr;
    PhysicsFixture::TearDown();
  }

  /// Spawn pose of level `n` of a list: each level starts the car somewhere else.
  static Vector3 SpawnOf(int list, int n) { return {-60.0f + 8.0f * n, 0.0f, -40.0f + 30.0f * list}; }
  static float SpawnYaw(int n) { return 10.0f * n; }
  static Vector3 KickOffOf(int list, int n) { return {2.0f * n, 1.5f, 20.0f + 10.0f * list}; }

  Level& MakeLevel(const std::string& name, int list, int n) {
    GameObject& object = GameObject::Create(name, &levelsObject->transform());
    Level& level = object.AddComponent<Level>();
    GameObject& spawn = GameObject::Create("LastKnownPosition", &object.transform());
    spawn.transform().SetPosition(SpawnOf(list, n));
    spawn.transform().SetEulerAngles({0, SpawnYaw(n), 0});
    level.LastKnownPosition = spawn;
    GameObject& kickOff = GameObject::Create("BallPosition", &object.transform());
    kickOff.transform().SetPosition(KickOffOf(list, n));
    level.ballPostion = kickOff;
    object.SetActive(false);
    return level;
  }

  /// Builds the scene; the director's Start (and so the spawn) runs with the first frame.
  void BuildScene(bool withCamera = true) {
    Runtime::Get().BeginBatch();  // as a scene build: components wake once all is set
    levelsObject = &GameObject::Create("Levels");
    manager = &levelsObject->AddComponent<LevelsManager>();
    manager->freeLevel = MakeLevel("Free", 2, 0);
    for (int n = 1; n <= MConstants::MaxLevelNumbers; ++n) {
      manager->Levels.push_back(MakeLevel("Level" + std::to_string(n), 0, n));
      manager->SoccerModeLevels.push_back(MakeLevel("Soccer" + std::to_string(n), 1, n));
    }
    ball = &Ball("RocketBall", {0, 1.5f, 0}, 1.2f, 20.0f);
    ball->SetActive(false);
    manager->RocketBall = *ball;
    target = &GameObject::Create("PlayerTarget");
    target->tag = Tags::PlayerTarget;
    manager->PlayerTarget = *target;
    hud = &GameObject::Create("HUD").AddComponent<HudMenuManager>();
    hud->PlayerHealth = GameObject::Create("HealthBar").AddComponent<Image>();
    if (withCamera) {
      GameObject& cam = GameObject::Create("Main Camera");
      cam.AddComponent<Camera>();
      chase = &cam.AddComponent<ChaseCamera>();
    }
    director = &GameObject::Create("Zelk_Demo").AddComponent<Zelk_Demo>();
    director->selectableVehicles = PlayerCarPrefabs();
    director->bumperForce = 100.0f;
    Runtime::Get().EndBatch();
  }

  GameObject& Player() const { return *director->Player; }
  CarController& PlayerCar() const { return *director->Player->GetComponent<CarController>(); }

  GameObject* levelsObject = nullptr;
  LevelsManager* manager = nullptr;
  GameObject* ball = nullptr;
  GameObject* target = nullptr;
  HudMenuManager* hud = nullptr;
  ChaseCamera* chase = nullptr;
  Zelk_Demo* director = nullptr;
};
