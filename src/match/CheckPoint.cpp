/*
 * Passes the player along a chain of gates in which each gate knows only its successor. At scene
 * start a gate that is not the finish switches its successor off, so a gate that nothing points to
 * stays as the scene set it. A trigger entry by the player runs Reached, which wakes the
 * successor, updates the shared CheckPointController and then deactivates the gate itself.
 */
#include "match/CheckPoint.h"

#include "match/CheckPointController.h"
#include "match/HudMenuManager.h"
#include "platform/core/Debug.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/vehicle/ChaseCamera.h"
#include "state/MConstants.h"

namespace {
CheckPointController* Controller(const GameObject& asking) {
  CheckPointController* controller = CheckPointController::instance.get();
  if (!controller) Debug::LogError("CheckPoint " + asking.name + ": the level has no CheckPointController");
  return controller;
}
}  // namespace

Collider* CheckPoint::VolumeOf(const GameObject& object) {
  if (Collider* capsule = object.GetComponent<CapsuleCollider>()) return capsule;
  return object.GetComponent<BoxCollider>();
}

void CheckPoint::SetLive(bool live) {
  if (Collider* volume = VolumeOf(gameObject())) volume->SetEnabled(live);
  if (GameObject* look = liveLook.get()) look->SetActive(live);
}

bool CheckPoint::isLive() const {
  const Collider* volume = VolumeOf(gameObject());
  return volume && volume->enabled() && gameObject().activeInHierarchy();
}

void CheckPoint::Start() {
  GameObject* next = nextPoint.get();
  // A finish point's nextPoint is the thing to show at the end, not a gate, so it is left alone
  // here.
  if (next && !isFinishPoint) {
    if (CheckPoint* point = next->GetComponent<CheckPoint>()) {
      point->SetLive(false);
    } else if (Collider* volume = VolumeOf(*next)) {
      volume->SetEnabled(false);
    }
  }
  if (isStartPoint)
    if (CheckPointController* controller = Controller(gameObject())) {
      // Both begin at the same place, so a reset before the first gate already has somewhere to
      // put the player.
      controller->targetCheckPoint = target;
      controller->resetPoint = target;
    }
}

void CheckPoint::OnTriggerEnter(Collider& other) {
  if (!other.gameObject().CompareTag(Tags::PlayerCollider) || reached_) return;
  // Nothing clears this flag again, so a gate counts once per scene load.
  reached_ = true;
  Reached();
}

void CheckPoint::Reached() {
  GameObject* next = nextPoint.get();
  CheckPointController* controller = Controller(gameObject());
  if (isFinishPoint) {
    if (next)
      next->SetActive(true);
    else
      Debug::LogError("CheckPoint " + gameObject().name + ": the finish point has nothing to show (no nextPoint)");
    if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->GameComplete();
    if (ChaseCamera* camera = ChaseCamera::instance.get()) camera->SetEnabled(false);
  } else {
    if (next) {
      CheckPoint* point = next->GetComponent<CheckPoint>();
      if (point) {
        point->SetLive(true);
        if (controller) controller->targetCheckPoint = point->target;
      } else {
        Debug::LogError("CheckPoint " + gameObject().name + ": its nextPoint " + next->name + " is not a checkpoint");
        // With no CheckPoint there is no target to hand over: the volume Start turned off comes
        // back on, and targetCheckPoint keeps its old value.
        if (Collider* volume = VolumeOf(*next)) volume->SetEnabled(true);
      }
    }
    if (controller) controller->PlayPickSound();
  }
  // Outside the branch above, so a finish point can move the reset point too.
  if (isResetPoint && controller) controller->resetPoint = target;
  gameObject().SetActive(false);
}
