/*
 * Manages the player's car during a match: creates it, swaps it, returns it to the spawn pose and
 * fires the ball from it. Start chooses a template and calls Spawn, which replaces the
 * controllable cars and points the follower, chase camera, missile launcher, LevelsManager and
 * Player at the new one. switchVehicle makes the same hand-over to a car already in the scene.
 * Death takes two steps: reSpawnPlayer sets off the explosion, and a delayed call brings the car
 * and its health back. LevelsManager supplies the level and ball, so its instance must exist
 * before Start runs.
 */
#include "vehicles/Zelk_Demo.h"

#include <string>

#include "combat/ExplosionController.h"
#include "combat/MissileShoot.h"
#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/core/Random.h"
#include "platform/anim/Follower.h"
#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/services/Application.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/ChaseCamera.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
constexpr float kRespawnDelay = 1.5f;
constexpr float kMagnetFreezeSeconds = 0.2f;
// The ball's kick-off spot moves up to this far across the pitch, metres.
constexpr float kKickOffSpread = 3.0f;
constexpr int kFunPreset = static_cast<int>(HandlingPreset::Fun);

// Clears both linear and angular velocity, so a moved object does not carry its old motion along.
// Objects without a Rigidbody are left alone.
void StopBody(GameObject& object) {
  if (Rigidbody* body = object.GetComponent<Rigidbody>()) {
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
}

void PlaceAt(GameObject& object, const GameObject& pose) {
  object.transform().SetPositionAndRotation(pose.transform().position(), pose.transform().rotation());
}

/// The car's body back at a level's spawn pose, at rest and active.
void ReturnToSpawn(GameObject& car, const Level& level) {
  // Without a spawn pose nothing happens: the car is neither moved nor activated.
  if (!level.LastKnownPosition) return;
  StopBody(car);
  PlaceAt(car, *level.LastKnownPosition);
  car.SetActive(true);
  StopBody(car);  // the body rejoins the world on activation; it starts at rest
}
}  // namespace

// The names given to Invoke in this class are keys here, so their odd spellings must stay the same
// in both places.
const OperationTable& Zelk_Demo::operations() const {
  static const OperationTable table = OperationTable::Of<Zelk_Demo>({
      {"reposiotionPlayerAfterDeath", &Zelk_Demo::reposiotionPlayerAfterDeath},
      {"resetFreezMagnet", &Zelk_Demo::resetFreezMagnet},
      {"resetStateAfterGoal", &Zelk_Demo::resetStateAfterGoal},
      {"ResetCar", &Zelk_Demo::ResetCar},
      {"ShootBall", &Zelk_Demo::ShootBall},
      {"InitBehavior", &Zelk_Demo::InitBehavior},
      {"RestartScene", &Zelk_Demo::RestartScene},
      {"PauseGame", &Zelk_Demo::PauseGame},
      {"Quit", &Zelk_Demo::Quit},
  });
  return table;
}

void Zelk_Demo::Awake() { instance = this; }

void Zelk_Demo::Start() {
  // The car the player owns and selected last, never a locked one; a number
  // below 1 would become an index Spawn refuses.
  if (PlayerDataController* profile = PlayerDataController::Instance.get()) {
    // Vehicle numbers start at 1 and template indices at 0, so vehicle 3 selects index 2. Without
    // a profile, selectedCarIndex keeps the value it already had.
    const int vehicle = profile->DrivenVehicle();
    selectedCarIndex = vehicle >= 1 ? vehicle - 1 : -1;
  }
  CarSettings::handlingPreset = kFunPreset;
  Spawn();
}

void Zelk_Demo::Spawn() {
  // The cap comes before CurrentLevel is asked for, so a level number past the last one falls back
  // to the last.
  if (MConstants::CurrentLevelNumber > MConstants::MaxLevelNumbers)
    MConstants::CurrentLevelNumber = MConstants::MaxLevelNumbers;
  // The list is taken before the new car exists, so the loop that destroys the old cars cannot
  // reach it.
  const std::vector<CarController*> cars = CarController::FindAll();

  LevelsManager* levels = LevelsManager::instance.get();
  if (!levels) {
    Debug::LogError("Zelk_Demo: the scene has no LevelsManager; no car is created");
    return;
  }
  Level* level = levels->CurrentLevel();
  if (!level || !level->LastKnownPosition) {
    Debug::LogError("Zelk_Demo: the current level has no spawn pose; no car is created");
    return;
  }
  Vector3 position = level->LastKnownPosition->transform().position();
  Quaternion rotation = level->LastKnownPosition->transform().rotation();
  // The first controllable car's pose wins over the level's spawn pose, so a replacement appears
  // where the old car stood.
  for (CarController* car : cars) {
    if (!car->canControl) continue;
    position = car->transform().position();
    rotation = car->transform().rotation();
    break;
  }
  ChaseCamera* camera = ChaseCamera::instance.get();
  // A position of exactly zero is treated as no pose, and the camera's pose stands in for it.
  if (position == Vector3::zero() && camera) {
    position = camera->transform().position();
    rotation = camera->transform().rotation();
  }
  for (CarController* car : cars)
    if (car->canControl) Destroy(car->gameObject());

  if (selectedCarIndex < 0 || selectedCarIndex >= static_cast<int>(selectableVehicles.size()) ||
      !selectableVehicles[selectedCarIndex]) {
    Debug::LogError("Zelk_Demo: selectedCarIndex " + std::to_string(selectedCarIndex) +
                    " names no car template; no car is created");
    return;
  }
  // The car is created one unit above the pose and drops onto the ground rather than starting
  // inside it.
  GameObject& car = Instantiate(*selectableVehicles[selectedCarIndex], position + Vector3::up(), rotation);
  if (Follower* follower = PlayerFollower.get()) {
    follower->SetTarget(car);
    follower->SetEnabled(true);
  }
  // This flag marks the driven car: Spawn and switchVehicle both find the car to replace by it.
  if (CarController* controller = car.GetComponent<CarController>()) controller->canControl = true;
  if (camera) camera->SetTarget(car);
  levels->player = car;

  // The AI chases the player in missions and the ball elsewhere; the ball is
  // put into play whether or not the scene has the aim point.
  GameObject* target = levels->PlayerTarget.get();
  if (!target) Debug::LogError("Zelk_Demo: the scene has no PlayerTarget; the AI has nothing to chase");
  GameObject* chased = &car;
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::LEVEL) {
    chased = levels->RocketBall.get();
    // The ball is activated even when the level has no kick-off spot; it then stays where it was.
    if (chased) {
      chased->SetActive(true);
      if (level->ballPostion) chased->transform().SetPosition(KickOffSpot(*level));
    }
  }
  // The aim point becomes a child of what is chased and sits at its origin, so it moves along
  // without any update code.
  if (target && chased) {
    target->transform().SetParent(&chased->transform(), false);
    target->transform().SetLocalPosition(Vector3::zero());
  }
  // Parked cars carry launchers too; the one that fires is the driven car's.
  if (MissileShoot* launcher = car.GetComponent<MissileShoot>()) MissileShoot::instance = launcher;
  Player = car;
}

// The caller must check ballPostion first, as it is dereferenced here. The shift runs along the
// world x axis: a spot at x = 10 gives a ball between 7 and 13.
Vector3 Zelk_Demo::KickOffSpot(const Level& level) {
  // No two kick-offs alike: the ball lies a little to one side or the other.
  const Vector3 spot = level.ballPostion->transform().position();
  return spot + Vector3{Random::Range(-kKickOffSpread, kKickOffSpread), 0, 0};
}

// Ball and car are handled separately, so a missing one does not stop the other from being reset.
// Neither is activated here, unlike the car in ReturnToSpawn.
void Zelk_Demo::resetStateAfterGoal() {
  LevelsManager* levels = LevelsManager::instance.get();
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  if (!level) return;
  if (GameObject* ball = levels->RocketBall.get(); ball && level->ballPostion) {
    StopBody(*ball);
    ball->transform().SetPosition(KickOffSpot(*level));
  }
  if (GameObject* car = Player.get(); car && level->LastKnownPosition) {
    StopBody(*car);
    PlaceAt(*car, *level->LastKnownPosition);
  }
}

// The explosion runs either way; isRespawn only decides whether the return to the spawn pose is
// scheduled, 1.5 s later.
void Zelk_Demo::reSpawnPlayer(bool isRespawn) {
  if (GameObject* car = Player.get()) {
    if (ExplosionController* explosion = car->GetComponentInChildren<ExplosionController>()) explosion->ExplodeCopy();
  }
  if (isRespawn) Invoke("reposiotionPlayerAfterDeath", kRespawnDelay);
}

void Zelk_Demo::reposiotionPlayerAfterDeath() {
  LevelsManager* levels = LevelsManager::instance.get();
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  if (GameObject* car = Player.get(); car && level) ReturnToSpawn(*car, *level);
  // Health is refilled even when there was no car or level to reposition.
  if (HudMenuManager* hud = HudMenuManager::instance.get()) {
    hud->currentHealth = HudMenuManager::MAX_HEALTH;
    hud->refreshHealth();
  }
}

void Zelk_Demo::ResetCar() {
  LevelsManager* levels = LevelsManager::instance.get();
  Level* level = levels ? levels->CurrentLevel() : nullptr;
  ChaseCamera* camera = ChaseCamera::instance.get();
  // Resets whatever the camera follows rather than Player; with no camera target nothing happens.
  Transform* followed = camera ? camera->target() : nullptr;
  if (!level || !followed) return;
  ReturnToSpawn(followed->gameObject(), *level);
}

void Zelk_Demo::switchVehicle(CarController& car) {
  // Must run before the new car is activated below: if that car is already controllable, this loop
  // switches it off too, and the later SetActive brings it back.
  for (CarController* other : CarController::FindAll())
    if (other->canControl) other->gameObject().SetActive(false);
  if (Follower* follower = PlayerFollower.get()) {
    follower->SetTarget(car.gameObject());
    follower->SetEnabled(true);
  }
  car.canControl = true;
  if (ChaseCamera* camera = ChaseCamera::instance.get()) camera->SetTarget(car.gameObject());
  car.gameObject().SetActive(true);
  // Everything that acts on "the player's car" follows the car being driven.
  GameObject& driven = car.gameObject();
  Player = driven;
  if (MissileShoot* launcher = driven.GetComponent<MissileShoot>()) MissileShoot::instance = launcher;
  if (LevelsManager* levels = LevelsManager::instance.get()) {
    levels->player = driven;
    GameObject* target = levels->PlayerTarget.get();
    // Only in missions does the AI chase the car. In the other modes the aim point stays on the
    // ball, where Spawn put it.
    if (target && MConstants::CurrentGameMode == MConstants::GAME_MODES::LEVEL) {
      target->transform().SetParent(&driven.transform(), false);
      target->transform().SetLocalPosition(Vector3::zero());
    }
  }
}

void Zelk_Demo::ShootBall() {
  if (!isPlayerContainBall) return;
  // The flag is raised and its reset scheduled before the ball and car are looked up, so it lasts
  // 0.2 s even if no shot follows.
  MConstants::freezMagnet = true;
  Invoke("resetFreezMagnet", kMagnetFreezeSeconds);
  LevelsManager* levels = LevelsManager::instance.get();
  GameObject* ball = levels ? levels->RocketBall.get() : nullptr;
  GameObject* car = Player.get();
  if (!ball || !car) return;
  // An impulse changes the velocity once, by force over mass: bumperForce 500 on a ball of mass 50
  // adds 10 along the car's forward direction.
  if (Rigidbody* body = ball->GetComponent<Rigidbody>())
    body->AddForce(car->transform().forward() * bumperForce, ForceMode::Impulse);
}

void Zelk_Demo::resetFreezMagnet() { MConstants::freezMagnet = false; }

void Zelk_Demo::InitBehavior() {
  if (selectedBehaviorIndex < 0 || selectedBehaviorIndex >= CarSettings::kPresetCount) return;
  CarSettings::handlingPreset = selectedBehaviorIndex;
  RestartScene();
}

void Zelk_Demo::RestartScene() { SceneManager::LoadScene(SceneManager::activeSceneName()); }

// Does no more than activate the menu object; the clock is not touched here.
void Zelk_Demo::PauseGame() {
  if (PauseMenu) PauseMenu->SetActive(true);
}

void Zelk_Demo::Quit() { Application::Quit(); }
