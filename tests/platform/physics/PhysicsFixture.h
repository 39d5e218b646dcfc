// A runtime fixture with helpers for physics scenes: a ground, balls, boxes,
// and a component that records the physics events it receives.
#pragma once

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

/// Records every physics event as a line: "CollisionEnter other", "TriggerStay other".
class EventRecorder : public Component {
 public:
  void OnCollisionEnter(const Collision& c) override { Record("CollisionEnter", c); }
  void OnCollisionStay(const Collision& c) override { Record("CollisionStay", c); }
  void OnCollisionExit(const Collision& c) override { Record("CollisionExit", c); }
  void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter " + other.gameObject().name); }
  void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay " + other.gameObject().name); }
  void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit " + other.gameObject().name); }

  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

  std::vector<std::string> events;
  std::vector<Collision> enters;  // contacts are valid only during the call: copied below
  std::vector<ContactPoint> enterContacts;

 private:
  void Record(const char* kind, const Collision& c) {
    events.push_back(std::string(kind) + " " + c.collider->gameObject().name);
    if (std::string(kind) == "CollisionEnter") {
      enters.push_back(c);
      enterContacts.assign(c.contacts.begin(), c.contacts.end());
    }
  }
};

class PhysicsFixture : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    for (int a = 0; a < 32; ++a)
      for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
    Physics::SetGravity({0.0f, -9.81f, 0.0f});
  }

  /// A static ground box whose top face is at y = 0.
  static GameObject& Ground(float halfSize = 50.0f) {
    GameObject& g = GameObject::Create("Ground");
    g.transform().SetPosition({0, -0.5f, 0});
    g.AddComponent<BoxCollider>(BoxColliderDef{.size = {2 * halfSize, 1, 2 * halfSize}});
    return g;
  }
  static GameObject& Ball(const std::string& name, Vector3 position, float radius = 0.5f, float mass = 1.0f) {
    GameObject& b = GameObject::Create(name);
    b.transform().SetPosition(position);
    b.AddComponent<SphereCollider>(SphereColliderDef{.radius = radius});
    b.AddComponent<Rigidbody>(RigidbodyDef{.mass = mass});
    return b;
  }
  static GameObject& Box(const std::string& name, Vector3 position, Vector3 size, bool trigger = false) {
    GameObject& b = GameObject::Create(name);
    b.transform().SetPosition(position);
    b.AddComponent<BoxCollider>(BoxColliderDef{.size = size, .isTrigger = trigger});
    return b;
  }
  /// Runs whole game steps of 0.02 s.
  static void Steps(int count) {
    for (int i = 0; i < count; ++i) Runtime::Get().Frame(0.02);
  }
};
