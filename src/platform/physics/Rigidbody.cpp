/*
 * Turns calls from game code into changes on the Bullet body that PhysicsWorld keeps for this
 * component. Impulses and velocity changes reach Bullet at once, while forces and accelerations
 * add up in pending vectors that ApplyPendingForces feeds in slice by slice until
 * ClearPendingForces empties them. Without a Bullet body, velocities read as zero and pushes are
 * dropped; a kinematic body drops them too.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

Rigidbody::Rigidbody(RigidbodyDef def)
    : mass(def.mass),
      drag(def.drag),
      angularDrag(def.angularDrag),
      useGravity(def.useGravity),
      constraints(def.constraints),
      maxAngularVelocity(def.maxAngularVelocity),
      isKinematic_(def.isKinematic) {}

// Defaulted here because the header only forward-declares the Bullet types that the unique_ptr
// members must delete.
Rigidbody::~Rigidbody() = default;

void Rigidbody::OnEnable() { PhysicsWorld::Get().AddBody(*this); }
void Rigidbody::OnDisable() { PhysicsWorld::Get().RemoveBody(*this); }
void Rigidbody::OnDestroy() { PhysicsWorld::Get().RemoveBody(*this); }

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  // Stored before the refresh, which receives nothing but the body and so has to find the new
  // value in it.
  isKinematic_ = kinematic;
  PhysicsWorld::Get().RefreshBody(*this);
}

Vector3 Rigidbody::velocity() const { return ready() ? FromBullet(body_->getLinearVelocity()) : Vector3{}; }

void Rigidbody::SetVelocity(Vector3 v) {
  if (!ready() || isKinematic_) return;
  // The linear factor scales each world axis, so an axis whose factor is 0 gains no speed.
  body_->setLinearVelocity(ToBullet(v) * body_->getLinearFactor());
  // Setting zero leaves a sleeping body asleep.
  if (v != Vector3{}) body_->activate(true);
}

Vector3 Rigidbody::angularVelocity() const { return ready() ? FromBullet(body_->getAngularVelocity()) : Vector3{}; }

void Rigidbody::SetAngularVelocity(Vector3 w) {
  if (!ready() || isKinematic_) return;
  body_->setAngularVelocity(ToBullet(w) * body_->getAngularFactor());
  if (w != Vector3{}) body_->activate(true);
}

Vector3 Rigidbody::GetPointVelocity(Vector3 worldPoint) const {
  if (!ready()) return {};
  // Bullet takes the point as an offset from the centre of mass, in world axes. At 2 rad/s about
  // y, a point 3 m along x gains 6 m/s along -z.
  return FromBullet(body_->getVelocityInLocalPoint(ToBullet(worldPoint) - body_->getCenterOfMassPosition()));
}

Vector3 Rigidbody::centerOfMass() const { return centerOfMass_; }

void Rigidbody::SetCenterOfMass(Vector3 local) {
  // A first call goes through even with an equal value, since it fixes a centre that was automatic
  // until then.
  if (centerOfMassSet_ && local == centerOfMass_) return;
  centerOfMass_ = local;
  centerOfMassSet_ = true;
  PhysicsWorld::Get().RefreshBody(*this);
}

void Rigidbody::ResetCenterOfMass() {
  if (!centerOfMassSet_) return;
  centerOfMassSet_ = false;
  PhysicsWorld::Get().RefreshBody(*this);
}

Vector3 Rigidbody::worldCenterOfMass() const {
  return ready() ? FromBullet(body_->getCenterOfMassPosition()) : transform().TransformPoint(centerOfMass_);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
  if (!ready() || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingForce_ += force; break;
    case ForceMode::Acceleration: pendingAcceleration_ += force; break;
    case ForceMode::Impulse: body_->applyCentralImpulse(ToBullet(force)); break;
    case ForceMode::VelocityChange:
      // Bypasses mass, unlike the impulse case, which Bullet divides by it.
      body_->setLinearVelocity(body_->getLinearVelocity() + ToBullet(force) * body_->getLinearFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) { AddForce(transform().rotation() * force, mode); }

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
  if (!ready() || isKinematic_) return;
  switch (mode) {
    case ForceMode::Force: pendingTorque_ += torque; break;
    case ForceMode::Acceleration: pendingAngularAcceleration_ += torque; break;
    case ForceMode::Impulse: body_->applyTorqueImpulse(ToBullet(torque)); break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + ToBullet(torque) * body_->getAngularFactor());
      break;
  }
  body_->activate(true);
}

void Rigidbody::AddRelativeTorque(Vector3 torque, ForceMode mode) { AddTorque(transform().rotation() * torque, mode); }

// The push is split into a central part and a torque about the centre of mass. The mass-free modes
// multiply the torque by mass because AddTorque's Force and Impulse modes divide by inertia: 2 m/s
// at a 0.5 m arm on 1000 kg becomes an angular impulse of 1000.
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
  if (!ready() || isKinematic_) return;
  const Vector3 arm = worldPoint - FromBullet(body_->getCenterOfMassPosition());
  const Vector3 torque = Vector3::Cross(arm, force);
  AddForce(force, mode);
  if (mode == ForceMode::Force || mode == ForceMode::Impulse) {
    AddTorque(torque, mode);
  } else {
    // Mass-free modes: the change is the one a unit mass at the point would get.
    AddTorque(torque * mass, mode == ForceMode::Acceleration ? ForceMode::Force : ForceMode::Impulse);
  }
}

void Rigidbody::AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier, ForceMode mode) {
  if (!ready() || isKinematic_) return;
  // The push acts on the point of the body's bounds nearest the explosion.
  btVector3 lo, hi;
  body_->getAabb(lo, hi);
  // Clamps the centre into the bounds; a centre inside them is its own nearest point, at distance
  // 0 and full strength.
  const Vector3 nearest = Vector3::Max(FromBullet(lo), Vector3::Min(FromBullet(hi), center));
  const float distance = Vector3::Distance(nearest, center);
  if (radius > 0.0f && distance > radius) return;
  // Lowering the source tilts only the direction; range and fading still use the real centre.
  const Vector3 source = center - Vector3::up() * upwardsModifier;
  Vector3 direction = (nearest - source).normalized();
  if (direction == Vector3{}) direction = Vector3::up();
  // With force 100 and radius 10, a distance of 4 gives 60.
  const float strength = radius > 0.0f ? force * (1.0f - distance / radius) : force;
  AddForceAtPosition(direction * strength, nearest, mode);
}

bool Rigidbody::IsSleeping() const { return ready() && !isKinematic_ && !body_->isActive(); }

void Rigidbody::Sleep() {
  if (!ready() || isKinematic_) return;
  // Velocities are cleared first so that the old motion does not resume on waking.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (ready() && !isKinematic_) body_->activate(true);
}

// Needs an existing Bullet body. It leaves the pending vectors alone, so each substep gets the
// same push: 10 N over 0.005 s adds 0.05 N·s per call.
void Rigidbody::ApplyPendingForces(float dt) {
  btRigidBody& rb = *body_;
  if (pendingForce_ != Vector3{}) rb.applyCentralImpulse(ToBullet(pendingForce_ * dt));
  if (pendingAcceleration_ != Vector3{})
    rb.setLinearVelocity(rb.getLinearVelocity() + ToBullet(pendingAcceleration_ * dt) * rb.getLinearFactor());
  if (pendingTorque_ != Vector3{}) rb.applyTorqueImpulse(ToBullet(pendingTorque_ * dt));
  if (pendingAngularAcceleration_ != Vector3{})
    rb.setAngularVelocity(rb.getAngularVelocity() + ToBullet(pendingAngularAcceleration_ * dt) * rb.getAngularFactor());
}

void Rigidbody::ClearPendingForces() {
  pendingForce_ = pendingTorque_ = pendingAcceleration_ = pendingAngularAcceleration_ = Vector3{};
}
