// What a collision event tells each side: the other collider and body, the
// contact points seen from this side, and how fast the two met.
#pragma once

#include <span>

#include "platform/core/Vector3.h"

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
  Vector3 point;
  /// Points from the other collider into this one (away from what was hit).
  Vector3 normal;
  Collider* thisCollider = nullptr;
  Collider* otherCollider = nullptr;
  /// Negative while the shapes overlap, in metres.
  float separation = 0.0f;
};

struct Collision {
  /// The other side's collider (of its first contact point).
  Collider* collider = nullptr;
  /// The other side's rigid body, or nullptr for a static collider.
  Rigidbody* rigidbody = nullptr;
  /// This side's velocity minus the other side's, taken before the step that
  /// brought them into contact resolved it (for Stay: before the last step).
  Vector3 relativeVelocity;
  /// Valid only during the callback; empty for Exit.
  std::span<const ContactPoint> contacts;

  int contactCount() const { return static_cast<int>(contacts.size()); }
  const ContactPoint& GetContact(int index) const { return contacts[static_cast<size_t>(index)]; }
  /// The other side's object: its rigid body's object, else its collider's.
  GameObject& gameObject() const;
  Transform& transform() const;
};
