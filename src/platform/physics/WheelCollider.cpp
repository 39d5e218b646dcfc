#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
// Below this speed (m/s) slips are measured against it, so a car at rest
// does not read large slips from tiny jitters.
constexpr float kSlipReferenceSpeed = 1.0f;
// The damper's compression speed is held within this (m/s), as a real
// damper's valves blow off: a kerb, a box edge or a landing gives a firm push,
// never an unbounded one.
constexpr float kMaxCompressionSpeed = 4.0f;
// A hit normal tilted further than this from the suspension's axis (its cosine)
// comes from an edge, a seam or a steep face: the tyre then works in the plane
// across the suspension instead, so it never pushes the car up or down.
constexpr float kMinNormalUp = 0.75f;

}  // namespace

void WheelCollider::OnEnable() { PhysicsWorld::Get().AddWheel(*this); }

void WheelCollider::OnDisable() {
  PhysicsWorld::Get().RemoveWheel(*this);
  grounded_ = false;
  hit_ = {};
}

float WheelCollider::rpm() const { return angularVelocity_ * 60.0f / (2.0f * Mathf::PI); }

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
  hit = grounded_ ? hit_ : WheelHit{};
  return grounded_;
}

Rigidbody* WheelCollider::attachedRigidbody() const { return body_.get(); }

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
  const Transform& t = transform();
  const Quaternion r = t.rotation();
  const float travel = grounded_ ? travel_ : suspensionDistance;
  position = t.TransformPoint(center) - r * Vector3::up() * (travel * scale_);
  rotation = r * Quaternion::AngleAxis(steerAngle, Vector3::up()) * Quaternion::AngleAxis(spinDegrees_, Vector3::right());
}

void WheelCollider::PrepareStep() {
  Rigidbody* body = body_.get();
  if (!body || !body->isActiveAndEnabled()) {
    body = PhysicsWorld::NearestBody(transform());
    body_ = body;
  }
  if (!body) return;
  ++body->wheelCount_;
  const Transform& bt = body->transform();
  const Quaternion inverse = Quaternion::Inverse(bt.rotation());
  // In the frame of the body's centre of mass, which is how Bullet holds its pose.
  const Quaternion offset = (inverse * transform().rotation()).normalized();
  topInBody_ = inverse * (transform().TransformPoint(center) - bt.position()) - body->centerOfMass();
  upInBody_ = offset * Vector3::up();
  // Steering is set before the step and holds through its substeps.
  forwardInBody_ = offset * (Quaternion::AngleAxis(steerAngle, Vector3::up()) * Vector3::forward());
  scale_ = std::fabs(transform().lossyScale().y);
}

bool WheelCollider::AimRay() {
  pendingImpulse_ = {};
  pendingGround_ = nullptr;
  aimed_ = false;
  Rigidbody* body = body_.get();
  if (!body || !body->body_ || body->isKinematic()) {
    grounded_ = false;
    return false;
  }
  btRigidBody& rb = *body->body_;
  if (!rb.isActive()) {
    if (motorTorque == 0.0f) return false;  // a parked car sleeps; its wheels keep their last contact
    rb.activate(true);
  }
  // Where the suspension hangs, from the body's pose inside the step.
  const btTransform& pose = rb.getWorldTransform();
  rayTop_ = FromBullet(pose * ToBullet(topInBody_));
  rayUp_ = FromBullet(pose.getBasis() * ToBullet(upInBody_));
  aimed_ = true;
  return true;
}

void WheelCollider::Substep(float h) {
  if (!aimed_) return;
  Rigidbody* body = body_.get();
  btRigidBody& rb = *body->body_;
  PhysicsWorld& world = PhysicsWorld::Get();
  const btTransform& pose = rb.getWorldTransform();
  const Vector3 top = rayTop_;
  const Vector3 up = rayUp_;
  const float wheelRadius = radius * scale_;
  const float travelLimit = suspensionDistance * scale_;
  const float inertia = std::max(0.5f * mass * wheelRadius * wheelRadius, 1e-3f);

  // Spin from the engine, the brake and bearing damping, before the tyre acts.
  float spin = angularVelocity_ + (motorTorque - wheelDampingRate * angularVelocity_) / inertia * h;
  const float brakeStep = std::max(brakeTorque, 0.0f) / inertia * h;
  spin = std::fabs(spin) <= brakeStep ? 0.0f : spin - std::copysign(brakeStep, spin);

  QueryFilter filter;
  filter.layerMask = static_cast<int>(world.CollisionMaskOf(gameObject().layer()));
  filter.triggers = QueryTriggers::Ignore;
  filter.ignoreBody = body;
  const bool wasGrounded = grounded_;
  const float lastTravel = travel_ * scale_;
  RaycastHit ground;
  grounded_ = world.CastWheelRay(*body, top, -up, travelLimit + wheelRadius, filter, ground);
  if (!grounded_) {
    hit_ = {};
    travel_ = suspensionDistance;
    angularVelocity_ = spin;
    spinDegrees_ = std::fmod(spinDegrees_ + spin * h * Mathf::Rad2Deg, 360.0f);
    return;
  }
  ++body->groundedWheelsCounting_;

  const float travel = Mathf::Clamp(ground.distance - wheelRadius, 0.0f, travelLimit);
  travel_ = scale_ > 0.0f ? travel / scale_ : 0.0f;
  Rigidbody* groundBody = ground.collider->attachedRigidbody();
  const bool groundMoves = groundBody && groundBody->body_ && !groundBody->isKinematic();
  const Vector3 contact = ground.point;
  Vector3 velocity = FromBullet(rb.getVelocityInLocalPoint(ToBullet(contact) - rb.getCenterOfMassPosition()));
  if (groundBody) velocity -= groundBody->GetPointVelocity(contact);

  // Suspension: the spring carries the wheel's share of the car's weight at its
  // rest point, so the car settles there; the damper works on the compression speed.
  const float weightShare = body->useGravity ? body->mass * world.gravity().magnitude() / std::max(body->wheelCount_, 1) : 0.0f;
  const float rest = Mathf::Clamp01(suspensionSpring.targetPosition) * travelLimit;
  // How fast the suspension closes along its own axis: from the travel's change
  // since the last substep, so a pitched car at speed does not read its forward
  // motion as bumps, and a seam's odd normal means nothing to it. On the first
  // contact after a flight it is the closing speed along the axis.
  const float closing = wasGrounded ? (lastTravel - travel) / h : -Vector3::Dot(velocity, up);
  const float compressionSpeed = Mathf::Clamp(closing, -kMaxCompressionSpeed, kMaxCompressionSpeed);
  const float load = std::max(0.0f, weightShare + suspensionSpring.spring * (rest - travel) +
                                        suspensionSpring.damper * compressionSpeed);

  // Tyre directions on the ground (or across the suspension, on an edge).
  const Vector3 n = Vector3::Dot(up, ground.normal) >= kMinNormalUp ? ground.normal : up;
  const Vector3 steered = FromBullet(pose.getBasis() * ToBullet(forwardInBody_));
  const Vector3 forward = Vector3::ProjectOnPlane(steered, n).normalized();
  const Vector3 sideways = Vector3::Cross(n, forward);

  const float vLong = Vector3::Dot(velocity, forward);
  const float vLat = Vector3::Dot(velocity, sideways);
  const float surface = spin * wheelRadius;
  auto slipOf = [](float surface, float vLong) {
    return (surface - vLong) / std::max({std::fabs(vLong), std::fabs(surface), kSlipReferenceSpeed});
  };
  // The slip the tyre has to hold against: this substep's drive or brake included.
  const float forwardSlip = slipOf(surface, vLong);
  const float sidewaysSlip = std::atan2(vLat, std::max(std::fabs(vLong), kSlipReferenceSpeed));

  // Impulses that would stop the sliding this substep, shared between the
  // grounded wheels; the tyre can give at most what its grip allows.
  const Vector3 application = contact + up * (forceAppPointDistance * scale_);
  const float share = static_cast<float>(std::max(body->groundedWheels_, 1));
  const float longMass = 1.0f / (rb.computeImpulseDenominator(ToBullet(application), ToBullet(forward)) * share);
  const float latMass = 1.0f / (rb.computeImpulseDenominator(ToBullet(application), ToBullet(sideways)) * share);
  const float wheelMass = inertia / (wheelRadius * wheelRadius);
  const float longNeeded = (surface - vLong) / (1.0f / longMass + 1.0f / wheelMass);
  const float latNeeded = -vLat * latMass;

  const float longLimit = forwardFriction.Evaluate(forwardSlip) * load * h;
  const float latLimit = sidewaysFriction.Evaluate(sidewaysSlip) * load * h;
  float longImpulse = Mathf::Clamp(longNeeded, -longLimit, longLimit);
  float latImpulse = Mathf::Clamp(latNeeded, -latLimit, latLimit);
  // Combined grip: braking or driving hard leaves less for cornering.
  const float longPeak = std::max(forwardFriction.extremumValue * forwardFriction.stiffness * load * h, 1e-9f);
  const float latPeak = std::max(sidewaysFriction.extremumValue * sidewaysFriction.stiffness * load * h, 1e-9f);
  const float use = (longImpulse / longPeak) * (longImpulse / longPeak) + (latImpulse / latPeak) * (latImpulse / latPeak);
  if (use > 1.0f) {
    const float scale = 1.0f / std::sqrt(use);
    longImpulse *= scale;
    latImpulse *= scale;
  }

  // Applied by the world once every wheel has worked out its impulse, so
  // that no wheel sees another's push of this substep (left and right stay alike).
  pendingImpulse_ = up * (load * h) + forward * longImpulse + sideways * latImpulse;
  pendingPoint_ = application;
  pendingGround_ = groundMoves ? groundBody : nullptr;
  spin -= longImpulse * wheelRadius / inertia;
  // What still slides once the tyre has pushed: zero for a tyre within its grip.
  const float slidingSlip = slipOf(spin * wheelRadius, vLong + longImpulse / longMass);
  angularVelocity_ = spin;
  spinDegrees_ = std::fmod(spinDegrees_ + spin * h * Mathf::Rad2Deg, 360.0f);

  hit_.point = contact;
  hit_.normal = ground.normal;
  hit_.forwardDir = forward;
  hit_.sidewaysDir = sideways;
  hit_.force = load;
  hit_.forwardSlip = slidingSlip;
  hit_.sidewaysSlip = sidewaysSlip;
  hit_.collider = ground.collider;
}

void WheelCollider::ApplyImpulse() {
  Rigidbody* body = body_.get();
  if (!body || !body->body_ || pendingImpulse_ == Vector3{}) return;
  btRigidBody& rb = *body->body_;
  rb.applyImpulse(ToBullet(pendingImpulse_), ToBullet(pendingPoint_) - rb.getCenterOfMassPosition());
  if (Rigidbody* ground = pendingGround_.get(); ground && ground->body_) {
    btRigidBody& other = *ground->body_;
    other.applyImpulse(ToBullet(-pendingImpulse_), ToBullet(pendingPoint_) - other.getCenterOfMassPosition());
    other.activate(true);
  }
}
