#include "soccer/MagnetBallController.h"

#include "match/HudMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/CarController.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// Below this distance the pull has no direction; the magnet point sits inside
// the car's body, so the ball's centre only gets this close through a glitch.
constexpr float kMinPullDistance = 0.01f;

bool MagnetMatch() { return MConstants::MagnetMode == MConstants::SOCCER_MODE::MAGNET; }

/// Tells the car that owns a magnet zone whether it holds the ball now.
void TellHolder(GameObject& zone, bool holds) {
  GameObject& root = zone.transform().root().gameObject();
  if (root.GetComponent<CarController>()) {
    if (Zelk_Demo* director = Zelk_Demo::instance.get()) director->isPlayerContainBall = holds;
    if (HudMenuManager* hud = HudMenuManager::instance.get())
      if (GameObject* kick = hud->KickButton.get()) kick->SetActive(holds);
  } else if (TavikSmartAICar* car = root.GetComponent<TavikSmartAICar>()) {
    car->ContainBall(holds);
  }
}
}  // namespace

void MagnetBallController::Awake() {
  trans = gameObject();
  thisRd = gameObject().GetComponent<Rigidbody>();
}

void MagnetBallController::FixedUpdate() {
  if (!magnetInZone || MConstants::freezMagnet) return;
  GameObject* magnet = magnetTrans.get();
  Rigidbody* body = thisRd.get();
  if (!magnet || !body || !magnet->activeInHierarchy()) return;
  const Vector3 d = magnet->transform().position() - transform().position();
  const float r = d.magnitude();
  if (r < kMinPullDistance) return;
  body->AddForce(d * (static_cast<float>(magnetDirection) * (distanceStretch / r * magnetStrength)));
}

void MagnetBallController::OnTriggerEnter(Collider& other) {
  if (!MagnetMatch() || !other.gameObject().CompareTag(Tags::Magnet)) return;
  GameObject& zone = other.gameObject();
  GameObject* previous = magnetTrans.get();
  if (magnetInZone && previous == &zone) return;
  // The ball changes hands: the car that held it no longer does, so it can
  // neither show a kick button nor fire a ball someone else carries.
  if (magnetInZone && previous) TellHolder(*previous, false);
  TellHolder(zone, true);
  magnetTrans = zone;
  magnetInZone = true;
}

void MagnetBallController::OnTriggerExit(Collider& other) {
  if (!MagnetMatch() || !looseMagnet || !other.gameObject().CompareTag(Tags::Magnet)) return;
  // Only the holder's zone lets go: brushing past another car's zone does not.
  if (!magnetInZone || magnetTrans.get() != &other.gameObject()) return;
  magnetInZone = false;
  magnetTrans.reset();
  TellHolder(other.gameObject(), false);
}
