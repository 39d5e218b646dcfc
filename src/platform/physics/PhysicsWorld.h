// The Bullet world behind Rigidbody, Collider, WheelCollider and Physics: it
// keeps the Bullet objects in step with the scene, runs each game step as
// Physics::kSubsteps substeps, collects contacts and trigger overlaps on the
// way and dispatches them when the step is over. Created on first use and
// added to the runtime's subsystems.
//
// Triggers never change how solids move: they take no part in the solver,
// and the solver visits contacts in an order of the bodies' own (see
// OrderedSolver), not in the order the broadphase found them, which any
// object coming or going reshuffles.
//
// Events: a solid contact pairs whole bodies (a car of several colliders makes
// one collision with a wall) and goes to the body's object and the object of
// its first touching collider; a trigger pairs single colliders. A pair that
// touched in any substep counts for the step, so nothing fast is missed.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RaycastHit.h"

class btCollisionDispatcher;
class btCollisionObject;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;
struct btBroadphaseProxy;
struct btOverlapFilterCallback;
class Collider;
class Rigidbody;
class Transform;
class WheelCollider;

/// Which colliders a query sees.
struct QueryFilter {
  int layerMask = ~0;
  QueryTriggers triggers = QueryTriggers::Hit;
  const Rigidbody* ignoreBody = nullptr;  // the caster's own body: a wheel or a car does not see itself
  bool Accepts(const Collider& c) const;
};

class PhysicsWorld final : public Subsystem {
 public:
  /// A moving object's box in the broadphase reaches this many of its own
  /// half sizes ahead along its motion. Without it a car at speed outgrows its
  /// box at every substep and is filed anew, and each of its sensors with it;
  /// the pairs found early cost little until the shapes meet.
  static constexpr float kBroadphaseLookAhead = 1.0f;

  static PhysicsWorld& Get();
  ~PhysicsWorld() override;

  void Simulate(float dt) override;
  /// With every body and collider gone, starts Bullet afresh: its broadphase
  /// tree and pair cache keep the shape a past scene gave them, and the order
  /// in which they hand out pairs decides the solver's order, so a seeded run
  /// would otherwise depend on what ran before it. Gravity and the layer
  /// matrix go back to a fresh process's too: every layer meets every layer.
  void Reset() override;

  void AddCollider(Collider& c);
  void RemoveCollider(Collider& c);
  void AddBody(Rigidbody& b);
  void RemoveBody(Rigidbody& b);
  void AddWheel(WheelCollider& w);
  void RemoveWheel(WheelCollider& w);
  /// Applies a kinematic switch or a centre-of-mass change at once.
  void RefreshBody(Rigidbody& b);

  Vector3 gravity() const { return gravity_; }
  void SetGravity(Vector3 g);
  bool LayersCollide(int a, int b) const { return (collisionMask_[a] >> b) & 1u; }
  void SetLayersCollide(int a, int b, bool collide);
  unsigned CollisionMaskOf(int layer) const { return collisionMask_[layer]; }

  bool RaycastClosest(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                      RaycastHit& hit);
  /// The closest hit of a ray already checked (unit direction, length in range),
  /// for use inside the step, where bodies are up to date.
  bool CastRay(Vector3 origin, Vector3 unitDirection, float length, const QueryFilter& filter, RaycastHit& hit);
  /// CastRay for a suspension ray of one of `body`'s wheels inside a substep:
  /// it looks only at what the broadphase found around all of that body's
  /// wheel rays at the substep's start, one walk of the broadphase for them all,
  /// and never at triggers or at `body` itself (the filter must ignore both).
  bool CastWheelRay(const Rigidbody& body, Vector3 origin, Vector3 unitDirection, float length,
                    const QueryFilter& filter, RaycastHit& hit);
  /// RaycastClosest for each ray, one broadphase walk for them all; an empty
  /// hit (no collider) where a ray hits nothing.
  void RaycastEach(std::span<const Ray> rays, const QueryFilter& filter, std::span<RaycastHit> hits);
  void RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, const QueryFilter& filter,
                  std::vector<RaycastHit>& out);
  void SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance, const QueryFilter& filter,
                     std::vector<RaycastHit>& out);
  void OverlapSphere(Vector3 position, float radius, const QueryFilter& filter, std::vector<Collider*>& out);

  /// The nearest enabled Rigidbody on this object or an ancestor.
  static Rigidbody* NearestBody(const Transform& from);
  /// The collider behind a Bullet object and compound child index.
  static Collider* ColliderAt(const btCollisionObject* object, int childIndex);
  /// What one side of a possible pair is, for filtering.
  struct Side {
    const Rigidbody* body = nullptr;  // attached or own body
    bool ownBody = false;             // the object is the body's compound
    bool trigger = false;
    unsigned layerBits = 0;
    bool live = false;
  };
  static Side SideOf(const btCollisionObject* object);
  /// The id of the body or collider behind a Bullet object: stable for its
  /// life, and in the order the scene made them.
  static std::uint32_t ActorIdOf(const btCollisionObject* object);
  /// A body's object pose (without the centre-of-mass offset) from Bullet's.
  static void BodyObjectPose(const Rigidbody& b, Vector3& position, Quaternion& rotation);
  /// Whether two Bullet objects may meet at all (bodies, layers, triggers).
  bool ObjectsInteract(const btCollisionObject* a, const btCollisionObject* b) const;

 private:
  struct RawContact {
    std::uint64_t key;
    int substep;
    std::uint32_t order;  // place in the step's raw_, which is filled substep by substep
    bool trigger;
    Collider* a;  // the side with the lower actor id
    Collider* b;
    Vector3 point;
    Vector3 normalOnA;  // from b into a
    float separation;
    Vector3 relativeVelocity;  // a's body velocity minus b's, before the substep
  };
  struct Pair {
    std::uint64_t key;
    bool trigger;
    Collider* a;
    Collider* b;
    Vector3 relativeVelocity;        // at the first substep of this step that touched
    Vector3 latestRelativeVelocity;  // at the last one
    size_t firstContact, contactCount;  // into contactsA_ / contactsB_
  };
  enum class EventKind { Enter, Stay, Exit };
  struct Event {
    EventKind kind;
    Pair pair;
  };

  PhysicsWorld();
  void CreateBulletWorld();
  void PrepareStep();
  void RebuildBody(Rigidbody& b);
  /// Bodies whose colliders changed get their compound shape before the next step or query.
  void RebuildDirtyBodies();
  void AddStandalone(Collider& c);
  void RemoveStandalone(Collider& c);
  void SyncStaticCollider(Collider& c);
  /// Wakes the sleeping bodies whose bounds meet the object's.
  void WakeBodiesAround(const btCollisionObject& object);
  void PlaceBodyTriggers(Rigidbody& b);
  /// A trigger joining a body rides at its offset; the body's own shape stays as it is.
  void AttachTrigger(Rigidbody& b, Collider& c);
  void Substep(float h, int index);
  /// Aims every wheel's suspension ray and gathers, per body, the broadphase
  /// objects in the box of its wheels' rays.
  void GatherWheelGround();
  /// Appends the broadphase objects whose bounds meet the box and that the
  /// filter lets a query see, in the order a walk of the broadphase meets them.
  void GatherProxies(Vector3 min, Vector3 max, const QueryFilter& filter);
  void CollectContacts(int substep);
  void WriteBackPoses();
  void BuildEvents();
  void Dispatch();
  void ForgetPairsOf(const Collider& c);
  std::uint32_t NextId() { return ++lastId_; }

  // Declared in the order Bullet needs them built; the world goes first.
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> filter_;  // outlives the world that calls it
  std::unique_ptr<btDiscreteDynamicsWorld> world_;

  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> staticColliders_;  // own Bullet object and no body
  std::vector<WheelCollider*> wheels_;
  unsigned collisionMask_[32];
  static constexpr Vector3 kDefaultGravity{0.0f, -9.81f, 0.0f};
  Vector3 gravity_ = kDefaultGravity;
  std::uint32_t lastId_ = 0;

  std::vector<RawContact> raw_;
  // The step's contacts in event order, sorted as small keys rather than
  // moving the large contacts themselves about.
  struct RawOrder {
    std::uint64_t key;
    std::uint32_t order;  // index into raw_
  };
  std::vector<RawOrder> rawOrder_;
  std::vector<Pair> previous_, current_;
  std::vector<ContactPoint> contactsA_, contactsB_;
  std::vector<Event> events_;
  std::vector<Collider*> overlapScratch_;  // kept between sphere casts, which then allocate nothing
  std::vector<const btBroadphaseProxy*> gathered_;  // this substep's wheel ground (body after body), or a batch's
  bool dispatching_ = false;
};
