/*
 * Builds a separate Bullet world from the running scene, then advances it without going back to
 * that scene. Construction walks the runtime's objects once: a rigid body gathers the colliders
 * attached to it, and colliders with no body become fixed objects. A substep then damps
 * velocities, works out the wheel impulses, applies them, steps Bullet, carries the triggers along
 * and recounts contacts. World owns the shapes, mesh data and objects that Bullet holds only by
 * raw pointer, so they must live as long as the Bullet world uses them.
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
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/WheelCollider.h"

namespace {

constexpr float kStep = 0.02f;
constexpr float kSlipReferenceSpeed = 1.0f;

// Lengths are already scaled to world size and spin is in radians per second. WorkOut fills
// impulse and point, which Substep applies afterwards.
struct Wheel {
  btVector3 top, up, forward;   // in the body's centre-of-mass frame
  float radius, travel, rest, spring, damper, inertia, forceApp, damping, motor, brake;
  WheelFrictionCurve forwardGrip, sidewaysGrip;
  float spin = 0;
  btVector3 impulse{0, 0, 0}, point{0, 0, 0};
};

// The compound is declared before the body that points to it, so it is destroyed after it.
struct Body {
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> body;
  float drag, angularDrag, weight;
  std::vector<Wheel> wheels;
  std::vector<std::pair<btCollisionObject*, btTransform>> triggers;  // riding on the body, with their offsets
  int grounded = 0, groundedBefore = 0;  // wheels on the ground this substep and the one before
};

// The closest solid hit that is not the wheel's own body: the query a wheel makes.
class GroundRay final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  GroundRay(const btVector3& from, const btVector3& to, const btCollisionObject* self)
      : ClosestRayResultCallback(from, to), self_(self) {}
  // Replaces the base class's group and mask test: a wheel ignores its own body and anything
  // without contact response, which is how triggers are marked here.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
    return o != self_ && !(o->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE);
  }

 private:
  const btCollisionObject* self_;
};

btTransform Pose(Vector3 position, Quaternion rotation) { return ToBullet(position, rotation); }

}  // namespace

struct DirectBullet::World {
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btTriangleIndexVertexArray>> meshes;
  // Bullet reads these buffers in place. Growing the outer vector moves the inner vectors but
  // keeps their heap storage, so earlier meshes stay valid; an inner vector must not be resized
  // once its mesh is made.
  std::vector<std::vector<float>> meshVertices;
  std::vector<std::vector<int>> meshTriangles;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
  std::vector<Body> bodies;
  int touching = 0;

  // Bakes the world scale into the shape and keeps ownership in shapes. Callers must skip a null
  // result, which means an unsupported collider type.
  btCollisionShape* ShapeOf(const Collider& c) {
    const Vector3 scale = c.transform().lossyScale();
    if (auto* box = dynamic_cast<const BoxCollider*>(&c)) {
      const Vector3 h = Vector3::Scale(box->size(), scale) * 0.5f;
      shapes.push_back(std::make_unique<btBoxShape>(btVector3(std::fabs(h.x), std::fabs(h.y), std::fabs(h.z))));
    } else if (auto* sphere = dynamic_cast<const SphereCollider*>(&c)) {
      // A sphere can't be stretched, so the largest axis counts: scale (1, -3, 2) turns radius 0.5
      // into 1.5.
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
      shapes.push_back(std::make_unique<btBvhTriangleMeshShape>(meshes.back().get(), true));
    } else {
      return nullptr;  // not in the scenes measured
    }
    return shapes.back().get();
  }

  btCollisionObject* AddObject(btCollisionShape* shape, const btTransform& pose, bool trigger, bool moving) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(shape);
    o->setWorldTransform(pose);
    int flags = trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0;
    flags |= moving ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    o->setCollisionFlags(flags);
    // Keeps Bullet from putting the object to sleep, as its pose is set by hand every substep.
    if (moving) o->setActivationState(DISABLE_DEACTIVATION);
    world.addCollisionObject(o.get());
    objects.push_back(std::move(o));
    return objects.back().get();
  }

  void AddBody(const Rigidbody& rb) {
    Body& b = bodies.emplace_back();
    const Transform& t = rb.transform();
    const Quaternion inverse = Quaternion::Inverse(t.rotation());
    const Vector3 com = rb.centerOfMass();
    // Bullet places a body's origin at its centre of mass, so the pose is shifted by com and every
    // child offset has com taken away. With com at y -0.3, a collider at y 0.5 sits at local y
    // 0.8.
    const btTransform pose = Pose(t.position() + t.rotation() * com, t.rotation());
    b.compound = std::make_unique<btCompoundShape>(false);
    for (Collider* c : rb.gameObject().GetComponentsInChildren<Collider>()) {
      // A child collider may belong to another rigid body nested below this one, and must not be
      // added twice.
      if (!c->isActiveAndEnabled() || c->attachedRigidbody() != &rb) continue;
      btCollisionShape* shape = ShapeOf(*c);
      if (!shape) continue;
      const Vector3 offset = inverse * (c->transform().TransformPoint(c->center()) - t.position());
      const btTransform local = Pose(offset - com, (inverse * c->transform().rotation()).normalized());
      // Triggers become objects of their own, outside the compound, so they neither collide nor
      // add to the inertia.
      if (c->isTrigger())
        b.triggers.push_back({AddObject(shape, pose * local, true, true), local});
      else
        b.compound->addChildShape(local, shape);
    }
    btVector3 inertia;
    // Needs every child shape in place first, since the compound derives the inertia from its
    // bounds.
    b.compound->calculateLocalInertia(rb.mass, inertia);
    b.body = std::make_unique<btRigidBody>(rb.mass, nullptr, b.compound.get(), inertia);
    b.body->setWorldTransform(pose);
    b.body->setLinearVelocity(ToBullet(rb.velocity()));
    b.body->setAngularVelocity(ToBullet(rb.angularVelocity()));
    b.body->setSleepingThresholds(0.05f, 0.05f);
    world.addRigidBody(b.body.get());
    b.body->setGravity(ToBullet(Physics::gravity()));
    b.drag = rb.drag;
    b.angularDrag = rb.angularDrag;
    b.weight = rb.mass * Physics::gravity().magnitude();

    for (WheelCollider* w : rb.gameObject().GetComponentsInChildren<WheelCollider>()) {
      if (!w->isActiveAndEnabled()) continue;
      const Transform& wt = w->transform();
      const Quaternion turn = (inverse * wt.rotation()).normalized();
      const float scale = std::fabs(wt.lossyScale().y);
      Wheel& d = b.wheels.emplace_back();
      d.top = ToBullet(inverse * (wt.TransformPoint(w->center) - t.position()) - com);
      d.up = ToBullet(turn * Vector3::up());
      d.forward = ToBullet(turn * (Quaternion::AngleAxis(w->steerAngle, Vector3::up()) * Vector3::forward()));
      d.radius = w->radius * scale;
      d.travel = w->suspensionDistance * scale;
      // Both rest and travel run downwards from the top of the suspension: a target of 0.5 over
      // 0.2 m rests at 0.1 m.
      d.rest = std::clamp(w->suspensionSpring.targetPosition, 0.0f, 1.0f) * d.travel;
      d.spring = w->suspensionSpring.spring;
      d.damper = w->suspensionSpring.damper;
      // Inertia of a solid disc: 20 kg at 0.35 m gives 1.225. The floor keeps later divisions away
      // from zero.
      d.inertia = std::max(0.5f * w->mass * d.radius * d.radius, 1e-3f);
      d.forceApp = w->forceAppPointDistance * scale;
      d.damping = w->wheelDampingRate;
      d.motor = w->motorTorque;
      d.brake = w->brakeTorque;
      d.forwardGrip = w->forwardFriction;
      d.sidewaysGrip = w->sidewaysFriction;
      // Converts revolutions per minute to radians per second: 300 becomes about 31.4.
      d.spin = w->rpm() * 2.0f * 3.14159265f / 60.0f;
    }
  }

  // The suspension and tyre work of our wheel collider, written plainly.
  void WorkOut(Body& b, Wheel& w, float h) {
    btRigidBody& rb = *b.body;
    w.impulse.setZero();
    const btTransform& pose = rb.getWorldTransform();
    const btVector3 top = pose * w.top;
    const btVector3 up = pose.getBasis() * w.up;
    float spin = w.spin + (w.motor - w.damping * w.spin) / w.inertia * h;
    const float brakeStep = w.brake / w.inertia * h;
    // Brakes can stop the wheel but not reverse it: with a step of 3, a spin of 2 becomes 0 and
    // -10 becomes -7.
    spin = std::fabs(spin) <= brakeStep ? 0.0f : spin - std::copysign(brakeStep, spin);
    GroundRay ray(top, top - up * (w.travel + w.radius), &rb);
    world.rayTest(ray.m_rayFromWorld, ray.m_rayToWorld, ray);
    // In the air the wheel keeps its new spin, and the impulse cleared above stays zero, so
    // Substep applies nothing.
    if (!ray.hasHit()) {
      w.spin = spin;
      return;
    }
    ++b.grounded;
    const float distance = ray.m_closestHitFraction * (w.travel + w.radius);
    // With travel 0.2 and radius 0.3, a hit at fraction 0.8 is 0.4 m away, which leaves the
    // suspension extended by 0.1 m.
    const float travel = std::clamp(distance - w.radius, 0.0f, w.travel);
    const btVector3 contact = ray.m_hitPointWorld;
    const btVector3 velocity = rb.getVelocityInLocalPoint(contact - rb.getCenterOfMassPosition());
    const btVector3 n = ray.m_hitNormalWorld;
    // An even share of the car's weight is the base load, so the spring term only has to answer
    // for departures from the rest position.
    const float share = b.weight / static_cast<float>(b.wheels.size());
    // Speed into the ground is turned into speed along the suspension. The 0.2 floor limits the
    // magnification to five on steep surfaces.
    const float closing = -velocity.dot(n) / std::max(up.dot(n), 0.2f);
    // Never negative, because the ground can't pull. A spring of 35000 compressed 0.05 m past rest
    // adds 1750 N.
    const float load = std::max(0.0f, share + w.spring * (w.rest - travel) + w.damper * closing);
    btVector3 forward = pose.getBasis() * w.forward;
    forward = (forward - n * forward.dot(n)).normalized();
    const btVector3 side = n.cross(forward);
    const float vLong = velocity.dot(forward), vLat = velocity.dot(side);
    const float surface = spin * w.radius;
    // The floor of 1 m/s avoids dividing by zero at a standstill: surface speed 0.5 against 0
    // gives slip 0.5, while 11 against 10 gives about 0.09.
    const float slipF = (surface - vLong) / std::max({std::fabs(vLong), std::fabs(surface), kSlipReferenceSpeed});
    const float slipS = std::atan2(vLat, std::max(std::fabs(vLong), kSlipReferenceSpeed));
    const btVector3 application = contact + up * w.forceApp;
    // This substep's count isn't complete until all wheels are done, so the previous one is used,
    // with at least 1 for a car that has just landed.
    const float wheels = static_cast<float>(std::max(b.groundedBefore, 1));
    // Splits the body's effective mass between the grounded wheels; otherwise each would cancel
    // the whole slip and together they would overshoot.
    const float longMass = 1.0f / (rb.computeImpulseDenominator(application, forward) * wheels);
    const float latMass = 1.0f / (rb.computeImpulseDenominator(application, side) * wheels);
    const float wheelMass = w.inertia / (w.radius * w.radius);
    const float longLimit = w.forwardGrip.Evaluate(slipF) * load * h;
    const float latLimit = w.sidewaysGrip.Evaluate(slipS) * load * h;
    // The impulse that would bring tyre surface and ground to the same speed, given that both body
    // and wheel yield to it, held within the available grip.
    float jLong = std::clamp((surface - vLong) / (1 / longMass + 1 / wheelMass), -longLimit, longLimit);
    float jLat = std::clamp(-vLat * latMass, -latLimit, latLimit);
    const float longPeak = std::max(w.forwardGrip.extremumValue * w.forwardGrip.stiffness * load * h, 1e-9f);
    const float latPeak = std::max(w.sidewaysGrip.extremumValue * w.sidewaysGrip.stiffness * load * h, 1e-9f);
    // Both directions draw on one friction ellipse. With each at its peak, use is 2 and both are
    // scaled by about 0.71.
    const float use = (jLong / longPeak) * (jLong / longPeak) + (jLat / latPeak) * (jLat / latPeak);
    if (use > 1) {
      jLong /= std::sqrt(use);
      jLat /= std::sqrt(use);
    }
    w.impulse = up * (load * h) + forward * jLong + side * jLat;
    w.point = application;
    // The reaction to the forward impulse: driving the car slows the wheel, and braking it spins
    // the wheel up.
    w.spin = spin - jLong * w.radius / w.inertia;
  }

  void Substep(float h) {
    for (Body& b : bodies) {
      btRigidBody& rb = *b.body;
      if (!rb.isActive()) continue;
      rb.setLinearVelocity(rb.getLinearVelocity() * std::max(0.0f, 1.0f - h * b.drag));
      rb.setAngularVelocity(rb.getAngularVelocity() * std::max(0.0f, 1.0f - h * b.angularDrag));
    }
    // Every wheel is worked out before any impulse is applied, so the result doesn't depend on the
    // order of the wheels.
    for (Body& b : bodies) {
      b.grounded = 0;
      for (Wheel& w : b.wheels) WorkOut(b, w, h);
      b.groundedBefore = b.grounded;
    }
    for (Body& b : bodies)
      for (Wheel& w : b.wheels)
        if (!w.impulse.isZero()) b.body->applyImpulse(w.impulse, w.point - b.body->getCenterOfMassPosition());
    // Zero maximum substeps makes Bullet take exactly one step of length h, without saving up time
    // or interpolating.
    world.stepSimulation(h, 0, h);
    // Comes after the step, when the bodies have their new poses, so the triggers don't lag
    // behind.
    for (Body& b : bodies)
      for (auto& [object, offset] : b.triggers) object->setWorldTransform(b.body->getWorldTransform() * offset);
    touching = 0;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m) {
      const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
      // Manifolds also keep points that are slightly apart. Gaps under 1 cm count as touching, and
      // overlaps have negative distance.
      for (int p = 0; p < manifold->getNumContacts(); ++p) touching += manifold->getContactPoint(p).getDistance() < 0.01f;
    }
  }
};

DirectBullet::DirectBullet() : world_(std::make_unique<World>()) {
  World& w = *world_;
  w.world.setGravity(ToBullet(Physics::gravity()));
  // Bullet uses split impulses for penetration beyond this threshold, so zero covers every overlap
  // and pushes bodies apart without adding to their velocity.
  w.world.getSolverInfo().m_splitImpulsePenetrationThreshold = 0.0f;
  for (GameObject* o : Runtime::Get().objects()) {
    if (!o->activeInHierarchy()) continue;
    if (auto* rb = o->GetComponent<Rigidbody>(); rb && rb->isActiveAndEnabled()) w.AddBody(*rb);
    for (Collider* c : o->GetComponents<Collider>()) {
      // Colliders attached to a body are left to AddBody; adding them here too would leave a fixed
      // copy in the car's place.
      if (!c->isActiveAndEnabled() || c->attachedRigidbody()) continue;
      if (btCollisionShape* shape = w.ShapeOf(*c))
        w.AddObject(shape, Pose(c->transform().TransformPoint(c->center()), c->transform().rotation()), c->isTrigger(),
                    false);
    }
  }
}

// World's objects and bodies are declared after the Bullet world and so destroyed before it. They
// are removed first, or its destructor would follow dangling pointers.
DirectBullet::~DirectBullet() {
  for (auto& o : world_->objects) world_->world.removeCollisionObject(o.get());
  for (Body& b : world_->bodies) world_->world.removeRigidBody(b.body.get());
}

void DirectBullet::Step() {
  // Divides the game step evenly: four substeps make h 0.005 s.
  const float h = kStep / static_cast<float>(Physics::kSubsteps);
  for (int i = 0; i < Physics::kSubsteps; ++i) world_->Substep(h);
}

// Zero before the first Step; each substep then replaces the count and doesn't add to it.
int DirectBullet::touching() const { return world_->touching; }
