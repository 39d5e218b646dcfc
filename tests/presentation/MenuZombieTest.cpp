#include "presentation/MenuZombie.h"

#include <gtest/gtest.h>

#include <memory>

#include "RuntimeFixture.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SynthesizedClips.h"
#include "platform/core/GameObject.h"

namespace {
class MenuZombieTest : public RuntimeFixture {
 protected:
  /// The menu figure: an animator whose 2 s idle loop roars 0.5 s in.
  GameObject& Figure() {
    Runtime::Get().BeginBatch();
    GameObject& figure = GameObject::Create("MenuFigure");
    zombie = &figure.AddComponent<MenuZombie>();
    AnimatorController controller{
        .states = {{.name = "Idle",
                    .clip = {.length = 2.0f, .loop = true, .events = {{.time = 0.5f, .operation = "PlayRoarSound"}}}}}};
    figure.AddComponent<Animator>(std::make_shared<AnimatorController>(std::move(controller)));
    Runtime::Get().EndBatch();
    return figure;
  }
  MenuZombie* zombie = nullptr;
};

TEST_F(MenuZombieTest, TheFiguresAnimationRoarsThroughItsSource) {
  GameObject& figure = Figure();
  AudioSource& roar = figure.AddComponent<AudioSource>();
  roar.clip = &SynthesizedClips::Get().zombieRoar;
  zombie->zombieSource = roar;
  Frames(20);  // a third of a second: not yet
  EXPECT_FALSE(roar.isPlaying());
  Frames(15);
  EXPECT_TRUE(roar.isPlaying()) << "the event half a second in plays the roar";
}

TEST_F(MenuZombieTest, WithoutASourceTheRoarIsSilentAndHarmless) {
  Figure();
  Frames(150);  // past the event, round the loop and past it again
  EXPECT_TRUE(zombie->CallOperation("PlayRoarSound"));
}
}  // namespace
