/*
 * Checks wheel smoke: one emitter per wheel, quiet after set-up, then a timed burst once the car
 * is switched on. The fixture builds the car inactive, so no burst starts before prefab, wheels
 * and sound are assigned. One test calls SmokeInit itself; the other leaves the set-up to enabling
 * and follows smoke and skid sound through the burst.
 */
#include "presentation/SmokeIntanition.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"

namespace {
const Prefab& Smoke() {
  // The static reference registers the prefab on the first call and reuses it afterwards.
  static const Prefab& prefab =
      Prefab::Register("TestWheelSmoke", [](GameObject& root) { root.AddComponent<ParticleEmitter>(); });
  return prefab;
}

class SmokeIntanitionTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    GameObject& car = GameObject::Create("Car");
    car.SetActive(false);
    smoke = &car.AddComponent<SmokeIntanition>();
    smoke->wheelSmoke = &Smoke();
    for (const char* name : {"WheelA", "WheelB", "WheelC"}) {
      GameObject& wheel = GameObject::Create(name, &car.transform());
      // The list's size before the insertion gives x = 0, 1, 2.
      wheel.transform().SetLocalPosition({static_cast<float>(smoke->allWheelColliders.size()), 0, 0});
      smoke->allWheelColliders.emplace_back(&wheel.AddComponent<WheelCollider>());
    }
    smoke->audioSkidMarks = &car.AddComponent<AudioSource>();
    car_ = &car;
  }
  // A lost emitter fails for either value of on, but an empty list passes, so the tests check the
  // size first.
  bool AllEmitting(bool on) const {
    for (const auto& e : smoke->particles())
      if (!e || e->emitting != on) return false;
    return true;
  }
  GameObject* car_ = nullptr;
  SmokeIntanition* smoke = nullptr;
};

TEST_F(SmokeIntanitionTest, InitPutsOneQuietEmitterOnEachWheelInOrder) {
  smoke->SmokeInit();
  ASSERT_EQ(smoke->particles().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(&smoke->particles()[i]->transform().parent()->gameObject(), &smoke->allWheelColliders[i]->gameObject());
    EXPECT_EQ(smoke->particles()[i]->transform().localPosition(), Vector3::zero());
  }
  EXPECT_TRUE(AllEmitting(false));
}

TEST_F(SmokeIntanitionTest, ABurstEnabledBeforeInitSetsItselfUpAndSmokesForOnePointTwoSeconds) {
  car_->SetActive(true);  // nobody ran SmokeInit()
  ASSERT_EQ(smoke->particles().size(), 3u);
  EXPECT_TRUE(AllEmitting(true));
  Frames(6);  // 0.1 s
  EXPECT_FALSE(smoke->audioSkidMarks->isPlaying()) << "the skid sound starts 0.2 s in";
  Frames(12);
  // 18 frames make 0.3 s, only 0.1 s after the sound begins, so its fade has barely started.
  EXPECT_NEAR(smoke->audioSkidMarks->volume, 1.0f, 0.1f);
  Frames(60);  // 1.3 s in
  EXPECT_TRUE(AllEmitting(false));
  EXPECT_LE(smoke->audioSkidMarks->volume, 0.0f) << "faded out within a second";
  // Enabling again reuses the same emitters.
  car_->SetActive(false);
  car_->SetActive(true);
  // Still 3, not 6: a second set-up would double the emitters on the wheels.
  EXPECT_EQ(smoke->particles().size(), 3u);
  EXPECT_TRUE(AllEmitting(true));
}
}  // namespace
