// Base of the shapes that take part in collisions, triggers and queries. A
// collider belongs to the nearest enabled Rigidbody on its object or an
// ancestor (a car is one body made of several colliders); without one it is
// static and follows its transform when that moves. Disabling the collider or
// deactivating or destroying its object takes it out of the world at once: it
// gets no further events, and its partners get no Exit for it.
// Its shape is built at the object's scale when the collider is enabled or
// changed; rescaling the object afterwards does not resize it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class btCollisionObject;
class btCollisionShape;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  /// Centre of the shape in the object's local space.
  Vector3 center() const { return center_; }
  void SetCenter(Vector3 c);
  /// A trigger reports overlaps instead of colliding.
  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);

  /// The rigid body this collider moves with, or nullptr when it is static.
  Rigidbody* attachedRigidbody() const;
  /// Static geometry (navigation, level bounds): not a trigger, and no rigid body or a kinematic one.
  bool isStatic() const;
  /// True while the collider takes part in the world (enabled on an active object, not being destroyed).
  bool isLive() const;
  /// Creation order among physics objects; orders query results and events.
  std::uint32_t id() const { return id_; }

  /// Appends the collider's surface in world space, three vertices per triangle:
  /// meshes as they are, boxes, spheres and capsules tessellated coarsely.
  void AppendWorldTriangles(std::vector<Vector3>& out) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  Collider(Vector3 center, bool isTrigger);
  /// The Bullet shape for the object's world scale, centred on the shape's centre.
  virtual std::unique_ptr<btCollisionShape> MakeShape(Vector3 scale) const = 0;
  /// Volume at the given scale, for placing a body's centre of mass.
  virtual float Volume(Vector3 scale) const = 0;
  /// The surface in the object's local space, three vertices per triangle.
  virtual void AppendLocalTriangles(std::vector<Vector3>& out) const = 0;
  /// Whether the collider may join a moving rigid body's compound shape.
  virtual bool canMove() const { return true; }
  /// To be called when a shape parameter changes: the shape is built again.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class WheelCollider;
  friend class Rigidbody;

  Vector3 center_;
  bool isTrigger_ = false;

  // Kept by PhysicsWorld.
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btCollisionObject> object_;  // own object when not part of a compound
  Rigidbody* body_ = nullptr;
  Vector3 bodyOffsetPosition_;  // pose relative to the body's object, without scale
  Quaternion bodyOffsetRotation_;
  Vector3 syncedPosition_;  // world pose last given to the own object
  Quaternion syncedRotation_;
  std::uint32_t syncedPoseVersion_ = 0;  // the transform's pose version then
  std::uint32_t id_ = 0;
  bool registered_ = false;
};
