// A prefab is a named factory that builds an object tree under a given root.
// Prefabs are registered once, live for the whole process, and every copy
// remembers the prefab it came from so that a live object can be copied by
// running its prefab again.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

class GameObject;
class Transform;

class Prefab {
 public:
  using Build = std::function<void(GameObject& root)>;

  /// Registers (or replaces) a prefab; the returned reference stays valid
  /// for the whole process, through ForgetRegistrations too.
  static const Prefab& Register(std::string name, Build build);
  /// The prefab registered under this name since the last
  /// ForgetRegistrations, or nullptr.
  static const Prefab* Find(std::string_view name);
  /// Unlists every prefab, as in a fresh process: Find finds none until it is
  /// registered again. (Runtime::Reset does this.)
  static void ForgetRegistrations();

  const std::string& name() const { return name_; }

 private:
  friend GameObject& Instantiate(const Prefab&, Vector3, Quaternion, Transform*);
  Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}
  std::string name_;
  Build build_;
  bool registered_ = true;
};

/// Builds a fresh copy of a prefab named "<prefab>(Clone)" at a world pose.
/// Its components are awoken once the whole tree is built.
GameObject& Instantiate(const Prefab& prefab, Vector3 position = Vector3::zero(),
                        Quaternion rotation = Quaternion::identity(), Transform* parent = nullptr);
/// Copies a live object by running the prefab it came from, at the live
/// root's world pose; nullptr (and a log line) if it was not made from one.
GameObject* Instantiate(const GameObject& original);
GameObject* Instantiate(const GameObject& original, Vector3 position, Quaternion rotation);
