/*
 * Runs the Bullet world behind colliders, rigid bodies and wheels, and turns its contacts into
 * Enter, Stay and Exit events. Registration gives a solid collider under a moving body a place in
 * that body's compound shape, and other colliders a Bullet object of their own. Simulate first
 * takes over what scripts changed, runs the substeps, writes poses back to the transforms,
 * compares this step's touching pairs with the last step's and only then calls the components.
 * Queries first rebuild bodies whose shape is out of date, then pass hits through callbacks that
 * map Bullet objects back to colliders.
 */
#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletRays.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace {

// Bullet objects point back at their owner: a collider with its own object,
// or a rigid body (whose compound children are colliders).
constexpr int kColliderObject = 0;
constexpr int kBodyObject = 1;
// Points closer than this count as touching (Bullet keeps points a little apart).
constexpr float kContactOffset = 0.01f;
// A kinematic body moved farther than this in one game step (250 m/s) jumps there.
constexpr float kKinematicTeleportDistance = 5.0f;

// Puts the smaller id in the upper half, so both orders give one key: (7, 3) and (3, 7) are each 3
// << 32 | 7. Sorting by key therefore goes by the lower id first, then the higher.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

// Bullet filters pairs through this before any narrow-phase work.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : world_(world) {}
  // Asked when the bounds of two objects begin to overlap; a pair refused here is not stored.
  // Dispatcher applies the same rule again to stored pairs, whose layers may have changed since.
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return world_.ObjectsInteract(static_cast<btCollisionObject*>(p0->m_clientObject),
                                  static_cast<btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PhysicsWorld& world_;
};

// Bullet's dispatcher skips pairs of two sleeping objects; ours does not, so
// a body at rest keeps reporting its contacts and triggers.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PhysicsWorld& world)
      : btCollisionDispatcher(configuration), world_(world) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
    return world_.ObjectsInteract(a, b);
  }

 private:
  const PhysicsWorld& world_;
};

// A pair that may no longer meet (a layer or the matrix changed) also drops
// the contacts it had, so neither the solver nor the events see stale ones.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
  auto* a = static_cast<btCollisionObject*>(pair.m_pProxy0->m_clientObject);
  auto* b = static_cast<btCollisionObject*>(pair.m_pProxy1->m_clientObject);
  // Leaving before the default callback means no narrow phase runs for the pair, so nothing would
  // refresh or drop its old contact points; they have to be cleared by hand.
  if (!dispatcher.needsCollision(a, b)) {
    if (pair.m_algorithm) {
      // Reused: such a pair (a body made kinematic on the ground) comes back
      // every substep until the two part.
      static btManifoldArray manifolds;
      manifolds.resize(0);
      pair.m_algorithm->getAllContactManifolds(manifolds);
      for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
    }
    return;
  }
  btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Compound children (a car's several colliders) are filtered by layer here.
bool ChildShapesCollide(const btCollisionShape* s0, const btCollisionShape* s1) {
  auto* c0 = static_cast<const Collider*>(s0->getUserPointer());
  auto* c1 = static_cast<const Collider*>(s1->getUserPointer());
  // A shape without an owner, such as the sphere of an overlap query, is let through; the query's
  // own filter decides about the collider later.
  if (!c0 || !c1) return true;
  return PhysicsWorld::Get().LayersCollide(c0->gameObject().layer(), c1->gameObject().layer());
}

using Side = PhysicsWorld::Side;

// The sequential-impulse solver's result depends on the order in which it
// visits contacts, and Bullet hands it an island's manifolds in the order of
// its pair cache and dispatcher. That order shifts whenever anything, a
// trigger included, enters or leaves the broadphase, so a sensor switched on
// across the field would change how two cars bounce. Here the manifolds go in
// an order of their own: by the pair of bodies (ids in the order the scene
// made them), then by the parts touching.
class OrderedSolver final : public btSequentialImpulseConstraintSolver {
 public:
  btScalar solveGroup(btCollisionObject** bodies, int numBodies, btPersistentManifold** manifolds, int numManifolds,
                      btTypedConstraint** constraints, int numConstraints, const btContactSolverInfo& info,
                      btIDebugDraw* debugDrawer, btDispatcher* dispatcher) override {
    std::stable_sort(manifolds, manifolds + numManifolds, [](const btPersistentManifold* x, const btPersistentManifold* y) {
      return KeyOf(*x) < KeyOf(*y);
    });
    return btSequentialImpulseConstraintSolver::solveGroup(bodies, numBodies, manifolds, numManifolds, constraints,
                                                           numConstraints, info, debugDrawer, dispatcher);
  }

 private:
  struct Key {
    std::uint32_t low, high;
    int lowPart, highPart;  // compound child or triangle of the first point, -1 without points
    auto operator<=>(const Key&) const = default;
  };
  static Key KeyOf(const btPersistentManifold& m) {
    const std::uint32_t id0 = PhysicsWorld::ActorIdOf(m.getBody0()), id1 = PhysicsWorld::ActorIdOf(m.getBody1());
    int part0 = -1, part1 = -1;
    if (m.getNumContacts() > 0) {
      part0 = m.getContactPoint(0).m_index0;
      part1 = m.getContactPoint(0).m_index1;
    }
    // Which object Bullet calls body 0 must not matter, so the smaller id goes first and the parts
    // change places with it: ids 9 and 4 with parts 2 and -1 give {4, 9, -1, 2}.
    return id0 <= id1 ? Key{id0, id1, part0, part1} : Key{id1, id0, part1, part0};
  }
};

// Whether a query looks into a Bullet object at all, before any shape work.
bool ProxyVisible(const btBroadphaseProxy* proxy, const QueryFilter& f) {
  const Side s = PhysicsWorld::SideOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
  return s.live && (s.layerBits & static_cast<unsigned>(f.layerMask)) != 0 && (!f.ignoreBody || s.body != f.ignoreBody) &&
         !(s.trigger && f.triggers == QueryTriggers::Ignore);
}

// Serves two kinds of ray. With a list in `all` it records each accepted hit and leaves the
// closest fraction at 1, so nothing farther is culled; without one it keeps the nearest hit and
// shrinks the fraction. The filter is held by reference and must outlive the callback.
class RayCallback final : public btCollisionWorld::RayResultCallback {
 public:
  RayCallback(const QueryFilter& filter, Vector3 origin, Vector3 direction, float length,
              std::vector<RaycastHit>* all)
      : filter_(filter), origin_(origin), direction_(direction), length_(length), all_(all) {
    // Boxes and spheres are tested exactly (RayWalk); for other convex shapes
    // Bullet's default cast errs by centimetres, so they take its GJK cast.
    m_flags |= btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ProxyVisible(proxy, filter_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderAt(r.m_collisionObject, child);
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    const btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                           : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    if (all_) {
      all_->push_back(MakeHit(r.m_hitFraction, n, c));
      return m_closestHitFraction;
    }
    // Closer hits may follow: the hit is finished only once, at the end.
    closestNormal_ = n;
    closestCollider_ = c;
    // RayWalk and Bullet read the closest fraction to skip farther shapes, and hasHit looks at
    // m_collisionObject, so both base-class members must be set along with our own.
    m_collisionObject = r.m_collisionObject;
    m_closestHitFraction = r.m_hitFraction;
    return r.m_hitFraction;
  }
  RaycastHit closest() const { return MakeHit(m_closestHitFraction, closestNormal_, closestCollider_); }

 private:
  RaycastHit MakeHit(float fraction, const btVector3& normal, Collider* c) const {
    const float distance = fraction * length_;
    return {origin_ + direction_ * distance, FromBullet(normal).normalized(), distance, c};
  }

  const QueryFilter& filter_;
  Vector3 origin_, direction_;
  float length_;
  std::vector<RaycastHit>* all_;
  btVector3 closestNormal_;
  Collider* closestCollider_ = nullptr;
};

// Collects a swept sphere's hits without lowering the closest fraction. A collider may be recorded
// more than once, as with several triangles of a mesh; thinning them out is left to the caller.
class SweepCallback final : public btCollisionWorld::ConvexResultCallback {
 public:
  SweepCallback(const QueryFilter& filter, float length, std::vector<RaycastHit>& out)
      : filter_(filter), length_(length), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ProxyVisible(proxy, filter_);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    Collider* c = PhysicsWorld::ColliderAt(r.m_hitCollisionObject, child);
    if (!c || !filter_.Accepts(*c)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    out_.push_back({FromBullet(r.m_hitPointLocal), FromBullet(n).normalized(), r.m_hitFraction * length_, c});
    return m_closestHitFraction;  // keep sweeping: every hit is wanted
  }

 private:
  const QueryFilter& filter_;
  float length_;
  std::vector<RaycastHit>& out_;
};

class OverlapCallback final : public btCollisionWorld::ContactResultCallback {
 public:
  OverlapCallback(const QueryFilter& filter, const btCollisionObject& probe, std::vector<Collider*>& out)
      : filter_(filter), probe_(probe), out_(out) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return ProxyVisible(proxy, filter_);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // Bullet also reports points where the shapes are still slightly apart; a gap of more than 1
    // mm does not count as touching.
    if (cp.getDistance() > 1e-3f) return 0;
    const bool probeFirst = w0->getCollisionObject() == &probe_;
    Collider* c = PhysicsWorld::ColliderAt(probeFirst ? w1->getCollisionObject() : w0->getCollisionObject(),
                                           probeFirst ? index1 : index0);
    if (c && filter_.Accepts(*c) && std::find(out_.begin(), out_.end(), c) == out_.end()) out_.push_back(c);
    return 0;
  }

 private:
  const QueryFilter& filter_;
  const btCollisionObject& probe_;
  std::vector<Collider*>& out_;
};

// Walks the components by index and reads the size each turn, because a handler may add a
// component and so move the list's storage. Each component is looked at just before its call, so
// one that an earlier handler disabled is passed over.
void SendToObject(GameObject& o, auto&& call) {
  if (!o.activeInHierarchy() || o.destroyRequested()) return;
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (c->isActiveAndEnabled() && !c->destroyRequested()) call(*c);
  }
}

// The objects a side's events go to: the collider's and its body's.
void SendToSide(Collider& c, auto&& call) {
  // A bumper on a child object of a car reports to the bumper's components and then to the car's.
  // When collider and body share an object, the second call is skipped so that nothing is told
  // twice.
  GameObject& own = c.gameObject();
  SendToObject(own, call);
  if (Rigidbody* b = c.attachedRigidbody(); b && &b->gameObject() != &own) SendToObject(b->gameObject(), call);
}

}  // namespace

// Judges a single collider, where ProxyVisible judges a whole Bullet object. A body with colliders
// on layers 2 and 5 is visible to a mask of layer 5 alone, but a hit on its layer 2 part is turned
// down here.
bool QueryFilter::Accepts(const Collider& c) const {
  return c.isLive() && ((layerMask >> c.gameObject().layer()) & 1) && (!ignoreBody || c.attachedRigidbody() != ignoreBody) &&
         !(c.isTrigger() && triggers == QueryTriggers::Ignore);
}

// Solid parts of a body share the body's id; a collider with its own object has its own, and 0
// stands for an object without an owner. The solver's ordering rests on these ids because they do
// not depend on memory addresses.
std::uint32_t PhysicsWorld::ActorIdOf(const btCollisionObject* o) {
  if (o->getUserIndex() == kBodyObject) return static_cast<const Rigidbody*>(o->getUserPointer())->id_;
  const auto* c = static_cast<const Collider*>(o->getUserPointer());
  return c ? c->id_ : 0;
}

// For a trigger riding on a body, `body` is filled in but ownBody is not: ObjectsInteract needs
// the body to leave its own parts out, yet must not take the trigger's object for a moving one. A
// body's layerBits are the union of its solid colliders' layers.
PhysicsWorld::Side PhysicsWorld::SideOf(const btCollisionObject* o) {
  Side s;
  if (o->getUserIndex() == kBodyObject) {
    auto* b = static_cast<const Rigidbody*>(o->getUserPointer());
    s.body = b;
    s.ownBody = true;
    s.layerBits = b->layerBits_;
    s.live = b->isActiveAndEnabled() && !b->gameObject().destroyRequested();
  } else if (auto* c = static_cast<const Collider*>(o->getUserPointer())) {
    s.body = c->body_;
    s.trigger = c->isTrigger();
    s.layerBits = 1u << c->gameObject().layer();
    s.live = c->isLive();
  }
  return s;
}

// Bullet puts a body's origin at its centre of mass, ours is the object's origin. With a centre of
// mass at (0, 0.5, 0), no rotation and Bullet's origin at (0, 2, 0), the object stands at (0, 1.5,
// 0).
void PhysicsWorld::BodyObjectPose(const Rigidbody& b, Vector3& position, Quaternion& rotation) {
  const btTransform& t = b.body_->getWorldTransform();
  rotation = FromBullet(t.getRotation());
  position = FromBullet(t.getOrigin()) - rotation * b.centerOfMass();
}

PhysicsWorld& PhysicsWorld::Get() {
  static PhysicsWorld world;
  return world;
}

PhysicsWorld::PhysicsWorld() : configuration_(std::make_unique<btDefaultCollisionConfiguration>()) {
  CreateBulletWorld();
  gCompoundChildShapePairCallback = ChildShapesCollide;
  std::fill(std::begin(collisionMask_), std::end(collisionMask_), ~0u);
  Runtime::Get().AddSubsystem(*this);
}

void PhysicsWorld::CreateBulletWorld() {
  // Torn down world first, as Bullet built it last.
  world_.reset();
  solver_ = std::make_unique<OrderedSolver>();
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  broadphase_->setVelocityPrediction(kBroadphaseLookAhead);
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
  dispatcher_->setNearCallback(NearCallback);
  world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                     configuration_.get());
  world_->setGravity(ToBullet(gravity_));
  // Bullet then updates bounds only for objects that are not asleep. Static colliders are kept
  // asleep for that reason, and code that moves one must call updateSingleAabb itself.
  world_->setForceUpdateAllAabbs(false);
  // Each island is solved on its own: batched together, islands would share
  // the solver's stopping test, and which islands meet in a batch depends on
  // the order of everything in the world.
  world_->getSolverInfo().m_minimumSolverBatchSize = 1;
  // Overlaps are always resolved by moving apart, never by adding speed, so a
  // body that lands does not hop off the ground.
  world_->getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  if (!filter_) filter_ = std::make_unique<PairFilter>(*this);
  world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

void PhysicsWorld::Reset() {
  // Something still in the world (a component outliving the reset) keeps it.
  if (!bodies_.empty() || !staticColliders_.empty() || !wheels_.empty()) return;
  gravity_ = kDefaultGravity;
  std::fill(std::begin(collisionMask_), std::end(collisionMask_), ~0u);
  CreateBulletWorld();
  raw_.clear();
  rawOrder_.clear();
  previous_.clear();
  current_.clear();
  contactsA_.clear();
  contactsB_.clear();
  events_.clear();
  lastId_ = 0;
}

PhysicsWorld::~PhysicsWorld() {
  Runtime::Get().RemoveSubsystem(*this);
  gCompoundChildShapePairCallback = nullptr;
}

void PhysicsWorld::SetGravity(Vector3 g) {
  gravity_ = g;
  world_->setGravity(ToBullet(g));
  for (Rigidbody* b : bodies_)
    if (b->body_) b->body_->activate(true);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  // Both rows are written because ObjectsInteract looks up the mask of one side only. The layers
  // must lie in 0..31; they are not checked here.
  if (collide) {
    collisionMask_[a] |= 1u << b;
    collisionMask_[b] |= 1u << a;
  } else {
    collisionMask_[a] &= ~(1u << b);
    collisionMask_[b] &= ~(1u << a);
  }
}

// Starts at the object itself and climbs. A disabled body is passed over, so its colliders go to
// an enabled body farther up, if there is one.
Rigidbody* PhysicsWorld::NearestBody(const Transform& from) {
  for (const Transform* t = &from; t; t = t->parent())
    if (auto* b = t->gameObject().GetComponent<Rigidbody>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

Collider* PhysicsWorld::ColliderAt(const btCollisionObject* object, int childIndex) {
  if (object->getUserIndex() == kColliderObject) return static_cast<Collider*>(object->getUserPointer());
  auto* body = static_cast<Rigidbody*>(object->getUserPointer());
  const auto& children = body->compoundChildren_;
  if (children.empty()) return nullptr;
  // A body whose only shape is used directly gives no child index, and the first child is then the
  // right answer. Otherwise the index counts compound children, which RebuildBody adds in the
  // order of compoundChildren_.
  if (childIndex < 0 || childIndex >= static_cast<int>(children.size())) return children.front();
  return children[static_cast<size_t>(childIndex)];
}

// Decides for both the broadphase and the dispatcher whether two objects may meet. Triggers skip
// the test for a moving body, so a trigger on a kinematic body still notices static colliders,
// while two objects without any body do not meet at all.
bool PhysicsWorld::ObjectsInteract(const btCollisionObject* a, const btCollisionObject* b) const {
  const Side sa = SideOf(a), sb = SideOf(b);
  if (!sa.live || !sb.live) return false;
  if (!sa.body && !sb.body) return false;      // two static colliders
  if (sa.body && sa.body == sb.body) return false;  // parts of one body
  if (!sa.trigger && !sb.trigger) {
    // Solid contact needs a moving body on one side.
    const bool dynamicA = sa.ownBody && !sa.body->isKinematic();
    const bool dynamicB = sb.ownBody && !sb.body->isKinematic();
    if (!dynamicA && !dynamicB) return false;
  }
  // `bits & (bits - 1)` drops the lowest set bit, so layers 2 and 5 are visited in two turns. One
  // permitted layer is enough to let a whole body through; ChildShapesCollide then refuses single
  // parts.
  for (unsigned bits = sa.layerBits; bits; bits &= bits - 1) {
    const int layer = __builtin_ctz(bits);
    if (collisionMask_[layer] & sb.layerBits) return true;
  }
  return false;
}

// ---- registration ------------------------------------------------------------------

void PhysicsWorld::AddCollider(Collider& c) {
  if (c.registered_) return;
  c.registered_ = true;
  if (!c.id_) c.id_ = NextId();
  Rigidbody* body = NearestBody(c.transform());
  // A body that exists as a component but is not yet in the world does not count; the collider is
  // then added on its own, and AddBody takes it over later. A mesh cannot move and also ends up on
  // its own.
  if (body && body->body_ && c.canMove()) {
    c.body_ = body;
    body->colliders_.push_back(&c);
    if (c.isTrigger()) {
      AttachTrigger(*body, c);
    } else {
      // Only marked, so that several colliders switched on together cost one rebuild, at the next
      // step or query.
      body->shapeDirty_ = true;
    }
    return;
  }
  AddStandalone(c);
  staticColliders_.push_back(&c);
}

// Expects body_ to be set already, since it decides between a static object and one that moves
// with a body. The pose is set before the object enters the world because Bullet takes its bounds
// on insertion.
void PhysicsWorld::AddStandalone(Collider& c) {
  c.shape_ = c.MakeShape(c.transform().lossyScale());
  c.shape_->setUserPointer(&c);
  c.object_ = std::make_unique<btCollisionObject>();
  c.object_->setCollisionShape(c.shape_.get());
  c.object_->setUserPointer(&c);
  c.object_->setUserIndex(kColliderObject);
  int flags = c.isTrigger() ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
  if (c.body_) {
    // A trigger riding on a body: moved with it every substep.
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    c.object_->setActivationState(DISABLE_DEACTIVATION);
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    c.object_->setActivationState(ISLAND_SLEEPING);  // its bounds are updated only when it moves
  }
  c.object_->setCollisionFlags(flags);
  c.syncedPosition_ = c.transform().TransformPoint(c.center());
  c.syncedRotation_ = c.transform().rotation();
  c.syncedPoseVersion_ = c.transform().poseVersion();
  c.object_->setWorldTransform(ToBullet(c.syncedPosition_, c.syncedRotation_));
  world_->addCollisionObject(c.object_.get());
  // A solid switched on where a body sleeps (an obstacle rising under a
  // parked car) wakes it, so that the body is pushed clear instead of
  // resting inside the solid.
  if (!c.isTrigger() && !c.body_) WakeBodiesAround(*c.object_);
}

void PhysicsWorld::RemoveStandalone(Collider& c) {
  if (!c.object_) return;
  if (!c.isTrigger()) WakeBodiesAround(*c.object_);  // what rested on it falls
  world_->removeCollisionObject(c.object_.get());
  c.object_.reset();
}

void PhysicsWorld::RemoveCollider(Collider& c) {
  if (!c.registered_) return;
  c.registered_ = false;
  // With its pairs gone, the collider causes no Exit. Should it be added again while still
  // touching, the contact counts as new and gives an Enter.
  ForgetPairsOf(c);
  RemoveStandalone(c);
  if (Rigidbody* b = c.body_) {
    std::erase(b->colliders_, &c);
    if (!c.isTrigger()) {
      // Rebuild at once: the compound must not keep the shape being dropped.
      std::erase(b->compoundChildren_, &c);
      RebuildBody(*b);
    }
    c.body_ = nullptr;
  } else {
    std::erase(staticColliders_, &c);
  }
  c.shape_.reset();
}

void PhysicsWorld::ForgetPairsOf(const Collider& c) {
  auto involves = [&c](const Pair& p) { return p.a == &c || p.b == &c; };
  // Pairs in events_ are left alone, since Dispatch may be walking that list; it checks both
  // colliders before each event instead.
  std::erase_if(previous_, involves);
}

// Creates the Bullet body with a placeholder shape and no mass, takes over the colliders below it,
// and lets one RebuildBody at the end supply shape, mass and pose. A second call while the body
// exists does nothing.
void PhysicsWorld::AddBody(Rigidbody& b) {
  if (b.body_) return;
  if (!b.id_) b.id_ = NextId();
  b.shape_ = std::make_unique<btEmptyShape>();
  btRigidBody::btRigidBodyConstructionInfo info(0.0f, nullptr, b.shape_.get());
  b.body_ = std::make_unique<btRigidBody>(info);
  b.body_->setUserPointer(&b);
  b.body_->setUserIndex(kBodyObject);
  b.body_->setFlags(b.body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.body_->setSleepingThresholds(0.05f, 0.05f);
  b.body_->setDamping(0.0f, 0.0f);
  b.appliedMass_ = -1.0f;
  bodies_.push_back(&b);
  // Adopt the colliders below that have no nearer body; they were static until now.
  for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>()) {
    if (!c->registered_ || c->body_ == &b) continue;
    if (NearestBody(c->transform()) != &b) continue;
    // Removing first takes the collider out of the static list, or out of a body farther up, which
    // is rebuilt if it loses a solid part. Adding then finds this body as the nearest.
    RemoveCollider(*c);
    AddCollider(*c);
  }
  b.shapeDirty_ = true;
  RebuildBody(b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) {
  if (!b.body_) return;
  world_->removeRigidBody(b.body_.get());
  WakeBodiesAround(*b.body_);  // while its shape, perhaps a collider's, still exists
  std::vector<Collider*> released = b.colliders_;
  for (Collider* c : released) {
    ForgetPairsOf(*c);
    RemoveStandalone(*c);
    c->body_ = nullptr;
    c->registered_ = false;
    c->shape_.reset();
  }
  b.colliders_.clear();
  b.compoundChildren_.clear();
  b.body_.reset();
  b.shape_.reset();
  std::erase(bodies_, &b);
  for (WheelCollider* w : wheels_)
    if (w->body_.get() == &b) w->body_.reset();
  // Colliders still in the world become static (or join a body further up).
  for (Collider* c : released)
    if (c->isActiveAndEnabled() && !c->destroyRequested() && !c->gameObject().destroyRequested()) AddCollider(*c);
}

void PhysicsWorld::AddWheel(WheelCollider& w) {
  if (std::find(wheels_.begin(), wheels_.end(), &w) == wheels_.end()) wheels_.push_back(&w);
}

void PhysicsWorld::RemoveWheel(WheelCollider& w) { std::erase(wheels_, &w); }

void PhysicsWorld::RefreshBody(Rigidbody& b) {
  if (!b.body_) return;
  b.shapeDirty_ = true;
  RebuildBody(b);
}

// Takes the body out of the world, works out offsets and centre of mass, builds the shapes, sets
// mass and flags, and puts it back at the transform's pose. Bullet sorts bodies into moving and
// fixed when they are added, so a change of kinematic state needs this round trip. Linear and
// angular velocity survive it unless the body is kinematic.
void PhysicsWorld::RebuildBody(Rigidbody& b) {
  b.shapeDirty_ = false;
  const bool inWorld = b.body_->isInWorld();
  if (inWorld) world_->removeRigidBody(b.body_.get());

  Transform& bt = b.transform();
  const Vector3 bodyPosition = bt.position();
  const Quaternion bodyRotation = bt.rotation();
  const Quaternion inverse = Quaternion::Inverse(bodyRotation);

  // Offsets of every attached collider in the body's unscaled frame.
  b.compoundChildren_.clear();
  b.layerBits_ = 0;
  Vector3 weighted;
  float volume = 0.0f;
  for (Collider* c : b.colliders_) {
    c->bodyOffsetPosition_ = inverse * (c->transform().TransformPoint(c->center()) - bodyPosition);
    c->bodyOffsetRotation_ = (inverse * c->transform().rotation()).normalized();
    if (c->isTrigger()) continue;
    b.compoundChildren_.push_back(c);
    b.layerBits_ |= 1u << c->gameObject().layer();
    const float v = std::max(c->Volume(c->transform().lossyScale()), 1e-6f);
    weighted += c->bodyOffsetPosition_ * v;
    volume += v;
  }
  // Centres are weighted by volume: parts of volume 1 at x = 0 and 3 at x = 4 put the centre of
  // mass at x = 3. A centre marked as set is left alone.
  if (!b.centerOfMassSet_) b.centerOfMass_ = volume > 0.0f ? weighted / volume : Vector3{};

  btVector3 unitInertia(0, 0, 0);
  // The body and the old compound hold plain pointers to the children's shapes, so both are let go
  // before MakeShape's results replace those shapes.
  b.body_->setCollisionShape(nullptr);
  b.shape_.reset();
  btCollisionShape* shape = nullptr;
  for (Collider* c : b.compoundChildren_) {
    c->shape_ = c->MakeShape(c->transform().lossyScale());
    c->shape_->setUserPointer(c);
  }
  // The direct use of a single shape below tolerates 0.1 mm of offset (squared, 1e-8) and about
  // half a degree of rotation. The absolute value is taken because q and -q are the same rotation.
  if (b.compoundChildren_.empty()) {
    b.shape_ = std::make_unique<btEmptyShape>();
    shape = b.shape_.get();
  } else if (const Collider& only = *b.compoundChildren_.front();
             b.compoundChildren_.size() == 1 && (only.bodyOffsetPosition_ - b.centerOfMass_).sqrMagnitude() < 1e-8f &&
             std::fabs(Quaternion::Dot(only.bodyOffsetRotation_, Quaternion{})) > 0.99999f) {
    // One shape centred on the centre of mass (a ball, a missile) is used as
    // it is: cheaper than a compound, and Bullet sweeps only such shapes.
    shape = only.shape_.get();
    shape->calculateLocalInertia(1.0f, unitInertia);
  } else {
    auto compound = std::make_unique<btCompoundShape>(b.compoundChildren_.size() > 8);
    for (Collider* c : b.compoundChildren_)
      compound->addChildShape(ToBullet(c->bodyOffsetPosition_ - b.centerOfMass_, c->bodyOffsetRotation_),
                              c->shape_.get());
    compound->calculateLocalInertia(1.0f, unitInertia);
    b.shape_ = std::move(compound);
    shape = b.shape_.get();
  }
  // Inertia grows in proportion to mass, so the value for 1 kg is kept and a later change of mass
  // only needs a multiplication, not a rebuild.
  b.unitInertia_ = FromBullet(unitInertia);
  b.body_->setCollisionShape(shape);
  // A body that moves more than half its thickness in a substep (a missile) is
  // swept, so it cannot pass through a wall between two substeps.
  if (!b.compoundChildren_.empty()) {
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    // A missile 0.2 m thick is swept once it moves more than 0.1 m in a substep, with a sphere of
    // radius 0.08 m, a little less than half its thickness.
    const float thickness = std::min({size.x(), size.y(), size.z()});
    b.body_->setCcdMotionThreshold(0.5f * thickness);
    b.body_->setCcdSweptSphereRadius(0.4f * thickness);
  }

  // setMassProps marks a zero-mass body static; the kinematic flag is set after it.
  if (b.isKinematic_) {
    b.body_->setMassProps(0.0f, btVector3(0, 0, 0));
    b.body_->setCollisionFlags((b.body_->getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT) |
                               btCollisionObject::CF_KINEMATIC_OBJECT);
    b.body_->setLinearVelocity(btVector3(0, 0, 0));
    b.body_->setAngularVelocity(btVector3(0, 0, 0));
    b.body_->setActivationState(DISABLE_DEACTIVATION);
  } else {
    const float m = std::max(b.mass, 1e-4f);
    b.body_->setMassProps(m, ToBullet(b.unitInertia_ * m));
    b.body_->setCollisionFlags(b.body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    // setActivationState cannot leave DISABLE_DEACTIVATION, which a formerly kinematic body still
    // carries; the forced form can.
    b.body_->forceActivationState(ACTIVE_TAG);
    b.body_->activate(true);
  }
  b.appliedMass_ = b.mass;
  b.body_->updateInertiaTensor();

  btTransform pose = ToBullet(bodyPosition + bodyRotation * b.centerOfMass_, bodyRotation);
  b.body_->setWorldTransform(pose);
  b.body_->setInterpolationWorldTransform(pose);
  b.syncedPosition_ = bodyPosition;
  b.syncedRotation_ = bodyRotation;
  world_->addRigidBody(b.body_.get());
  b.body_->setGravity(b.useGravity && !b.isKinematic_ ? ToBullet(gravity_) : btVector3(0, 0, 0));
  PlaceBodyTriggers(b);
}

// ---- the step ----------------------------------------------------------------------

void PhysicsWorld::Simulate(float dt) {
  // A handler that calls Simulate would have the lists rebuilt that Dispatch is still walking.
  if (dispatching_) return;
  PrepareStep();
  const float h = dt / static_cast<float>(Physics::kSubsteps);
  raw_.clear();
  for (int i = 0; i < Physics::kSubsteps; ++i) Substep(h, i);
  // Forces are cleared only after the last substep because each substep applies its share. Poses
  // are written before events are sent, so handlers see where things ended up.
  for (Rigidbody* b : bodies_) b->ClearPendingForces();
  WriteBackPoses();
  BuildEvents();
  Dispatch();
}

void PhysicsWorld::RebuildDirtyBodies() {
  for (Rigidbody* b : bodies_)
    if (b->shapeDirty_) RebuildBody(*b);
}

void PhysicsWorld::PrepareStep() {
  RebuildDirtyBodies();
  for (Rigidbody* b : bodies_) {
    btRigidBody& rb = *b->body_;
    b->layerBits_ = 0;
    for (Collider* c : b->compoundChildren_) b->layerBits_ |= 1u << c->gameObject().layer();

    const Vector3 position = b->transform().position();
    const Quaternion rotation = b->transform().rotation();
    // WriteBackPoses stores exactly what the transform returned, so a difference here was made by
    // something other than the simulation.
    const bool moved = position != b->syncedPosition_ || rotation != b->syncedRotation_;
    if (b->isKinematic_) {
      // Follow the transform through the substeps, so contacts see its speed;
      // a jump (a respawn) is a teleport, not a sweep through the scene.
      BodyObjectPose(*b, b->kinematicFromPosition_, b->kinematicFromRotation_);
      if (Vector3::Distance(b->kinematicFromPosition_, position) > kKinematicTeleportDistance) {
        b->kinematicFromPosition_ = position;
        b->kinematicFromRotation_ = rotation;
      }
      b->kinematicToPosition_ = position;
      b->kinematicToRotation_ = rotation;
    } else if (moved) {
      // Moved by a script: teleport, keeping the velocity.
      btTransform pose = ToBullet(position + rotation * b->centerOfMass_, rotation);
      rb.setWorldTransform(pose);
      rb.setInterpolationWorldTransform(pose);
      rb.activate(true);
      // The wheel rays run before Bullet updates bounds in its own step, so the broadphase must
      // know the new place now.
      world_->updateSingleAabb(&rb);
    }
    b->syncedPosition_ = position;
    b->syncedRotation_ = rotation;

    // mass, useGravity and constraints are plain members that may change at any time, so they are
    // compared or copied every step. The 1e-4 floor matters because Bullet treats mass 0 as
    // static.
    if (!b->isKinematic_ && b->mass != b->appliedMass_) {
      const float m = std::max(b->mass, 1e-4f);
      rb.setMassProps(m, ToBullet(b->unitInertia_ * m));
      rb.updateInertiaTensor();
      b->appliedMass_ = b->mass;
    }
    if (b->useGravity != b->appliedUseGravity_) {
      b->appliedUseGravity_ = b->useGravity;
      rb.activate(true);  // a sleeping body given gravity falls
    }
    rb.setGravity(b->useGravity && !b->isKinematic_ ? ToBullet(gravity_) : btVector3(0, 0, 0));
    const unsigned k = b->constraints;
    rb.setLinearFactor(btVector3(k & FreezePositionX ? 0 : 1, k & FreezePositionY ? 0 : 1, k & FreezePositionZ ? 0 : 1));
    rb.setAngularFactor(btVector3(k & FreezeRotationX ? 0 : 1, k & FreezeRotationY ? 0 : 1, k & FreezeRotationZ ? 0 : 1));
    if (b->pendingForce_ != Vector3{} || b->pendingTorque_ != Vector3{} || b->pendingAcceleration_ != Vector3{} ||
        b->pendingAngularAcceleration_ != Vector3{})
      rb.activate(true);
  }
  for (Collider* c : staticColliders_) SyncStaticCollider(*c);
  for (Rigidbody* b : bodies_) b->wheelCount_ = 0;
  for (WheelCollider* w : wheels_) w->PrepareStep();
}

void PhysicsWorld::SyncStaticCollider(Collider& c) {
  // Most of the scene never moves: nothing to work out where nothing changed.
  // (A new centre or size registers the collider afresh.)
  const std::uint32_t version = c.transform().poseVersion();
  if (version == c.syncedPoseVersion_) return;
  c.syncedPoseVersion_ = version;
  const Vector3 position = c.transform().TransformPoint(c.center());
  const Quaternion rotation = c.transform().rotation();
  if (position == c.syncedPosition_ && rotation == c.syncedRotation_) return;
  c.syncedPosition_ = position;
  c.syncedRotation_ = rotation;
  c.object_->setWorldTransform(ToBullet(position, rotation));
  world_->updateSingleAabb(c.object_.get());
  WakeBodiesAround(*c.object_);  // it pushes sleepers rather than sinking into them
}

void PhysicsWorld::WakeBodiesAround(const btCollisionObject& object) {
  btVector3 lo, hi;
  // Bounds are widened by the contact offset, as a body resting on the object may sit a little
  // apart from it. Only rigid bodies are woken; kinematic ones are kept awake anyway.
  object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
  struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
      auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
      if (o->getUserIndex() == kBodyObject && !o->isActive()) o->activate(true);
      return true;
    }
  } waker;
  broadphase_->aabbTest(lo - btVector3(kContactOffset, kContactOffset, kContactOffset),
                        hi + btVector3(kContactOffset, kContactOffset, kContactOffset), waker);
}

void PhysicsWorld::AttachTrigger(Rigidbody& b, Collider& c) {
  // Rebuilding the body would take it out of the world and back, dropping its
  // contacts; a sensor must not do that to the car it rides on.
  const Transform& bt = b.transform();
  const Quaternion inverse = Quaternion::Inverse(bt.rotation());
  c.bodyOffsetPosition_ = inverse * (c.transform().TransformPoint(c.center()) - bt.position());
  c.bodyOffsetRotation_ = (inverse * c.transform().rotation()).normalized();
  // AddStandalone places the trigger by its transform; below it is moved to match Bullet's pose of
  // the body, which differs when a script has moved the object since the last step.
  AddStandalone(c);
  Vector3 position;
  Quaternion rotation;
  BodyObjectPose(b, position, rotation);
  c.object_->setWorldTransform(ToBullet(position + rotation * c.bodyOffsetPosition_, rotation * c.bodyOffsetRotation_));
}

void PhysicsWorld::PlaceBodyTriggers(Rigidbody& b) {
  Vector3 position;
  Quaternion rotation;
  bool placed = false;
  for (Collider* c : b.colliders_) {
    if (!c->object_) continue;
    if (!placed) {
      BodyObjectPose(b, position, rotation);
      placed = true;
    }
    c->object_->setWorldTransform(ToBullet(position + rotation * c->bodyOffsetPosition_, rotation * c->bodyOffsetRotation_));
  }
}

void PhysicsWorld::Substep(float h, int index) {
  // With two substeps t is 0.5 and then 1, so a kinematic body moving 0.4 m in the step covers 0.2
  // m in each and arrives at its target at the end.
  const float t = static_cast<float>(index + 1) / static_cast<float>(Physics::kSubsteps);
  for (Rigidbody* b : bodies_) {
    btRigidBody& rb = *b->body_;
    // Kept from before Bullet's solver runs, since a contact's relative velocity has to be how
    // fast the two met, not what was left afterwards.
    b->velocityBeforeSubstep_ = FromBullet(rb.getLinearVelocity());
    if (b->isKinematic_) {
      const Vector3 p = Vector3::Lerp(b->kinematicFromPosition_, b->kinematicToPosition_, t);
      const Quaternion q = Quaternion::Slerp(b->kinematicFromRotation_, b->kinematicToRotation_, t);
      rb.setWorldTransform(ToBullet(p + q * b->centerOfMass_, q));
      continue;
    }
    if (!rb.isActive()) continue;
    b->ApplyPendingForces(h);
    // Drag: each substep the velocity loses drag × h of itself.
    rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - h * b->drag));
    // With h = 0.01 and a drag of 2, a substep keeps 0.98 of the speed; the floor at 0 stops a
    // very large drag from reversing it.
    rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - h * b->angularDrag));
  }
  for (Rigidbody* b : bodies_) b->groundedWheelsCounting_ = 0;
  // The order of the wheel work matters: rays are aimed and ground gathered first, then the
  // wheels' Substep calls run, and no ApplyImpulse comes before the last of them. The grounded
  // count is copied over only once both loops are done.
  GatherWheelGround();
  for (WheelCollider* w : wheels_) w->Substep(h);
  for (WheelCollider* w : wheels_) w->ApplyImpulse();
  for (Rigidbody* b : bodies_) b->groundedWheels_ = b->groundedWheelsCounting_;
  // With 0 as the maximum of substeps Bullet advances by exactly h, without its own accumulator or
  // interpolation.
  world_->stepSimulation(h, 0, h);
  for (Rigidbody* b : bodies_) {
    PlaceBodyTriggers(*b);
    if (b->isKinematic_) continue;
    btRigidBody& rb = *b->body_;
    btVector3 w = rb.getAngularVelocity();
    const float maxSpin = std::max(b->maxAngularVelocity, 0.0f);
    if (w.length2() > maxSpin * maxSpin) rb.setAngularVelocity(w * (maxSpin / w.length()));
    // Bullet applies the factors to forces and impulses, not to velocity a body already has, so
    // frozen axes are cleared here.
    rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
    rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  }
  CollectContacts(index);
}

// Casts no rays yet: it joins each body's wheel rays into one box and walks the broadphase once
// per body. The candidates of the bodies lie one after another in gathered_, and each body
// remembers its range as indices, which stay right when the vector grows.
void PhysicsWorld::GatherWheelGround() {
  for (Rigidbody* b : bodies_) b->wheelRaysAimed_ = false;
  for (WheelCollider* w : wheels_) {
    if (!w->AimRay()) continue;
    Rigidbody& b = *w->body_;
    const Vector3 end = w->RayEnd();
    const Vector3 lo = Vector3::Min(w->rayTop_, end), hi = Vector3::Max(w->rayTop_, end);
    b.wheelRaysMin_ = b.wheelRaysAimed_ ? Vector3::Min(b.wheelRaysMin_, lo) : lo;
    b.wheelRaysMax_ = b.wheelRaysAimed_ ? Vector3::Max(b.wheelRaysMax_, hi) : hi;
    b.wheelRaysAimed_ = true;
  }
  gathered_.clear();
  for (Rigidbody* b : bodies_) {
    if (!b->wheelRaysAimed_) continue;
    // A car's wheels never stand on the car itself or on a sensor, and most
    // of what lies around them is just that: its own body and the triggers
    // riding on it.
    QueryFilter ground;
    ground.triggers = QueryTriggers::Ignore;
    ground.ignoreBody = b;
    b->groundCandidatesBegin_ = gathered_.size();
    GatherProxies(b->wheelRaysMin_, b->wheelRaysMax_, ground);
    b->groundCandidatesEnd_ = gathered_.size();
  }
}

// Appends without clearing, as GatherWheelGround calls it once per body. The order of the walk is
// kept, which WalkRayAmong relies on.
void PhysicsWorld::GatherProxies(Vector3 min, Vector3 max, const QueryFilter& filter) {
  struct Gather final : btBroadphaseAabbCallback {
    Gather(std::vector<const btBroadphaseProxy*>& out, const QueryFilter& filter) : out(out), filter(filter) {}
    bool process(const btBroadphaseProxy* proxy) override {
      if (ProxyVisible(proxy, filter)) out.push_back(proxy);
      return true;
    }
    std::vector<const btBroadphaseProxy*>& out;
    const QueryFilter& filter;
  } gather(gathered_, filter);
  broadphase_->aabbTest(ToBullet(min), ToBullet(max), gather);
}

void PhysicsWorld::CollectContacts(int substep) {
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int count = m->getNumContacts();
    for (int j = 0; j < count; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      if (p.getDistance() > kContactOffset) continue;
      Collider* c0 = ColliderAt(m->getBody0(), p.m_index0);
      Collider* c1 = ColliderAt(m->getBody1(), p.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      const bool trigger = c0->isTrigger() || c1->isTrigger();
      // Solid contacts pair whole bodies; triggers pair single colliders.
      auto actorId = [trigger](const Collider* c) { return !trigger && c->body_ ? c->body_->id_ : c->id_; };
      // A car of five colliders on the ground is thus one pair with one Enter, while a sensor
      // reports each collider that enters it. Bodies and colliders draw ids from the same counter,
      // so the two kinds of key do not clash.
      const std::uint32_t id0 = actorId(c0), id1 = actorId(c1);
      if (id0 == id1) continue;
      // Side a has the smaller id, whatever order Bullet used. Bullet's normal points towards body
      // 0; when body 0 becomes side b the normal is reversed below, so that it points into a.
      const bool swap = id1 < id0;
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      const Vector3 normalOnB = FromBullet(p.m_normalWorldOnB);  // from body1 towards body0
      RawContact r;
      r.key = PairKey(id0, id1);
      r.substep = substep;
      r.order = static_cast<std::uint32_t>(raw_.size());
      r.trigger = trigger;
      r.a = a;
      r.b = b;
      r.point = FromBullet((p.getPositionWorldOnA() + p.getPositionWorldOnB()) * 0.5f);
      r.normalOnA = swap ? -normalOnB : normalOnB;
      r.separation = p.getDistance();
      const Rigidbody* ba = a->body_;
      const Rigidbody* bb = b->body_;
      r.relativeVelocity = (ba ? ba->velocityBeforeSubstep_ : Vector3{}) - (bb ? bb->velocityBeforeSubstep_ : Vector3{});
      raw_.push_back(r);
    }
  }
}

void PhysicsWorld::WriteBackPoses() {
  for (Rigidbody* b : bodies_) {
    // A kinematic body is led by its transform, so nothing flows back from it. Sleeping bodies are
    // skipped too, which leaves their transforms untouched.
    if (b->isKinematic_ || !b->body_->isActive()) continue;
    Vector3 position;
    Quaternion rotation;
    BodyObjectPose(*b, position, rotation);
    Transform& t = b->transform();
    t.SetPositionAndRotation(position, rotation);
    b->syncedPosition_ = t.position();
    b->syncedRotation_ = t.rotation();
  }
}

void PhysicsWorld::BuildEvents() {
  // By pair, then in the order collected (substep by substep); an in-place
  // sort, as a stable one would take a buffer from the heap every step.
  rawOrder_.clear();
  for (const RawContact& r : raw_) rawOrder_.push_back({r.key, r.order});
  std::sort(rawOrder_.begin(), rawOrder_.end(), [](const RawOrder& x, const RawOrder& y) {
    return x.key != y.key ? x.key < y.key : x.order < y.order;
  });
  current_.clear();
  contactsA_.clear();
  contactsB_.clear();
  for (size_t i = 0; i < rawOrder_.size();) {
    size_t end = i;
    while (end < rawOrder_.size() && rawOrder_[end].key == rawOrder_[i].key) ++end;
    const RawContact& first = raw_[rawOrder_[i].order];
    const RawContact& last = raw_[rawOrder_[end - 1].order];
    // Enter uses the velocity of the pair's first contact in the step, when they met; the last one
    // is kept beside it for Stay.
    Pair pair{first.key, first.trigger, first.a, first.b, first.relativeVelocity, last.relativeVelocity,
              contactsA_.size(), 0};
    for (size_t k = i; k < end; ++k) {
      const RawContact& r = raw_[rawOrder_[k].order];
      // Contacts come from the last substep in which the pair touched; adding those of both would
      // list the same spot twice. The A and B lists grow together, so one firstContact serves both
      // sides.
      if (r.substep != last.substep) continue;
      contactsA_.push_back({r.point, r.normalOnA, r.a, r.b, r.separation});
      contactsB_.push_back({r.point, -r.normalOnA, r.b, r.a, r.separation});
      ++pair.contactCount;
    }
    current_.push_back(pair);
    i = end;
  }

  events_.clear();
  // Both lists are sorted by key, so one pass compares them. Keys 3 and 5 before, 5 and 8 now,
  // give Exit for 3, Stay for 5 and Enter for 8. ForgetPairsOf erases without reordering, which
  // keeps this valid.
  size_t p = 0, c = 0;
  while (p < previous_.size() || c < current_.size()) {
    if (c == current_.size() || (p < previous_.size() && previous_[p].key < current_[c].key)) {
      Pair gone = previous_[p++];
      gone.contactCount = 0;
      events_.push_back({EventKind::Exit, gone});
    } else if (p == previous_.size() || current_[c].key < previous_[p].key) {
      events_.push_back({EventKind::Enter, current_[c++]});
    } else {
      Pair now = current_[c++];
      now.relativeVelocity = now.latestRelativeVelocity;  // a lasting contact reports how it moves now
      events_.push_back({EventKind::Stay, now});
      ++p;
    }
  }
  previous_.swap(current_);
}

void PhysicsWorld::Dispatch() {
  dispatching_ = true;
  for (const Event& e : events_) {
    Collider* a = e.pair.a;
    Collider* b = e.pair.b;
    // An earlier handler may have disabled or destroyed either side; the pair's event is then
    // dropped, an Exit included.
    if (!a->isLive() || !b->isLive()) continue;
    if (e.pair.trigger) {
      auto send = [&e](Collider& self, Collider& other) {
        SendToSide(self, [&](Component& comp) {
          switch (e.kind) {
            case EventKind::Enter: comp.OnTriggerEnter(other); break;
            case EventKind::Stay: comp.OnTriggerStay(other); break;
            case EventKind::Exit: comp.OnTriggerExit(other); break;
          }
        });
      };
      send(*a, *b);
      if (a->isLive() && b->isLive()) send(*b, *a);
      continue;
    }
    auto send = [&e](Collider& self, Collider& other, const std::vector<ContactPoint>& contacts, float sign) {
      Collision collision;
      collision.collider = &other;
      collision.rigidbody = other.attachedRigidbody();
      collision.relativeVelocity = e.pair.relativeVelocity * sign;
      collision.contacts = std::span<const ContactPoint>(contacts.data() + e.pair.firstContact, e.pair.contactCount);
      // The pair's collider comes from its first contact in the step, the contacts from the last
      // substep, and another part of the body may be touching by then; the contacts win. An Exit
      // has none and keeps the pair's collider.
      if (e.pair.contactCount > 0) collision.collider = collision.contacts[0].otherCollider;
      SendToSide(self, [&](Component& comp) {
        switch (e.kind) {
          case EventKind::Enter: comp.OnCollisionEnter(collision); break;
          case EventKind::Stay: comp.OnCollisionStay(collision); break;
          case EventKind::Exit: comp.OnCollisionExit(collision); break;
        }
      });
    };
    // Side b gets the same contacts with normals reversed and the velocity negated, if side a's
    // handlers have left both in the world.
    send(*a, *b, contactsA_, 1.0f);
    if (a->isLive() && b->isLive()) send(*b, *a, contactsB_, -1.0f);
  }
  dispatching_ = false;
}

// ---- queries -------------------------------------------------------------------------

bool PhysicsWorld::RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                                  RaycastHit& hit) {
  // A collider switched on since the last step may only have marked its body; without this the
  // query would miss it or see the old shape.
  RebuildDirtyBodies();
  const Vector3 dir = direction.normalized();
  // A negative distance counts as 0 and finds nothing, infinity becomes 100000. A direction that
  // normalises to zero is also a miss, and `hit` is then left as it was.
  const float length = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
  if (dir == Vector3{} || length <= 0.0f) return false;
  return CastRay(origin, dir, length, filter, hit);
}

bool PhysicsWorld::CastRay(Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter,
                           RaycastHit& hit) {
  RayCallback callback(filter, origin, unitDirection, length, nullptr);
  WalkRay(*broadphase_, ToBullet(origin), ToBullet(origin + unitDirection * length), callback);
  if (!callback.hasHit()) return false;
  hit = callback.closest();
  return true;
}

bool PhysicsWorld::CastWheelRay(const Rigidbody& body, Vector3 origin, Vector3 unitDirection, float length,
                                const QueryFilter& filter, RaycastHit& hit) {
  RayCallback callback(filter, origin, unitDirection, length, nullptr);
  // Valid only between GatherWheelGround and the next use of gathered_, and only for a ray inside
  // the box gathered for this body.
  const std::span<const btBroadphaseProxy* const> candidates(gathered_.data() + body.groundCandidatesBegin_,
                                                             body.groundCandidatesEnd_ - body.groundCandidatesBegin_);
  WalkRayAmong(candidates, ToBullet(origin), ToBullet(origin + unitDirection * length), callback);
  if (!callback.hasHit()) return false;
  hit = callback.closest();
  return true;
}

void PhysicsWorld::RaycastEach(std::span<const Ray> rays, const QueryFilter& filter, std::span<RaycastHit> hits) {
  RebuildDirtyBodies();
  gathered_.clear();
  Vector3 min, max;
  bool any = false;
  for (const Ray& ray : rays) {
    const Vector3 dir = ray.direction.normalized();
    const float length = std::min(std::max(ray.maxDistance, 0.0f), Physics::kMaxQueryDistance);
    // The same test as in the second pass: a ray left out of the box must not be cast, as its
    // candidates would be incomplete.
    if (dir == Vector3{} || length <= 0.0f) continue;
    const Vector3 end = ray.origin + dir * length;
    min = any ? Vector3::Min(min, Vector3::Min(ray.origin, end)) : Vector3::Min(ray.origin, end);
    max = any ? Vector3::Max(max, Vector3::Max(ray.origin, end)) : Vector3::Max(ray.origin, end);
    any = true;
  }
  if (any) GatherProxies(min, max, filter);
  for (size_t i = 0; i < rays.size() && i < hits.size(); ++i) {
    // Cleared first, so a skipped ray or a miss leaves a null collider instead of an old result.
    hits[i] = {};
    const Vector3 dir = rays[i].direction.normalized();
    const float length = std::min(std::max(rays[i].maxDistance, 0.0f), Physics::kMaxQueryDistance);
    if (dir == Vector3{} || length <= 0.0f) continue;
    RayCallback callback(filter, rays[i].origin, dir, length, nullptr);
    WalkRayAmong(gathered_, ToBullet(rays[i].origin), ToBullet(rays[i].origin + dir * length), callback);
    if (callback.hasHit()) hits[i] = callback.closest();
  }
}

void PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                              std::vector<RaycastHit>& out) {
  RebuildDirtyBodies();
  const Vector3 dir = direction.normalized();
  const float length = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
  if (dir == Vector3{} || length <= 0.0f) return;
  RayCallback callback(filter, origin, dir, length, &out);
  WalkRay(*broadphase_, ToBullet(origin), ToBullet(origin + dir * length), callback);
}

void PhysicsWorld::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                 const QueryFilter& filter, std::vector<RaycastHit>& out) {
  RebuildDirtyBodies();
  const Vector3 dir = direction.normalized();
  const float length = std::min(std::max(maxDistance, 0.0f), Physics::kMaxQueryDistance);
  // Unlike the rays, a length of 0 is allowed: the sweep is skipped, but overlaps at the start are
  // still reported.
  if (dir == Vector3{} || radius <= 0.0f) return;
  btSphereShape sphere(radius);
  SweepCallback callback(filter, length, out);
  const btTransform from = ToBullet(origin, Quaternion{});
  const btTransform to = ToBullet(origin + dir * length, Quaternion{});
  if (length > 0.0f) world_->convexSweepTest(&sphere, from, to, callback);
  // What the sphere already overlaps at the start is hit at distance 0.
  overlapScratch_.clear();
  OverlapSphere(origin, radius, filter, overlapScratch_);
  for (Collider* c : overlapScratch_) {
    // Only the first sweep hit of the collider is replaced. Others may stay, but SortHits puts the
    // one at distance 0 ahead and drops them.
    auto known = std::find_if(out.begin(), out.end(), [c](const RaycastHit& h) { return h.collider == c; });
    if (known != out.end()) {
      *known = {origin, -dir, 0.0f, c};
    } else {
      out.push_back({origin, -dir, 0.0f, c});
    }
  }
}

void PhysicsWorld::OverlapSphere(Vector3 position, float radius, const QueryFilter& filter, std::vector<Collider*>& out) {
  RebuildDirtyBodies();
  if (radius <= 0.0f) return;
  btSphereShape sphere(radius);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(ToBullet(position, Quaternion{}));
  OverlapCallback callback(filter, probe, out);
  world_->contactTest(&probe, callback);
}
