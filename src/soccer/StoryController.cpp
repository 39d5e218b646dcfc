/*
 * Runs the goal replay as a pair of calls. SwitchCamera slows time, swaps the chase camera for the
 * replay camera and schedules ResetCamera, which undoes those changes, reopens scoring and sends
 * the AI cars to kick-off. Both share isCameraSwitched, so a second goal cannot start a replay
 * inside a running one. Scene handles are checked before use, so an unset one skips its own step
 * and the rest still runs.
 */
#include "soccer/StoryController.h"

#include <string>
#include <vector>

#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/LevelsManager.h"
#include "platform/anim/SmoothLookAt.h"
#include "platform/core/Debug.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/ChaseCamera.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/Zelk_Demo.h"

namespace {
void SetActiveIfSet(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

void EnableChaseCamera(bool on) {
  if (ChaseCamera* chase = ChaseCamera::instance.get()) chase->SetEnabled(on);
}

/// Puts an AI car at a kick-off pose, at rest.
void PlaceAtRest(TavikSmartAICar& car, const GameObject& pose) {
  GameObject& object = car.gameObject();
  object.transform().SetPositionAndRotation(pose.transform().position(), pose.transform().rotation());
  if (Rigidbody* body = object.GetComponent<Rigidbody>()) {
    // Both velocities are cleared so that no speed or spin from before the goal carries over into
    // the kick-off.
    body->SetVelocity(Vector3::zero());
    body->SetAngularVelocity(Vector3::zero());
  }
}

/// Team-mates to a random team-mate pose, every other AI car to the next
/// opponent pose in scene order. A level with fewer poses than cars leaves
/// the extra cars where they are (stopped) and says so.
void ResetAICars(const Level& level) {
  size_t nextEnemyPose = 0;
  for (TavikSmartAICar* car : GameObject::FindObjectsOfType<TavikSmartAICar>()) {
    const std::vector<Handle<GameObject>>& poses =
        car->isPlayerAI ? level.playerAIResetPositions : level.enemyResetPositions;
    const GameObject* pose = nullptr;
    if (car->isPlayerAI) {
      // Relies on Range leaving out its upper bound: with 3 poses the index is 0, 1 or 2. The
      // empty check comes first because no index is valid in an empty list.
      if (!poses.empty()) pose = poses[static_cast<size_t>(Random::Range(0, static_cast<int>(poses.size())))].get();
    } else if (nextEnemyPose < poses.size()) {
      // The index moves on even if the handle turns out unset, so that slot is used up and the car
      // counts as having no pose.
      pose = poses[nextEnemyPose++].get();
    }
    if (pose) {
      PlaceAtRest(*car, *pose);
    } else {
      Debug::Log("StoryController: no kick-off pose left for " + car->gameObject().name + "; it stays where it is");
      if (Rigidbody* body = car->gameObject().GetComponent<Rigidbody>()) {
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
      }
    }
  }
}
}  // namespace

const OperationTable& StoryController::operations() const {
  // The name must match the string that SwitchCamera passes to Invoke.
  static const OperationTable table = OperationTable::Of<StoryController>({
      {"ResetCamera", &StoryController::ResetCamera},
  });
  return table;
}

void StoryController::Start() { SetActiveIfSet(camera, false); }

void StoryController::SwitchCamera(GameObject& ball) {
  if (isCameraSwitched) return;
  isCameraSwitched = true;
  Time::SetTimeScale(kReplayTimeScale);

  SetActiveIfSet(camera, true);
  EnableChaseCamera(false);
  // The target is set before the component is enabled, so the camera does not start by turning
  // towards an earlier one.
  if (SmoothLookAt* look = smooth.get()) {
    if (GameObject* effect = Particles.get()) look->SetTarget(*effect);
    look->SetEnabled(true);
  }
  if (GameObject* effect = Particles.get()) {
    effect->transform().SetPosition(ball.transform().position());
    effect->SetActive(true);
  }
  if (HudMenuManager* hud = HudMenuManager::instance.get()) SetActiveIfSet(hud->goalImage, true);
  Invoke("ResetCamera", kReplaySeconds);
}

void StoryController::ResetCamera() {
  isCameraSwitched = false;
  Time::SetTimeScale(1.0f);
  SetActiveIfSet(camera, false);
  if (SmoothLookAt* look = smooth.get()) look->SetEnabled(false);

  if (HudMenuManager* hud = HudMenuManager::instance.get()) {
    hud->IsGoalReset = false;
    SetActiveIfSet(hud->goalImage, false);
    // GoalController only raised the counters; this call acts on the new score once the replay is
    // over.
    hud->refreshGoalScore();
  }
  EnableChaseCamera(true);
  if (Zelk_Demo* director = Zelk_Demo::instance.get()) director->resetStateAfterGoal();
  if (LevelsManager* levels = LevelsManager::instance.get())
    if (const Level* level = levels->CurrentLevel()) ResetAICars(*level);
  SetActiveIfSet(Particles, false);
}
