// A knock on the player's car shakes the pad by how hard it was.
#include "presentation/PadRumble.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collision.h"

namespace {
// Hands made-up collisions straight to the rumble component and reads the strength it leaves in
// the shared input state, with no physics involved.
class PadRumbleTest : public RuntimeFixture {};

TEST_F(PadRumbleTest, HardHitsShakeThePadByTheirSpeedAndKnocksDoNot) {
  struct Case {
    float speed;
    float strength;
  };
  // Between the ends strength follows speed / 25, so 10 gives 0.4. A speed of 5 gives nothing
  // rather than 0.2, and 60 is held at 1.
  for (const Case c : {Case{5, 0}, Case{10, 0.4f}, Case{25, 1}, Case{60, 1}}) {
    SCOPED_TRACE(c.speed);
    const InputSystem input;  // a fresh input state
    PadRumble& rumble = GameObject::Create("Car").AddComponent<PadRumble>();
    Collision hit;
    hit.relativeVelocity = {0, 0, c.speed};
    rumble.OnCollisionEnter(hit);
    EXPECT_FLOAT_EQ(Input::state().rumble.strength, c.strength);
  }
  const InputSystem input;
  // The switch is static and outlives this test, so it is turned on again at the end. A speed of
  // 30 would otherwise give full strength.
  Input::rumbleEnabled = false;
  Collision hit;
  hit.relativeVelocity = {0, 0, 30};
  GameObject::Create("Car").AddComponent<PadRumble>().OnCollisionEnter(hit);
  EXPECT_FLOAT_EQ(Input::state().rumble.strength, 0.0f) << "rumble off in the settings";
  Input::rumbleEnabled = true;
}
}  // namespace
