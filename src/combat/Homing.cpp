#include "combat/Homing.h"

#include <array>

#include "combat/ObjectPool.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "state/MConstants.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// The copies of a split spread this far from the original (metres) and
// their rotation is perturbed by as much in its x and y components.
constexpr float kSplitSpread = 4.0f;
// Also the most hits a single search can examine.
constexpr size_t kMaxSearchHits = 32;
}  // namespace

// Has to run before the first OnEnable, which copies this value back. A split copy's doubled speed
// therefore lasts for one flight only.
void Homing::Awake() { launchSpeed_ = drivespeed; }

void Homing::OnEnable() {
  // A pooled missile starts every launch as it was built.
  drivespeed = launchSpeed_;
  hasSplit = false;
}

void Homing::OnDisable() { target = Handle<GameObject>(); }

// Acquire stores a collider's object, so the car is looked for among its parents too. A target
// with no car above it counts as alive while it is active.
bool Homing::TargetAlive() const {
  const GameObject* chased = target.get();
  if (!chased || !chased->activeInHierarchy()) return false;
  const TavikSmartAICar* car = chased->GetComponentInParent<TavikSmartAICar>();
  return !car || !car->dead();
}

void Homing::Update() {
  const float dt = Time::deltaTime();
  Transform& t = transform();
  if (target && !TargetAlive()) target = Handle<GameObject>();  // it flies on and looks again
  if (GameObject* chased = target.get()) {
    const Vector3 to = chased->transform().position() - t.position();
    // Closer than a millimetre there is no usable direction to look along.
    if (to.sqrMagnitude() > 1e-6f) {
      const Quaternion desired = Quaternion::LookRotation(to);
      // The share applies to the turn still left: with damping 5 and a 0.02 s frame it is a tenth,
      // so the turn eases off as the nose lines up.
      t.SetRotation(Quaternion::Slerp(t.rotation(), desired, dt * damping));
    }
    if (splitMissile && !hasSplit && to.magnitude() <= kSplitDistance) {
      Split();
      // Split has already put this missile away, so it must not search or move any more.
      return;
    }
  }
  // A target found here is steered at from the next frame on; this frame still flies straight.
  if (!target) Acquire();
  t.SetPosition(t.position() + t.forward() * (dt * drivespeed));
}

void Homing::Split() {
  hasSplit = true;
  ObjectPool* pool = ObjectPool::instance.get();
  const Vector3 at = transform().position();
  const Quaternion heading = transform().rotation();
  for (int i = 0; i < amountToSplit && pool; ++i) {
    const float a = Random::Range(-kSplitSpread, kSplitSpread);
    const float b = Random::Range(-kSplitSpread, kSplitSpread);
    GameObject* copy = pool->GetObjectForType(gameObject().name, true);
    if (!copy) break;  // the pool is out: fewer copies
    Quaternion turned = heading;
    // Offsets of up to 4 outweigh a unit quaternion's components, so copies can set off far from
    // the original heading and rely on steering to come round. The sum is no longer a unit
    // quaternion, hence the normalizing below.
    turned.x += b;
    turned.y += a;
    copy->transform().SetPositionAndRotation(at + Vector3{b, a, 0}, turned.normalized());
    if (Homing* guidance = copy->GetComponent<Homing>()) {
      // The pool activated the copy, and OnEnable resets speed and split flag, so these values
      // have to be written afterwards. A speed of 40 becomes 80.
      guidance->target = target;
      guidance->hasSplit = true;
      guidance->drivespeed = 2.0f * drivespeed;
    }
  }
  // The original goes back to the pool for the next launch.
  if (pool) pool->PoolObject(gameObject());
  // Still active means there was no pool, or the pool has no template of this name.
  if (gameObject().activeSelf()) Destroy(gameObject());
}

void Homing::Acquire() {
  std::array<RaycastHit, kMaxSearchHits> hits;
  const Vector3 from = transform().position();
  const int count = Physics::SphereCastNonAlloc(from, kSearchRadius, transform().forward(), hits,
                                                Physics::kMaxQueryDistance, LayerMask::kAll, QueryTriggers::Ignore);
  for (int i = 0; i < count; ++i) {
    Collider* collider = hits[static_cast<size_t>(i)].collider;
    if (!collider || !collider->gameObject().CompareTag(Tags::AICarCollider)) continue;
    if (Vector3::Distance(from, collider->transform().position()) <= kNearestTarget) continue;
    // The player's missiles are for the other side: a team-mate is looked past.
    const TavikSmartAICar* car = collider->gameObject().GetComponentInParent<TavikSmartAICar>();
    if (car && car->isPlayerAI) continue;
    target = collider->gameObject();
    return;
  }
}
