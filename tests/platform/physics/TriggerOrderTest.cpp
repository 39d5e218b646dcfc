// Triggers must leave the solid simulation alone: a seeded pile of bodies
// settles exactly the same with or without sensors among them, however those
// sensors come and go.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/core/Random.h"

namespace {

class TriggerOrderTest : public PhysicsFixture {
 protected:
  enum class Sensors { None, Static, RidingAndChanging };

  /// Drops a seeded heap of boxes, balls and two-part bodies on the ground
  /// (with `sensors` among them) and returns every body's final pose as raw
  /// floats, so that equal means bit for bit.
  std::vector<float> SettledPile(Sensors sensors) {
    Runtime::Get().Reset();
    Physics::SetGravity({0.0f, -9.81f, 0.0f});
    Random::InitState(7);
    Ground();
    std::vector<GameObject*> bodies;
    std::vector<GameObject*> riders;
    for (int i = 0; i < 24; ++i) {
      const Vector3 at{Random::Range(-1.5f, 1.5f), 0.6f + 0.9f * static_cast<float>(i), Random::Range(-1.5f, 1.5f)};
      if (sensors == Sensors::Static && i % 3 == 0) Box("Zone" + std::to_string(i), at, {1.5f, 1.5f, 1.5f}, true);
      GameObject* body = nullptr;
      if (i % 3 == 0) {
        body = &Ball("Ball" + std::to_string(i), at, 0.4f);
      } else {
        body = &Box("Box" + std::to_string(i), at, {0.8f, 0.5f, 1.1f});
        body->transform().SetRotation(Quaternion::Euler(0, Random::Range(0.0f, 90.0f), Random::Range(-10.0f, 10.0f)));
        if (i % 3 == 2) {
          GameObject& part = GameObject::Create("Part", &body->transform());
          part.transform().SetLocalPosition({0, 0.4f, 0.3f});
          part.AddComponent<BoxCollider>(BoxColliderDef{.size = {0.5f, 0.3f, 0.4f}});
        }
        body->AddComponent<Rigidbody>(RigidbodyDef{.mass = 2.0f});
      }
      if (sensors == Sensors::RidingAndChanging) {
        GameObject& rider = GameObject::Create("Sensor", &body->transform());
        rider.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.9f, .isTrigger = true});
        riders.push_back(&rider);
      }
      bodies.push_back(body);
    }
    for (int step = 0; step < 150; ++step) {
      // Sensors switched off and on and added mid-run, as pooled pickups and
      // wheels rolling into puddles do.
      if (sensors == Sensors::RidingAndChanging && step % 10 == 5) {
        GameObject* rider = riders[static_cast<size_t>(step / 10) % riders.size()];
        rider->SetActive(!rider->activeSelf());
        Box("LateZone", {0, 1.0f, 0}, {3, 2, 3}, true);
      }
      Steps(1);
    }
    std::vector<float> poses;
    for (GameObject* b : bodies) {
      const Vector3 p = b->transform().position();
      const Quaternion q = b->transform().rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return poses;
  }
};

TEST_F(TriggerOrderTest, SensorsDoNotChangeHowSolidContactsResolve) {
  const std::vector<float> plain = SettledPile(Sensors::None);
  // The heap really did fall and tumble: some bodies came to rest tilted.
  int tumbled = 0;
  for (size_t i = 0; i < plain.size(); i += 7) tumbled += std::abs(plain[i + 3]) + std::abs(plain[i + 5]) > 0.05f;
  EXPECT_GT(tumbled, 3);
  for (Sensors sensors : {Sensors::Static, Sensors::RidingAndChanging}) {
    const std::vector<float> withSensors = SettledPile(sensors);
    ASSERT_EQ(withSensors.size(), plain.size());
    EXPECT_EQ(std::memcmp(withSensors.data(), plain.data(), plain.size() * sizeof(float)), 0)
        << "sensors variant " << static_cast<int>(sensors) << " moved the pile";
  }
}

}  // namespace
