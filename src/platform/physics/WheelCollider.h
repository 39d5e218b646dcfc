// A wheel of a car: a suspension ray, a spring and damper, and a tyre with
// slip-based grip, computed at every physics substep and pushing the nearest
// enabled Rigidbody on its object or an ancestor. The wheel hangs below its
// object's position (plus `center`) along the object's down axis.
//
// Suspension: the spring carries the wheel's share of the car's weight at its
// rest point (`targetPosition`), so a car settles there whatever its springs.
//
// Tyre model: the contact patch's sliding speed along and across the tyre is
// turned into slips; the friction curves give the grip at that slip, times
// the wheel's load (the suspension force), limited jointly as an ellipse. The
// tyre force is further limited to what stops the sliding within the substep,
// which keeps the model stable at any speed and stiffness. Handling balance
// is the car's set-up: grip front against rear (the curves' stiffness), the
// centre of mass, and how high tyre forces act (`forceAppPointDistance`:
// higher rolls the car less).
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"
#include "platform/physics/JointSpring.h"
#include "platform/physics/WheelFrictionCurve.h"
#include "platform/physics/WheelHit.h"

class Rigidbody;

class WheelCollider final : public Component {
 public:
  Vector3 center;
  float radius = 0.5f;
  /// Kilograms; with the radius it gives the wheel's spin inertia.
  float mass = 20.0f;
  /// Longest travel of the suspension, metres.
  float suspensionDistance = 0.3f;
  JointSpring suspensionSpring;
  /// Tyre forces act this far above the contact point (lower rolls the car more).
  float forceAppPointDistance = 0.0f;
  WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.0f};
  WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};
  /// Spin damping, newton-metres per radian per second.
  float wheelDampingRate = 0.25f;

  /// Newton-metres; positive drives the car forward.
  float motorTorque = 0.0f;
  /// Newton-metres, never negative in effect.
  float brakeTorque = 0.0f;
  /// Degrees about the object's up axis; positive steers right.
  float steerAngle = 0.0f;

  /// Revolutions per minute; positive rolling forward.
  float rpm() const;
  bool isGrounded() const { return grounded_; }
  /// The ground contact of the last substep; false (and an empty hit) in the air.
  bool GetGroundHit(WheelHit& hit) const;
  /// Where the wheel's visual should be: position on the suspension, rotation
  /// with steering and spin.
  void GetWorldPose(Vector3& position, Quaternion& rotation) const;
  /// The body this wheel pushes, or nullptr.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  /// Start of a game step: finds the body and the wheel's place on it.
  void PrepareStep();
  /// Start of a substep: where the suspension ray runs, from the body's pose
  /// inside the step. False when the wheel casts nothing this substep (no
  /// moving body, or a parked car asleep).
  bool AimRay();
  /// Where this substep's suspension ray ends, at its full length.
  Vector3 RayEnd() const { return rayTop_ + (-rayUp_) * (suspensionDistance * scale_ + radius * scale_); }
  /// One substep of `h` seconds, after AimRay: cast, load, tyre forces and spin.
  void Substep(float h);
  /// Pushes the body (and a moving ground) with the impulse worked out by Substep.
  void ApplyImpulse();

  Handle<Rigidbody> body_;
  // Suspension top and wheel axes in the body's centre-of-mass frame, for this step.
  Vector3 topInBody_, upInBody_, forwardInBody_;
  float scale_ = 1.0f;  // the object's vertical scale, applied to lengths
  float angularVelocity_ = 0.0f;  // radians per second about the axle
  float spinDegrees_ = 0.0f;
  float travel_ = 0.0f;  // metres below the suspension top to the wheel centre
  bool grounded_ = false;
  bool aimed_ = false;
  Vector3 rayTop_, rayUp_;  // this substep's suspension top and axis, world space
  WheelHit hit_;
  Vector3 pendingImpulse_, pendingPoint_;
  Handle<Rigidbody> pendingGround_;
};
