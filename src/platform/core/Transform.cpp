/*
 * Turns local position, rotation and scale into world values and back by walking up the parent
 * chain. Reads of the world position and rotation go through Refresh, which fills a cache; changes
 * to the pose or the parent go through MarkMoved, which drops that cache for the whole subtree.
 * World setters convert their argument into the parent's space and store only local values, so
 * children follow a moved parent without being written. The tree functions keep parent_ and the
 * parent's children_ list in agreement, which the sibling functions rely on.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

Vector3 Transform::TransformPoint(Vector3 local) const {
  // Scale is applied first, then rotation, then offset. With no rotation, position (1,0,0) and
  // scale 2, the local point (3,0,0) becomes (7,0,0).
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  // Undoes the parents from the root downwards, then this transform's own steps in reverse order:
  // offset, rotation, scale.
  Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  Vector3 q = Quaternion::Inverse(localRotation_) * (p - localPosition_);
  // An axis scaled to 0 has lost its coordinate, so 0 is returned for it instead of dividing by
  // zero.
  auto safe = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
  return {safe(q.x, localScale_.x), safe(q.y, localScale_.y), safe(q.z, localScale_.z)};
}

void Transform::MarkMoved() {
  // Stopping here is sound only because a kept pose implies that the parent keeps one too: if
  // nothing is kept here, nothing below is either.
  if (!worldKept_) return;
  worldKept_ = false;
  // Several changes between two reads count once, since only the first finds a kept pose. That is
  // why poseVersion refreshes before it returns the count.
  ++poseChanges_;
  for (Transform* child : children_) child->MarkMoved();
}

void Transform::Refresh() const {
  if (worldKept_) return;
  worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
  // Calling rotation() rather than multiplying raw local values makes the parent refresh as well,
  // which upholds the rule MarkMoved depends on.
  worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;  // the parent keeps its own now
  worldKept_ = true;
}

Vector3 Transform::position() const {
  Refresh();
  return worldPosition_;
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

Vector3 Transform::lossyScale() const {
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkMoved();
}

void Transform::SetRotation(Quaternion q) {
  // Solves parent * local = q for local. Normalizing stops rounding errors from building up over
  // repeated turns.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkMoved();
}

Matrix4x4 Transform::localToWorldMatrix() const {
  // Built from the local values up the whole chain on each call; the kept world pose plays no
  // part.
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

void Transform::Translate(Vector3 delta, Space relativeTo) {
  // A Self delta is turned by the rotation but not scaled, so its length is in world units even
  // under a scaled parent.
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulerDegrees, Space relativeTo) {
  Quaternion turn = Quaternion::Euler(eulerDegrees);
  if (relativeTo == Space::Self) {
    // Multiplying on the right turns about the object's own axes; the World branch multiplies on
    // the left of the world rotation to turn about the world axes.
    localRotation_ = (localRotation_ * turn).normalized();
    MarkMoved();
  } else {
    SetRotation(turn * rotation());
  }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
  Quaternion turn = Quaternion::AngleAxis(degrees, axis);
  SetPosition(point + turn * (position() - point));
  SetRotation(turn * rotation());
}

void Transform::LookAt(Vector3 worldPoint, Vector3 worldUp) {
  Vector3 direction = worldPoint - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation is left
  // alone.
  if (direction.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(direction, worldUp));
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    // The first child in sibling order wins when names repeat, and the search does not go back to
    // try another with the same name.
    for (Transform* child : at->children_) {
      if (child->gameObject().name == part) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  // An empty path never leaves this transform and yields nullptr, not the transform itself.
  return at == this ? nullptr : const_cast<Transform*>(at);
}

// A transform counts as its own child here, which lets SetParent refuse parenting to itself with
// the same test.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& siblings = parent_->children_;
  return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  // Clamped after the erase, so the size no longer includes this transform. With three children,
  // SetAsLastSibling passes 3, which becomes 2, the end of the remaining two.
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(parent_->childCount());
}

void Transform::RemoveChild(Transform* child) {
  children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  if (newParent == parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Debug::LogError("SetParent: cannot put '" + gameObject().name + "' under its own child '" +
                    newParent->gameObject().name + "'");
    return;
  }
  // The world values must be read before parent_ changes, because afterwards they would be
  // computed from the new chain.
  Vector3 worldPosition = position();
  Quaternion worldRotation = rotation();
  Vector3 worldScale = lossyScale();
  if (parent_) parent_->RemoveChild(this);
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  MarkMoved();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    Vector3 parentScale = parent_ ? parent_->lossyScale() : Vector3::one();
    // Divides the old world scale by the new parent's: world 2 under a parent of 4 gives local
    // 0.5. On an axis where the parent's scale is 0, the world value is stored as it is.
    auto safe = [](float v, float s) { return s != 0.0f ? v / s : v; };
    localScale_ = {safe(worldScale.x, parentScale.x), safe(worldScale.y, parentScale.y),
                   safe(worldScale.z, parentScale.z)};
    MarkMoved();
  }
  gameObject().OnParentChanged();
}
