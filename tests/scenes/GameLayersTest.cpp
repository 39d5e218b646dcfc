// The game's layers: their names, which of them meet, that a ball or a car
// held still does not become a hole in the navigation mesh, and that each
// trigger volume still feels what its callbacks read.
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

  /// A body held still on the given layer, with one box collider of that layer.
  static GameObject& Car(const std::string& name, Vector3 position, int layer) {
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(position);
    root.SetLayer(layer);
    root.AddComponent<Rigidbody>(RigidbodyDef{.isKinematic = true});
    GameObject& body = GameObject::Create(name + "Body", &root.transform());
    body.SetLayer(layer);
    body.AddComponent<BoxCollider>(BoxColliderDef{.size = {2, 1, 4}});
    return root;
  }
  static EventRecorder& Volume(GameObject& object, int layer) {
    object.SetLayer(layer);
    return object.AddComponent<EventRecorder>();
  }

  /// What a soccer match puts together, overlapping: the player's car and its
  /// "PlayerTrigger", an AI car and its proximity volume, another AI car, the
  /// ball, a checkpoint, and the stadium's sphere around them all.
  void MatchScene() {
    SetUpGameLayers();
    Ground(30).SetLayer(Layers::GroundLayer);
    GameObject& player = Car("Player", {0, 1, 0}, Layers::PlayerCarLayer);
    GameObject& playerTrigger = GameObject::Create("PlayerTrigger", &player.transform());
    playerTrigger.AddComponent<BoxCollider>(BoxColliderDef{.size = {2.4f, 2.4f, 4.6f}, .isTrigger = true});
    playerTrigger_ = &Volume(playerTrigger, Layers::PlayerProximityLayer);
    GameObject& ai = Car("AI", {0, 1, 4.5f}, Layers::CarLayer);
    GameObject& near = GameObject::Create("AITrigger", &ai.transform());
    near.AddComponent<BoxCollider>(BoxColliderDef{.size = {10, 4, 12}, .isTrigger = true});
    proximity_ = &Volume(near, Layers::ProximityLayer);
    Car("OtherAI", {3, 1, 0}, Layers::CarLayer);
    GameObject& ball = Ball("Ball", {-3, 1, 0});
    ball.GetComponent<Rigidbody>()->SetIsKinematic(true);
    ball.SetLayer(Layers::BallLayer);
    checkpoint_ = &Volume(Box("Checkpoint", {0, 1, 0}, {1, 1, 1}, true), 0);
    GameObject& stadium = GameObject::Create("Stadium");
    stadium.AddComponent<SphereCollider>(SphereColliderDef{.radius = 20, .isTrigger = true});
    stadium_ = &Volume(stadium, Layers::BallSensorLayer);
    Steps(2);
  }

  EventRecorder* playerTrigger_ = nullptr;
  EventRecorder* proximity_ = nullptr;
  EventRecorder* checkpoint_ = nullptr;
  EventRecorder* stadium_ = nullptr;
};

// The AI car's proximity volume feels the player's car and its
// "PlayerTrigger", which it and its car read, and not the other AI cars.
TEST_F(GameLayersTest, TheProximityVolumeFeelsThePlayersCarAndItsTriggerOnly) {
  MatchScene();
  EXPECT_EQ(proximity_->Count("TriggerEnter PlayerBody"), 1);
  EXPECT_EQ(proximity_->Count("TriggerEnter PlayerTrigger"), 1);
  for (const char* other : {"OtherAIBody", "Ball", "Checkpoint", "Ground"})
    EXPECT_EQ(proximity_->Count(std::string("TriggerEnter ") + other), 0) << other;
}

// The stadium turns for the ball alone.
TEST_F(GameLayersTest, TheStadiumSphereFeelsTheBallButNoCar) {
  MatchScene();
  EXPECT_EQ(stadium_->Count("TriggerEnter Ball"), 1);
  for (const char* car : {"PlayerBody", "PlayerTrigger", "AIBody", "AITrigger", "OtherAIBody"})
    EXPECT_EQ(stadium_->Count(std::string("TriggerEnter ") + car), 0) << car;
}

// "PlayerTrigger" keeps the AI cars' proximity volumes and the level's own
// volumes; the checkpoint still feels the player's body, which it reads.
TEST_F(GameLayersTest, ThePlayerTriggerFeelsProximityAndLevelVolumesButNotTheGroundOrTheCars) {
  MatchScene();
  EXPECT_EQ(playerTrigger_->Count("TriggerEnter AITrigger"), 1);
  EXPECT_EQ(playerTrigger_->Count("TriggerEnter Checkpoint"), 1);
  for (const char* other : {"Ground", "AIBody", "OtherAIBody", "Ball", "Stadium"})
    EXPECT_EQ(playerTrigger_->Count(std::string("TriggerEnter ") + other), 0) << other;
  EXPECT_EQ(checkpoint_->Count("TriggerEnter PlayerBody"), 1);
  EXPECT_EQ(checkpoint_->Count("TriggerEnter PlayerTrigger"), 1);
}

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
  EXPECT_EQ(LayerMask::NameToLayer("PlayerCar"), Layers::PlayerCarLayer);
  // The player's car meets what an AI car meets, the proximity volumes apart.
  for (int layer = 0; layer < 32; ++layer) {
    if (layer == Layers::ProximityLayer || layer == Layers::PlayerCarLayer) continue;
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(Layers::PlayerCarLayer, layer),
              Physics::GetIgnoreLayerCollision(Layers::CarLayer, layer))
        << "layer " << layer;
  }
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::PlayerCarLayer, Layers::CarLayer));
  EXPECT_FALSE(Physics::GetIgnoreLayerCollision(Layers::PlayerCarLayer, Layers::ProximityLayer));
  EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::CarLayer, Layers::ProximityLayer));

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
