// One hit of a ray or sphere cast.
#pragma once

#include "platform/core/Vector3.h"

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
  Vector3 point;
  /// Surface normal at the hit, facing the caster.
  Vector3 normal;
  /// From the ray's origin along its direction, in metres.
  float distance = 0.0f;
  Collider* collider = nullptr;

  Rigidbody* rigidbody() const;
  /// The hit collider's rigid body's transform, else the collider's own.
  Transform& transform() const;
};

/// A ray of a batch of ray casts (Physics::RaycastEach).
struct Ray {
  Vector3 origin;
  Vector3 direction;
  float maxDistance = 0.0f;
};

/// Whether a query sees trigger colliders.
enum class QueryTriggers { Hit, Ignore };
