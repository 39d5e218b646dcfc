// A body that moves under forces, gravity and contacts. Its shape is the
// compound of the non-trigger colliders on its object and descendants (those
// without a nearer body of their own). Its pose is written to the Transform
// after every game step; a script that moves the Transform teleports the body
// (keeping its velocity), and a kinematic body follows its Transform, pushing
// what it meets. Bodies may fall asleep at rest; any change made through this
// interface, and any contact with a moving body, wakes them, and a sleeping
// body still reports its contacts and triggers every step.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/ForceMode.h"
#include "platform/physics/RigidbodyConstraints.h"

class btRigidBody;
class btCollisionShape;
class Collider;

struct RigidbodyDef {
  float mass = 1.0f;
  float drag = 0.0f;
  float angularDrag = 0.05f;
  bool useGravity = true;
  bool isKinematic = false;
  RigidbodyConstraints constraints = None;
  float maxAngularVelocity = 7.0f;
};

class Rigidbody final : public Component {
 public:
  explicit Rigidbody(RigidbodyDef def = {});
  ~Rigidbody() override;

  /// Kilograms; read at every game step.
  float mass;
  /// Linear and angular damping rates, per second: speed decays as
  /// e^(−drag × t), so a drag of 1 halves it in about 0.7 s.
  float drag;
  float angularDrag;
  bool useGravity;
  /// Frozen world axes; velocities along them are zeroed every step.
  RigidbodyConstraints constraints;
  /// Radians per second; faster spin is clamped.
  float maxAngularVelocity;

  bool isKinematic() const { return isKinematic_; }
  /// A kinematic body ignores forces and follows its Transform.
  void SetIsKinematic(bool kinematic);

  /// World-space velocity of the centre of mass, metres per second.
  Vector3 velocity() const;
  void SetVelocity(Vector3 v);
  /// World-space spin, radians per second.
  Vector3 angularVelocity() const;
  void SetAngularVelocity(Vector3 w);
  /// Velocity of the body at a world point.
  Vector3 GetPointVelocity(Vector3 worldPoint) const;

  /// Centre of mass in the object's local space (unscaled). Unless set, it is
  /// the volume-weighted centre of the body's colliders.
  Vector3 centerOfMass() const;
  void SetCenterOfMass(Vector3 local);
  void ResetCenterOfMass();
  Vector3 worldCenterOfMass() const;

  void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
  void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
  /// A push away from `center`, as if it sat `upwardsModifier` metres lower
  /// (so the body is also thrown up), fading linearly to nothing at `radius`
  /// (0: no fading). Bodies farther than `radius` from it are not pushed.
  void AddExplosionForce(float force, Vector3 center, float radius, float upwardsModifier = 0.0f,
                         ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class WheelCollider;
  friend class Collider;

  /// Pending forces and torques (mode Force or Acceleration, as accelerations
  /// and forces) act over every substep of the next game step.
  void ApplyPendingForces(float dt);
  void ClearPendingForces();
  bool ready() const { return body_ != nullptr; }

  bool isKinematic_;
  Vector3 pendingForce_, pendingTorque_;            // newtons, newton-metres
  Vector3 pendingAcceleration_, pendingAngularAcceleration_;
  Vector3 centerOfMass_;
  bool centerOfMassSet_ = false;

  // Kept by PhysicsWorld.
  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCollisionShape> shape_;  // compound of the colliders or an empty shape; none when one collider's shape serves
  std::vector<Collider*> colliders_;         // all colliders attached, triggers included
  std::vector<Collider*> compoundChildren_;  // by child index of the compound shape
  unsigned layerBits_ = 0;                   // layers of the compound's children
  float appliedMass_ = -1.0f;
  bool appliedUseGravity_ = true;
  Vector3 syncedPosition_;  // object pose last written to or read from the Transform
  Quaternion syncedRotation_;
  Vector3 velocityBeforeSubstep_;
  Vector3 kinematicFromPosition_, kinematicToPosition_;
  Quaternion kinematicFromRotation_, kinematicToRotation_;
  Vector3 unitInertia_;  // inertia of the shape at a mass of 1 kg
  int wheelCount_ = 0;   // enabled wheels pushing this body
  int groundedWheels_ = 0, groundedWheelsCounting_ = 0;
  // This substep's suspension rays of its wheels: the box that holds them all,
  // and the broadphase objects in that box (a range of PhysicsWorld's list).
  bool wheelRaysAimed_ = false;
  Vector3 wheelRaysMin_, wheelRaysMax_;
  size_t groundCandidatesBegin_ = 0, groundCandidatesEnd_ = 0;
  std::uint32_t id_ = 0;
  bool shapeDirty_ = true;
};
