// Position, rotation and scale of a GameObject relative to its parent, and the
// parent-child tree. World values are computed from the chain of parents when
// asked for; every setter takes effect at once. The world position and
// rotation, once computed, are kept until this transform or one above it
// changes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Matrix4x4.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class GameObject;

enum class Space { World, Self };

class Transform {
 public:
  explicit Transform(GameObject& owner) : gameObject_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *gameObject_; }

  Vector3 localPosition() const { return localPosition_; }
  Quaternion localRotation() const { return localRotation_; }
  Vector3 localScale() const { return localScale_; }
  /// Local Euler angles in degrees, each read back in 0..360.
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    MarkMoved();
  }
  void SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    MarkMoved();
  }
  void SetLocalScale(Vector3 s) {
    localScale_ = s;
    MarkMoved();
  }
  void SetLocalEulerAngles(Vector3 e) {
    localRotation_ = Quaternion::Euler(e);
    MarkMoved();
  }

  Vector3 position() const;
  Quaternion rotation() const;
  /// A number that changes whenever the world pose may have changed since it
  /// was read: this transform or one above it moved, turned, was scaled or
  /// changed parent. Something that follows a transform compares it instead
  /// of working the pose out again.
  std::uint32_t poseVersion() const {
    Refresh();
    return poseChanges_;
  }
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  /// Product of the scales up the chain (exact for unrotated or uniform scales).
  Vector3 lossyScale() const;
  void SetPosition(Vector3 p);
  void SetRotation(Quaternion q);
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
  }

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  /// Turns the object so that its forward axis points along `direction`.
  void SetForward(Vector3 direction) { SetRotation(Quaternion::LookRotation(direction)); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(Vector3 world) const { return Quaternion::Inverse(rotation()) * world; }
  Matrix4x4 localToWorldMatrix() const;

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulerDegrees, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float degrees);
  void LookAt(Vector3 worldPoint, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.position(), worldUp); }

  Transform* parent() const { return parent_; }
  /// Reparents; with worldPositionStays the world pose is kept, otherwise the
  /// local values are. Parenting under one's own subtree is refused.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  Transform& root();
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  /// A child by name, or a path of names separated by '/'; nullptr if absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

 private:
  friend class GameObject;
  friend class Runtime;
  void RemoveChild(Transform* child);
  /// Drops the world pose kept here and below. A transform keeps one only
  /// while its parent does, so the walk stops where none is kept.
  void MarkMoved();
  /// Works out the world pose unless it is kept.
  void Refresh() const;

  GameObject* gameObject_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable bool worldKept_ = false;
  std::uint32_t poseChanges_ = 0;  // counts the times the kept world pose was dropped
};
