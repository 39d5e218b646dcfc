// A car's explosion: the car hidden, the debris thrown and shown, and the
// clean-up ten seconds later, one piece every half second.
#include <gtest/gtest.h>

#include "platform/physics/PhysicsFixture.h"
#include "combat/ExplosionController.h"
#include "platform/core/Prefab.h"

namespace {
// Sets off explosions on small hand-made cars and follows the hidden car, the blast and the debris
// through game time. One test calls Explode on a controller already detached from its car and
// checks the timed clean-up to the last piece. The other calls ExplodeCopy on a controller still
// mounted on its car, where a detached copy does the work and the original keeps its debris for
// another round.
class ExplosionControllerTest : public PhysicsFixture {};

TEST_F(ExplosionControllerTest, ExplodingHidesTheCarThrowsTheDebrisAndCleansUpInTurn) {
  Ground();
  GameObject& car = GameObject::Create("Car");
  GameObject& holder = GameObject::Create("Explosion", &car.transform());
  holder.transform().SetPosition({0, 1, 0});
  ExplosionController& explosion = holder.AddComponent<ExplosionController>();
  GameObject& blast = GameObject::Create("Blast", &holder.transform());
  blast.SetActive(false);
  explosion.particle = blast;
  // The pieces sit side by side at x = -0.5, 0 and 0.5, inactive until the explosion shows them.
  for (int k = 0; k < 3; ++k) {
    GameObject& piece = Ball("Debris" + std::to_string(k), {0.5f * k - 0.5f, 1.2f, 0.3f}, 0.2f, 10.0f);
    piece.transform().SetParent(&holder.transform());
    piece.SetActive(false);
    explosion.partsToExplode.push_back(piece);
  }
  explosion.partsToDeactive.push_back(car);
  // While the holder was still a child of the car, hiding the car would have made it inactive in
  // the hierarchy too.
  holder.transform().SetParent(nullptr);  // as the director's detached copy

  explosion.Explode();
  EXPECT_FALSE(car.activeSelf());
  EXPECT_TRUE(blast.activeSelf());
  EXPECT_EQ(blast.transform().parent(), nullptr);
  Steps(1);
  for (const Handle<GameObject>& piece : explosion.partsToExplode) {
    EXPECT_TRUE(piece->activeSelf());
    EXPECT_EQ(piece->transform().parent(), nullptr);
    EXPECT_GT(piece->GetComponent<Rigidbody>()->velocity().y, 3.0f) << "thrown up and out";
  }

  // One step and 9.9 s stay just short of the 10 s mark; the 0.2 s after that cross both the
  // clean-up and the blast's own 0.1 s delay.
  RunGameSeconds(9.9);
  EXPECT_TRUE(blast.activeSelf()) << "not cleaned before 10 s";
  RunGameSeconds(0.2);
  EXPECT_FALSE(explosion.particle) << "the blast is gone 0.1 s after the clean-up";
  EXPECT_FALSE(explosion.partsToExplode[0]) << "the first piece at once";
  ASSERT_TRUE(explosion.partsToExplode[1]);
  EXPECT_FALSE(explosion.partsToExplode[1]->activeSelf()) << "hidden, destroyed a little later";
  // About 10.57 s after the blast: piece 1 was due at 10.5 s, while piece 2 is due at 11 s and
  // falls in the next wait.
  RunGameSeconds(0.45);
  EXPECT_FALSE(explosion.partsToExplode[1]);
  EXPECT_TRUE(explosion.partsToExplode[2]);
  RunGameSeconds(0.5);
  EXPECT_FALSE(explosion.partsToExplode[2]);
}
TEST_F(ExplosionControllerTest, ACopyExplodesInPlaceOfTheCarsOwnWhichStaysIntactForNextTime) {
  Ground();
  const Prefab& prefab = Prefab::Register("TestExplosion", [](GameObject& root) {
    ExplosionController& explosion = root.AddComponent<ExplosionController>();
    GameObject& piece = GameObject::Create("Debris", &root.transform());
    piece.AddComponent<SphereCollider>(SphereColliderDef{.radius = 0.2f});
    piece.AddComponent<Rigidbody>(RigidbodyDef{.mass = 10.0f});
    piece.SetActive(false);
    explosion.partsToExplode.push_back(piece);
  });
  GameObject& car = GameObject::Create("Car");
  GameObject& own = Instantiate(prefab, {0, 1, 0}, Quaternion::identity(), &car.transform());
  ExplosionController& original = *own.GetComponent<ExplosionController>();
  // This reference points outside the template, to the car itself. The copy has to carry it along,
  // or it could not hide the car.
  original.partsToDeactive.push_back(car);

  // The second round proves that the first used nothing up. The car must be shown again first,
  // since the previous copy hid it.
  for (int time = 0; time < 2; ++time) {
    car.SetActive(true);
    ExplosionController* copy = original.ExplodeCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, &original);
    EXPECT_EQ(copy->transform().parent(), nullptr) << "detached from the car";
    EXPECT_FALSE(car.activeSelf()) << "the copy hides the car it came from";
    ASSERT_TRUE(copy->partsToExplode[0]);
    EXPECT_TRUE(copy->partsToExplode[0]->activeSelf());
    // Copy and original must hold different pieces: the copy's is active while this one stays
    // inactive under its own holder.
    ASSERT_TRUE(original.partsToExplode[0]);
    EXPECT_FALSE(original.partsToExplode[0]->activeSelf()) << "the car's own debris waits for the next time";
    EXPECT_EQ(original.partsToExplode[0]->transform().parent(), &own.transform());
  }
}
}  // namespace
