/*
 * Turns a missile's first contact into a pooled blast and, where it applies, a loss of health for
 * the player. OnEnable clears the flag that the first contact sets, so a missile taken from the
 * pool again can explode again. The return is a call by name, delayed past the current step, and
 * ends in the pool or in destruction. The outward push is a separate operation that the collision
 * does not start.
 */
#include "combat/MissileExploder.h"

#include <algorithm>
#include <vector>

#include "combat/ObjectPool.h"
#include "match/HudMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "state/MConstants.h"

const OperationTable& MissileExploder::operations() const {
  static const OperationTable table = OperationTable::Of<MissileExploder>({
      {"ApplyForce", &MissileExploder::ApplyForce},
      {"ReturnToPool", &MissileExploder::ReturnToPool},
  });
  return table;
}

void MissileExploder::OnEnable() { exploded_ = false; }

void MissileExploder::OnCollisionEnter(const Collision& collision) {
  if (exploded_) return;
  exploded_ = true;
  // A collision that brings no contact points places the blast at the missile itself.
  const Vector3 at = collision.contactCount() > 0 ? collision.GetContact(0).point : transform().position();
  ObjectPool* pool = ObjectPool::instance.get();
  if (GameObject* blast = pool ? pool->GetObjectForType("Explosion", true) : nullptr) blast->transform().SetPosition(at);

  const GameObject& hit = collision.gameObject();
  const bool player = hit.CompareTag(Tags::Player) || collision.collider->gameObject().CompareTag(Tags::PlayerCollider);
  if (player && damageToPlayer > 0.0f && !firedByPlayerSide)
    if (HudMenuManager* hud = HudMenuManager::instance.get()) hud->doDamage(damageToPlayer);

  // Put away once this step's contacts are all told, so that the car it hit
  // still hears of the missile and takes its damage.
  Invoke("ReturnToPool", 0.0f);
}

void MissileExploder::ReturnToPool() {
  if (!gameObject().activeSelf()) return;
  if (ObjectPool* pool = ObjectPool::instance.get()) pool->PoolObject(gameObject());
  if (gameObject().activeSelf()) Destroy(gameObject());  // not one of the pool's
}

void MissileExploder::ApplyForce() {
  const Vector3 centre = transform().position();
  std::vector<Rigidbody*> pushed;
  for (Collider* collider : Physics::OverlapSphere(centre, kBlastRadius)) {
    Rigidbody* body = collider->attachedRigidbody();
    // A car with several colliders is found several times; without the search its body would be
    // pushed once per collider.
    if (!body || std::find(pushed.begin(), pushed.end(), body) != pushed.end()) continue;
    pushed.push_back(body);
    body->AddExplosionForce(explosionForce, centre, kBlastRadius, 1.0f, ForceMode::Impulse);
  }
}
