/*
 * Launches a missile by moving an idle pooled one to the gun's position and rotation, and pushes
 * the car's body on request.
 */
#include "combat/MissileShoot.h"

#include "combat/ObjectPool.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/Rigidbody.h"

const OperationTable& MissileShoot::operations() const {
  static const OperationTable table = OperationTable::Of<MissileShoot>({
      {"Fire", &MissileShoot::Fire},
      {"addUpForce", &MissileShoot::addUpForce},
  });
  return table;
}

void MissileShoot::Awake() { instance = this; }

bool MissileShoot::Fire() {
  ObjectPool* pool = ObjectPool::instance.get();
  GameObject* launchPoint = gun.get();
  // Checked before the pool is asked, so that no missile is taken out without a place to put it.
  if (!pool || !launchPoint) return false;
  GameObject* missile = pool->GetObjectForType("Missile", true);
  if (!missile) return false;
  // No initial speed: the missile's guidance moves it.
  missile->transform().SetPositionAndRotation(launchPoint->transform().position(), launchPoint->transform().rotation());
  return true;
}

void MissileShoot::addUpForce() {
  Rigidbody* body = rigidbody.get();
  if (!body) return;
  const Vector3 up = body->transform().InverseTransformDirection(Vector3::up());
  // The mass cancels out: force 500 accelerates a light and a heavy car alike.
  body->AddForce(up * body->mass * force, ForceMode::Force);
}
