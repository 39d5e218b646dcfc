/*
 * Copies the live scene into a plain Bullet world and steps it there, so that its cost can be set
 * against the game's own physics layer. The constructor walks the runtime's objects and copies
 * poses, shapes, masses, velocities and wheel settings; the scene may be reset afterwards. A
 * caller then alternates wheel inputs and steps. Each step is cut into substeps that apply drag,
 * turn every wheel's ground ray into an impulse, and let Bullet solve the rest. Inputs are matched
 * to wheels by position alone, so every walk over the wheels must keep the same order.
 */
#include "DirectBullet.h"

#include <btBulletDynamicsCommon.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/BulletRays.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr float kStep = 0.02f;
// The least speed slip is measured against, in m/s, which keeps slip finite at standstill: a tread
// speed of 0.5 over still ground gives 0.5 / 1 = 0.5.
constexpr float kSlipReferenceSpeed = 1.0f;

// What one Bullet object is for the pair filter, as our layer sees it.
struct Side {
  const btCollisionObject* body = nullptr;  // its own rigid body, or the one it rides on
  // Tells the solid body from a trigger riding on it, since both carry the same body pointer.
  bool ownBody = false;
  bool trigger = false;
  bool dynamic = false;
  // A set and not a single layer, because one body can hold solid colliders from several layers.
  unsigned layerBits = 0;
};

// The pairs our layer lets meet: a body on one side, not two parts of one
// body, a moving body for a solid contact, and layers the matrix lets meet.
struct PairRules {
  // Indexed by layer; bit n is set when that layer may meet layer n.
  unsigned collisionMask[32];
  bool Interact(const btCollisionObject* a, const btCollisionObject* b) const {
    const auto* sa = static_cast<const Side*>(a->getUserPointer());
    const auto* sb = static_cast<const Side*>(b->getUserPointer());
    if (!sa->body && !sb->body) return false;
    if (sa->body && sa->body == sb->body) return false;
    if (!sa->trigger && !sb->trigger && !(sa->ownBody && sa->dynamic) && !(sb->ownBody && sb->dynamic)) return false;
    // Visits each set bit once, lowest first: 0b10100 tests layer 2, then 4, then ends. A body
    // without solid colliders has no bits and meets nothing.
    for (unsigned bits = sa->layerBits; bits; bits &= bits - 1)
      if (collisionMask[__builtin_ctz(bits)] & sb->layerBits) return true;
    return false;
  }
};

// Asked by the broadphase before it stores an overlapping pair, so a rejected pair costs nothing
// later. It takes the place of Bullet's group and mask test.
class PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PairRules& rules) : rules_(rules) {}
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    return rules_.Interact(static_cast<btCollisionObject*>(p0->m_clientObject),
                           static_cast<btCollisionObject*>(p1->m_clientObject));
  }

 private:
  const PairRules& rules_;
};

// Puts the same rules to pairs that reach the narrow phase, replacing the base class's own test.
class Dispatcher final : public btCollisionDispatcher {
 public:
  Dispatcher(btCollisionConfiguration* configuration, const PairRules& rules)
      : btCollisionDispatcher(configuration), rules_(rules) {}
  bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override { return rules_.Interact(a, b); }

 private:
  const PairRules& rules_;
};

struct Wheel {
  btVector3 top, up, forward;   // in the body's centre-of-mass frame
  Quaternion turn;              // the wheel's rotation in the body's frame, before steering
  unsigned layerMask = ~0u;     // what its ray sees
  // Lengths are already scaled to the world. `rest` is measured down from the top of the travel,
  // as is the suspension length it is compared with.
  float radius, travel, rest, spring, damper, inertia, forceApp, damping, motor, brake;
  WheelFrictionCurve forwardGrip, sidewaysGrip;
  // Radians per second, carried from substep to substep.
  float spin = 0;
  // Set while the wheels are worked out and applied afterwards; a zero impulse means there is
  // nothing to apply.
  btVector3 impulse{0, 0, 0}, point{0, 0, 0};
};

struct Body {
  // The rigid body keeps a raw pointer to this shape, so the shape is declared first and destroyed
  // last.
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  float drag, angularDrag, weight;
  std::vector<Wheel> wheels;
  std::vector<std::pair<btCollisionObject*, btTransform>> triggers;  // riding on the body, with their offsets
  // The earlier count is needed because the current one is still growing while the wheels are
  // worked through.
  int grounded = 0, groundedBefore = 0;  // wheels on the ground this substep and the one before
};

// The closest solid hit on the wheel's layers that is not its own body: the query a wheel makes.
class GroundRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self, unsigned layerMask)
      : ClosestRayResultCallback(from, to), self_(self), layerMask_(layerMask) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    const auto* side = static_cast<const Side*>(o->getUserPointer());
    // A static object's body is null and so never equals the car's own; triggers riding on the car
    // are left out twice over.
    return side->body != self_ && !side->trigger && (side->layerBits & layerMask_);
  }

 private:
  const btCollisionObject* self_;
  unsigned layerMask_;
};

btTransform Pose(Vector3 position, Quaternion rotation) { return ToBullet(position, rotation); }

}  // namespace

struct DirectBullet::World {
  PairRules rules;
  PairFilter filter{rules};
  btDefaultCollisionConfiguration configuration;
  Dispatcher dispatcher{&configuration, rules};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  // Held by pointer because Bullet objects keep the raw address; when the vector grows, only the
  // pointers move.
  std::vector<std::unique_ptr<Side>> sides;
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
  // Bullet reads these buffers in place. Growing the outer vector moves the inner ones without
  // moving their data, but an inner vector must not be resized once its mesh is built.
  std::vector<std::vector<float>> meshVertices;
  std::vector<std::vector<int>> meshTriangles;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<Body> bodies;
  int touching = 0;

  // Bakes the collider's world scale into a new shape that this world owns. The caller must handle
  // nullptr.
  btCollisionShape* ShapeOf(const Collider& c) {
    const Vector3 scale = c.transform().lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      // Bullet takes half extents, which must be positive: size 2 at scale -1 gives -1 here and 1
      // after fabs.
      const Vector3 h = Vector3::Scale(box->size(), scale) * 0.5f;
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z))));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      // A sphere can't be stretched, so the largest axis scale sets its radius.
      const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      shapes.push_back(std::make_unique<btSphereShape>(sphere->radius() * s));
    } else if (auto* mesh = dynamic_cast<const MeshCollider*>(&c)) {
      std::vector<float>& v = meshVertices.emplace_back();
      for (const Vector3& p : mesh->vertices()) {
        const Vector3 q = Vector3::Scale(p, scale);
        v.insert(v.end(), {q.x, q.y, q.z});
      }
      std::vector<int>& t = meshTriangles.emplace_back(mesh->triangles());
      meshes.push_back(std::make_unique<btTriangleIndexVertexArray>(static_cast<int>(t.size() / 3), t.data(),
                                                                    3 * sizeof(int), static_cast<int>(v.size() / 3),
                                                                    v.data(), 3 * sizeof(float)));
      // The tree is built from the vertices at once, so both arrays must be filled by now.
      shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(meshes.back().get(), true));
    } else {
      return nullptr;  // not in the scenes measured
    }
    return shapes.back().get();
  }

  Side& NewSide(const btCollisionObject* body, bool ownBody, bool trigger, bool dynamic, unsigned layerBits) {
    sides.push_back(std::make_unique<Side>(Side{body, ownBody, trigger, dynamic, layerBits}));
    return *sides.back();
  }

  // `rider`: the body a trigger rides on, or nullptr for a static object.
  btCollisionObject* AddObject(btCollisionShape* shape, const btTransform& pose, bool trigger, const btRigidBody* rider,
                               int layer) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    // Set before the object joins the world, since the pair filter reads it as soon as boxes
    // overlap.
    o->setUserPointer(&NewSide(rider, false, trigger, false, 1u << layer));
    int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= rider ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    // As in our layer: riders move every substep, static objects sleep and are never re-filed.
    o->setActivationState(rider ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    // The box is filed from the pose set above. A static object's box isn't refreshed later, so
    // the pose has to come first.
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  void AddBody(const Rigidbody& rb) {
    Body& b = bodies.emplace_back();
    const Transform& t = rb.transform();
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    const Vector3 com = rb.centerOfMass();
    // Bullet places a body at its centre of mass, the scene at the object's origin. An unrotated
    // object at height 0.3 with its centre at -0.1 sits at 0.2 here.
    const btTransform pose = Pose(t.position() + t.rotation() * com, t.rotation());
    // Without the tree over child shapes; the children are simply gone through in turn.
    b.compound = std::make_unique<btCompoundShape>(false);
    b.body = std::make_unique<btRigidBody>(rb.mass, nullptr, b.compound.get());
    unsigned layers = 0;
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
      // A collider below a nested rigidbody belongs to that one and is added with it.
      if (!c->isActiveAndEnabled() || c->attachedRigidbody() != &rb) continue;
      btCollisionShape* shape = ShapeOf(*c);
      if (!shape) continue;
      const Vector3 offset = inverse * (c->transform().TransformPoint(c->center()) - t.position());
      // Relative to the centre of mass, like everything stored for the body.
      const btTransform local = Pose(offset - com, (inverse * c->transform().rotation()).normalized());
      if (c->isTrigger()) {
        b.triggers.push_back({AddObject(shape, pose * local, true, b.body.get(), c->gameObject().layer()), local});
      } else {
        b.compound->addChildShape(local, shape);
        layers |= 1u << c->gameObject().layer();
      }
    }
    btVector3 inertia;
    b.compound->calculateLocalInertia(rb.mass, inertia);
    b.body->setMassProps(rb.mass, inertia);
    b.body->updateInertiaTensor();
    // Has to follow the collider loop, which gathers the layers, and precede addRigidBody, which
    // may already run the pair filter.
    b.body->setUserPointer(&NewSide(b.body.get(), true, false, !rb.isKinematic(), layers));
    // Swept as our layer sweeps a body: when it moves more than half its thickness in a substep.
    btVector3 lo, hi;
    b.compound->getAabb(btTransform::getIdentity(), lo, hi);
    const btVector3 size = hi - lo;
    const float thickness = std::min({size.x(), size.y(), size.z()});
    // A shape 2 m thick is swept once it moves over 1 m, with a sphere of radius 0.8 that fits
    // inside it.
    b.body->setCcdMotionThreshold(0.5f * thickness);
    b.body->setCcdSweptSphereRadius(0.4f * thickness);
    b.body->setWorldTransform(pose);
    b.body->setLinearVelocity(ToBullet(rb.velocity()));
    b.body->setAngularVelocity(ToBullet(rb.angularVelocity()));
    b.body->setSleepingThresholds(0.05f, 0.05f);
    world.addRigidBody(b.body.get());
    // addRigidBody gives the body the world's gravity, so a value set before it would be
    // overwritten.
    b.body->setGravity(ToBullet(Physics::gravity()));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.weight = rb.mass * Physics::gravity().magnitude();

    // The same walk and the same active test as SceneWheels, which keeps recorded inputs on the
    // right wheels.
    for (WheelCollider* w : rb.gameObject().GetComponentsInChildren<WheelCollider>()) {
      if (!w->isActiveAndEnabled()) continue;
      const Transform& wt = w->transform();
      const Quaternion turn = (inverse * wt.rotation()).normalized();
      const float scale = std::fabs(wt.lossyScale().y);
      Wheel& d = b.wheels.emplace_back();
      d.top = ToBullet(inverse * (wt.TransformPoint(w->center) - t.position()) - com);
      d.up = ToBullet(turn * Vector3::up());
      d.turn = turn;
      d.forward = ToBullet(turn * (Quaternion::AngleAxis(w->steerAngle, Vector3::up()) * Vector3::forward()));
      d.layerMask = PhysicsWorld::Get().CollisionMaskOf(w->gameObject().layer());
      d.radius = w->radius * scale;
      d.travel = w->suspensionDistance * scale;
      // A target of 0.5 on 0.3 m of travel rests at 0.15 m.
      d.rest = std::clamp(w->suspensionSpring.targetPosition, 0.0f, 1.0f) * d.travel;
      d.spring = w->suspensionSpring.spring;
      d.damper = w->suspensionSpring.damper;
      // A solid disc, half m r squared: 20 kg at 0.35 m gives 1.225. The floor is there because
      // spin changes divide by it.
      d.inertia = std::max(0.5f * w->mass * d.radius * d.radius, 1e-3f);
      d.forceApp = w->forceAppPointDistance * scale;
      d.damping = w->wheelDampingRate;
      d.motor = w->motorTorque;
      d.brake = w->brakeTorque;
      d.forwardGrip = w->forwardFriction;
      d.sidewaysGrip = w->sidewaysFriction;
      // From turns per minute to radians per second, 60 becoming about 6.28, so a moving car
      // starts with rolling wheels.
      d.spin = w->rpm() * 2.0f * 3.14159265f / 60.0f;
    }
  }

  // The suspension and tyre work of our wheel collider, written plainly.
  void WorkOut(Body& b, Wheel& w, float h) {
    btRigidBody& rb = *b.body;
    // Cleared first so that a wheel in the air leaves no impulse from the substep before.
    w.impulse.setZero();
    const btTransform& pose = rb.getWorldTransform();
    const btVector3 top = pose * w.top;
    const btVector3 up = pose.getBasis() * w.up;
    float spin = w.spin + (w.motor - w.damping * w.spin) / w.inertia * h;
    const float brakeStep = w.brake / w.inertia * h;
    // Braking stops the wheel but never reverses it: with a brake step of 3, a spin of 2 becomes 0
    // and -5 becomes -2.
    spin = std::fabs(spin) <= brakeStep ? 0.0f : spin - std::copysign(brakeStep, spin);
    // Reaches the bottom of the tyre at full droop.
    GroundRay ray(top, top - up * (w.travel + w.radius), &rb, w.layerMask);
    WalkRay(broadphase, ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    if (!ray.hasHit()) {
      w.spin = spin;
      return;
    }
    ++b.grounded;
    const float distance = ray.m_closestHitFraction * (w.travel + w.radius);
    // With travel 0.3 and radius 0.35, a hit at fraction 0.8 is 0.52 m away and leaves 0.17 m of
    // suspension.
    const float travel = std::clamp(distance - w.radius, 0.0f, w.travel);
    const btVector3 contact = ray.m_hitPointWorld;
    // Despite its name, the call takes an offset from the centre of mass in world axes.
    const btVector3 velocity = rb.getVelocityInLocalPoint(contact - rb.getCenterOfMassPosition());
    const btVector3 n = ray.m_hitNormalWorld;
    // An equal part of the car's weight, so that at rest length the spring term is zero and the
    // wheels still carry the car.
    const float share = b.weight / static_cast<float>(b.wheels.size());
    // Positive while the wheel nears the ground. The floor of 0.2 limits the gain to five on steep
    // surfaces.
    const float closing = -velocity.dot(n) / std::max(up.dot(n), 0.2f);
    // Never negative, because the ground can push but not pull. A spring of 35000 squeezed 0.05 m
    // past rest adds 1750.
    const float load = std::max(0.0f, share + w.spring * (w.rest - travel) + w.damper * closing);
    btVector3 forward = pose.getBasis() * w.forward;
    forward = (forward - n * forward.dot(n)).normalized();
    const btVector3 side = n.cross(forward);
    const float vLong = velocity.dot(forward), vLat = velocity.dot(side);
    const float surface = spin * w.radius;
    // A tread at 10 over ground at 8 slips 0.2; a locked wheel at 10 slips -1.
    const float slipF = (surface - vLong) / std::max({std::fabs(vLong), std::fabs(surface), kSlipReferenceSpeed});
    const float slipS = std::atan2(vLat, std::max(std::fabs(vLong), kSlipReferenceSpeed));
    const btVector3 application = contact + up * w.forceApp;
    // Splits the body's resistance among the grounded wheels, so that together they don't correct
    // the same speed several times. At least 1, for the first substep after landing.
    const float wheels = static_cast<float>(std::max(b.groundedBefore, 1));
    const float longMass = 1.0f / (rb.computeImpulseDenominator(application, forward) * wheels);
    const float latMass = 1.0f / (rb.computeImpulseDenominator(application, side) * wheels);
    // The wheel's inertia as a mass at its tread: 1.225 at 0.35 m acts like 10 kg.
    const float wheelMass = w.inertia / (w.radius * w.radius);
    const float longLimit = w.forwardGrip.Evaluate(slipF) * load * h;
    const float latLimit = w.sidewaysGrip.Evaluate(slipS) * load * h;
    // The impulse that would bring tread and ground to one speed, held within grip. Masses of 250
    // and 10 combine to about 9.6, so 2 m/s apart asks for about 19.2.
    float jLong = std::clamp((surface - vLong) / (1 / longMass + 1 / wheelMass), -longLimit, longLimit);
    float jLat = std::clamp(-vLat * latMass, -latLimit, latLimit);
    // The floor avoids dividing by zero when the wheel carries no load.
    const float longPeak = std::max(w.forwardGrip.extremumValue * w.forwardGrip.stiffness * load * h, 1e-9f);
    const float latPeak = std::max(w.sidewaysGrip.extremumValue * w.sidewaysGrip.stiffness * load * h, 1e-9f);
    const float use = (jLong / longPeak) * (jLong / longPeak) + (jLat / latPeak) * (jLat / latPeak);
    // Both directions share one grip ellipse: 0.8 of each peak gives 1.28, and dividing by its
    // root leaves about 0.71 each.
    if (use > 1) {
      jLong /= std::sqrt(use);
      jLat /= std::sqrt(use);
    }
    w.impulse = up * (load * h) + forward * jLong + side * jLat;
    w.point = application;
    // The tyre's push works back on the wheel, so this uses the impulse after trimming.
    w.spin = spin - jLong * w.radius / w.inertia;
  }

  void Substep(float h) {
    for (Body& b : bodies) {
      btRigidBody& rb = *b.body;
      if (!rb.isActive()) continue;
      // A drag of 0.1 over 0.02 s keeps 0.998 of the speed; the floor stops a large drag from
      // reversing it.
      rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - h * b.drag));
      rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - h * b.angularDrag));
    }
    // Every wheel is worked out before any impulse is applied, so all of them see the same
    // velocities and their order doesn't matter.
    for (Body& b : bodies) {
      b.grounded = 0;
      for (Wheel& w : b.wheels) WorkOut(b, w, h);
      b.groundedBefore = b.grounded;
    }
    for (Body& b : bodies)
      for (Wheel& w : b.wheels)
        if (!w.impulse.isZero()) b.body->applyImpulse(w.impulse, w.point - b.body->getCenterOfMassPosition());
    // Zero maximum substeps makes Bullet take exactly one step of h, with no time carried over.
    world.stepSimulation(h, 0, h);
    // Moved after the solve to the body's new pose; Bullet sees their new overlaps in the next
    // substep.
    for (Body& b : bodies)
      for (auto& [object, offset] : b.triggers) object->setWorldTransform(b.body->getWorldTransform() * offset);
    touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      // Counts contact points, not pairs, including those less than 0.01 apart that don't quite
      // touch.
      for (int p = 0; p < manifold->getNumContacts(); ++p) touching += manifold->getContactPoint(p).getDistance() < 0.01f;
    }
  }
};

DirectBullet::DirectBullet() : world_(std::make_unique<World>()) {
  World& w = *world_;
  for (int layer = 0; layer < 32; ++layer) w.rules.collisionMask[layer] = PhysicsWorld::Get().CollisionMaskOf(layer);
  // Must be in place before the first object is added, since pairs form on adding.
  w.world.getPairCache()->setOverlapFilterCallback(&w.filter);
  w.world.setForceUpdateAllAabbs(false);
  w.broadphase.setVelocityPrediction(PhysicsWorld::kBroadphaseLookAhead);
  w.world.setGravity(ToBullet(Physics::gravity()));
  // Every overlapping contact is pushed apart by split impulse, which adds no speed to the bodies.
  w.world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  // Each island is solved by itself instead of being gathered into larger batches.
  w.world.getSolverInfo().m_minimumSolverBatchSize = 1;
  for (GameObject* o : Runtime::Get().objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) w.AddBody(*rb);
    for (Collider* c : o->GetComponents<Collider>()) {
      // Colliders attached to a body were left to AddBody; adding them here would file them twice.
      if (!c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
      if (btCollisionShape* shape = w.ShapeOf(*c))
        w.AddObject(shape, Pose(c->transform().TransformPoint(c->center()), c->transform().rotation()), c->isTrigger(),
                    nullptr, o->layer());
    }
  }
}

// Lists wheels in the order the constructor stores them, so entry i here is input i there,
// provided the scene has the same objects.
std::vector<WheelCollider*> DirectBullet::SceneWheels() {
  std::vector<WheelCollider*> wheels;
  for (GameObject* o : Runtime::Get().objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled())
      for (WheelCollider* w : o->GetComponentsInChildren<WheelCollider>())
        if (w->isActiveAndEnabled()) wheels.push_back(w);
  }
  return wheels;
}

void DirectBullet::SetWheelInputs(std::span<const WheelInput> inputs) {
  size_t i = 0;
  for (Body& b : world_->bodies)
    for (Wheel& w : b.wheels) {
      // A short list leaves the remaining wheels with their earlier inputs.
      if (i >= inputs.size()) return;
      const WheelInput& in = inputs[i++];
      w.motor = in.motorTorque;
      w.brake = in.brakeTorque;
      // Steering turns about the wheel's own up axis first, then into the body's frame.
      w.forward = ToBullet(w.turn * (Quaternion::AngleAxis(in.steerAngle, Vector3::up()) * Vector3::forward()));
    }
}

// The objects and bodies are destroyed before the Bullet world that points to them, so they are
// taken out of it first.
DirectBullet::~DirectBullet() {
  for (auto& o : world_->objects) world_->world.removeCollisionObject(o.get());
  for (Body& b : world_->bodies) world_->world.removeRigidBody(b.body.get());
}

void DirectBullet::Step() {
  const float h = kStep / static_cast<float>(Physics::kSubsteps);
  // Inputs stay fixed through all the substeps of one step.
  for (int i = 0; i < Physics::kSubsteps; ++i) world_->Substep(h);
}

// The count from the last substep only, and 0 before the first step.
int DirectBullet::touching() const { return world_->touching; }
