/*
 * Ties a collider's place in the physics world to its component life: enabling adds it, disabling
 * or destroying removes it, and a changed parameter does both in turn so the shape is made anew.
 * The registration flag and the body link are written by the world and only read here.
 */
#include "platform/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

Collider::Collider(Vector3 center, bool isTrigger) : center_(center), isTrigger_(isTrigger) {}

Collider::~Collider() = default;

void Collider::SetCenter(Vector3 c) {
  if (c == center_) return;
  center_ = c;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  // Without registration there is no shape to replace; enabling builds one from the current
  // values.
  if (!registered_) return;
  PhysicsWorld& world = PhysicsWorld::Get();
  world.RemoveCollider(*this);
  world.AddCollider(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return body_; }

bool Collider::isStatic() const { return !isTrigger_ && (!body_ || body_->isKinematic()); }

bool Collider::isLive() const {
  return registered_ && !destroyRequested() && gameObject().activeInHierarchy() && !gameObject().destroyRequested();
}

void Collider::AppendWorldTriangles(std::vector<Vector3>& out) const {
  // `out` may already hold other points, which must not be transformed again.
  const size_t first = out.size();
  AppendLocalTriangles(out);
  const Transform& t = transform();
  for (size_t i = first; i < out.size(); ++i) out[i] = t.TransformPoint(out[i]);
}

void Collider::OnEnable() { PhysicsWorld::Get().AddCollider(*this); }
void Collider::OnDisable() { PhysicsWorld::Get().RemoveCollider(*this); }
void Collider::OnDestroy() { PhysicsWorld::Get().RemoveCollider(*this); }
