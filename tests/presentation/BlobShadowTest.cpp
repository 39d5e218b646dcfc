#include "presentation/BlobShadow.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/OffscreenRenderFixture.h"

namespace {
// The patch is laid only where the scene is drawn.
class BlobShadowTest : public OffscreenRenderFixture<RuntimeFixture, 64, 64> {};

// A sun 45 degrees up, shining towards +X; a car-sized object with its
// middle `height` metres above a floor whose top is at y = 0.
TEST_F(BlobShadowTest, ThePatchLiesOnTheGroundWhereTheSunsRayFallsAndHidesUnderAShadowMap) {
  GameObject& floor = GameObject::Create("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<BoxCollider>(BoxColliderDef{.size = {100, 1, 100}});
  GameObject& sunObject = GameObject::Create("Sun");
  sunObject.transform().SetEulerAngles({45, 90, 0});
  Light& sun = sunObject.AddComponent<Light>();
  struct Case {
    float height;
    bool sunShadows;
    bool shown;
    float across;  // expected size across the heading, metres: 2 x (1 - height / 24)
  };
  float z = -30;
  for (Case c : {Case{1.0f, false, true, 1.917f}, Case{6.0f, false, true, 1.5f}, Case{20.0f, false, false, 0},
                 Case{1.0f, true, false, 0}}) {
    sun.shadows = c.sunShadows;
    GameObject& car = GameObject::Create("Car");
    car.transform().SetPosition({0, c.height, z += 15});
    car.transform().SetEulerAngles({0, 30, 0});
    BlobShadow& blob = car.AddComponent<BlobShadow>();
    blob.size = {2, 4};
    Frames(2);
    ASSERT_EQ(car.transform().childCount(), 1);
    const GameObject& patch = car.transform().GetChild(0)->gameObject();
    EXPECT_EQ(patch.activeSelf(), c.shown) << "height " << c.height << " shadows " << c.sunShadows;
    if (!c.shown) continue;
    const Transform& t = patch.transform();
    // The sun drops one metre per metre it travels along X.
    EXPECT_NEAR(t.position().x, c.height, 0.01f);
    EXPECT_NEAR(t.position().y, 0.04f, 0.01f);
    EXPECT_NEAR(t.position().z, z, 0.01f);
    // Face up, length along the heading, shrinking as the object rises.
    const Vector3 face = t.rotation() * Vector3::back(), along = t.rotation() * Vector3::up();
    EXPECT_NEAR(face.y, 1.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Dot(along, car.transform().forward()), 1.0f, 1e-3f);
    EXPECT_NEAR(t.lossyScale().x, c.across, 0.05f);
    EXPECT_NEAR(t.lossyScale().y, 2 * c.across, 0.1f);
  }
}
}  // namespace
