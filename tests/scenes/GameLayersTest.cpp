// The game's layers: their names, which of them meet, and that a ball or a
// car held still does not become a hole in the navigation mesh.
#include <gtest/gtest.h>

#include "platform/nav/Navigation.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsFixture.h"
#include "scenes/GameLayers.h"
#include "state/MConstants.h"

namespace {
class GameLayersTest : public PhysicsFixture {
 protected:
  void TearDown() override {
    PhysicsFixture::TearDown();
    Navigation::Get().Clear();
    Navigation::Get().SetDynamicLayers(0);
  }
};

TEST_F(GameLayersTest, NamedLayersMeetAsCarsNeedAndMovingThingsStayOutOfTheMesh) {
  SetUpGameLayers();
  EXPECT_EQ(LayerMask::NameToLayer("Wheel"), Layers::WheelLayer);
  EXPECT_EQ(LayerMask::NameToLayer("Ground"), Layers::GroundLayer);
  EXPECT_EQ(LayerMask::NameToLayer("Car"), Layers::CarLayer);
  EXPECT_EQ(LayerMask::NameToLayer("Ball"), Layers::BallLayer);
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::WheelLayer, Layers::BallLayer)) << "wheels do not climb the ball";
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::WheelLayer, Layers::GroundLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::WheelLayer, Layers::CarLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::CarLayer, Layers::BallLayer));

  Ground(30).SetLayer(Layers::GroundLayer);
  GameObject& ball = Ball("Ball", {0, 1.2f, 0}, 1.2f);
  ball.GetComponent<Rigidbody>()->SetIsKinematic(true);  // held for the countdown
  ball.SetLayer(Layers::BallLayer);
  GameObject& car = Box("FrozenCar", {10, 0.7f, 0}, {2, 1.4f, 4});
  car.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
  car.SetLayer(Layers::CarLayer);
  Box("Crate", {-10, 0.75f, 0}, {1.5f, 1.5f, 1.5f}).SetLayer(Layers::GroundLayer);
  Navigation::Get().Rebuild();
  const NavMesh& mesh = Navigation::Get().mesh();
  EXPECT_TRUE(mesh.SamplePosition({0, 0, 0}, 0.3f).has_value()) << "under the held ball";
  EXPECT_TRUE(mesh.SamplePosition({10, 0, 0}, 0.3f).has_value()) << "under the frozen car";
  EXPECT_FALSE(mesh.SamplePosition({-10, 0, 0}, 0.3f).has_value()) << "a crate is an obstacle";
}
}  // namespace
