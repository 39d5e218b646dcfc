/*
 * Checks that brake lights react within the physics step that sees the new brake input, not a step
 * later. The car's controller holds the input, the lights' controller sits on a child object, and
 * a watcher records the right lamp's state inside the step.
 */
#include "presentation/LightsController.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace {
class LightsControllerTest : public RuntimeFixture {};

// Records, in each physics step after the lights' own, whether the lights are on.
class LightWatcher final : public Component {
 public:
  // If this ran before the lights' controller, seenOn would hold the previous step's state.
  static constexpr int executionOrder = 10;
  Handle<GameObject> light;
  bool seenOn = false;
  void FixedUpdate() override { seenOn = light->activeSelf(); }
};

TEST_F(LightsControllerTest, BrakeLightsFollowTheBrakeInputInTheSameStep) {
  GameObject& car = GameObject::Create("Car");
  CarController& controller = car.AddComponent<CarController>();
  GameObject& lights = GameObject::Create("Lights", &car.transform());
  LightsController& brakeLights = lights.AddComponent<LightsController>();
  GameObject& left = GameObject::Create("BrakeLight", &lights.transform());
  GameObject& right = GameObject::Create("BrakeLight", &lights.transform());
  brakeLights.Lights = {left, right};
  LightWatcher& watcher = GameObject::Create("Watcher").AddComponent<LightWatcher>();
  watcher.light = right;
  Frames(2);
  EXPECT_FALSE(left.activeSelf()) << "off from the start";

  struct Step {
    float brake;
    bool on;
  };
  // Even 0.01 must light them, and going from 0.01 to 0.3 must keep them lit.
  for (Step s : {Step{0.4f, true}, Step{0.0f, false}, Step{0.01f, true}, Step{0.3f, true}, Step{0.0f, false}}) {
    controller.brakeInput = s.brake;
    // The frame lasts one fixed step, so a brake value gets a single step to act.
    Runtime::Get().Frame(Time::fixedDeltaTime());
    EXPECT_EQ(watcher.seenOn, s.on) << "brake " << s.brake;
    EXPECT_EQ(left.activeSelf(), s.on) << "brake " << s.brake;
  }
}
}  // namespace
