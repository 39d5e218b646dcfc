// The bump rules of the plain ball, as a table: the player's car aims when it
// faces its aim point (60 degrees counting as facing) and otherwise pushes
// along the flattened contact with its speed capped at 130; AI cars push by
// their role; without a stadium every bump is a plain push.
#include "soccer/BallBump.h"

#include <gtest/gtest.h>

#include <cmath>

#include "VectorExpect.h"
#include "platform/core/Quaternion.h"

namespace {
// The car at the origin facing +Z; the ball ahead and a little up.
BumpContact Contact(float speed) {
  return {.carPosition = Vector3::zero(),
          .carForward = Vector3::forward(),
          .awayFromCar = Vector3(0, 0.6f, 0.8f),
          .speed = speed,
          .bumperForce = 2.0f};
}

Vector3 AimAt(float degreesOffForward) { return Quaternion::Euler({0, degreesOffForward, 0}) * Vector3(0, 0, 20); }

struct PlayerCase {
  const char* what;
  float speed;
  float aimDegrees;  // NAN: no stadium
  Vector3 expected;
};

TEST(BallBumpTest, PlayerBumpAimsWhenFacingAndCapsAGlancingBlow) {
  const Vector3 glancingAt130 = Vector3(0, 0, 0.8f) * (2.0f * 130.0f);
  const PlayerCase cases[] = {
      {"facing: aimed, speed uncapped", 200, 0, Vector3(0, 0, 1) * (2.0f * 200)},
      {"exactly 60 degrees counts as facing", 200, 60, AimAt(60).normalized() * (2.0f * 200)},
      {"past 60 degrees: along the contact, flattened, capped", 200, 61, glancingAt130},
      {"slow glancing blow keeps its speed", 50, 120, Vector3(0, 0, 0.8f) * (2.0f * 50)},
      {"no stadium: along the contact", 200, NAN, glancingAt130},
  };
  for (const PlayerCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Vector3 aim = std::isnan(c.aimDegrees) ? Vector3::zero() : AimAt(c.aimDegrees);
    ExpectNear(PlayerBumpImpulse(Contact(c.speed), std::isnan(c.aimDegrees) ? nullptr : &aim), c.expected, 1e-3f);
  }
}

TEST(BallBumpTest, AIBumpsByRole) {
  const Vector3 playerAim(20, 0, 0);
  const Vector3 aiForward(0, 0, -1);
  const Vector3 plain = Vector3(0, 0.6f, 0.8f) * (2.0f * 50);  // the vertical part is kept

  const BumpImpulses mate = AIBumpImpulses(Contact(50), true, false, &playerAim, &aiForward);
  ASSERT_EQ(mate.count, 1);
  ExpectNear(mate.impulse[0], Vector3(1, 0, 0) * (2.0f * 5 * 50), 1e-3f);
  EXPECT_NEAR(mate.impulse[0].magnitude(), 5 * (2.0f * 50), 1e-2f) << "five times a plain bump at that speed";

  const BumpImpulses opponent = AIBumpImpulses(Contact(50), false, false, &playerAim, &aiForward);
  ASSERT_EQ(opponent.count, 1);
  ExpectNear(opponent.impulse[0], plain, 1e-3f);

  const BumpImpulses smart = AIBumpImpulses(Contact(50), false, true, &playerAim, &aiForward);
  ASSERT_EQ(smart.count, 2);
  ExpectNear(smart.impulse[0], aiForward * (2.0f * 3 * 50), 1e-3f);
  ExpectNear(smart.impulse[1], plain, 1e-3f);

  const BumpImpulses mateWithoutStadium = AIBumpImpulses(Contact(50), true, false, nullptr, nullptr);
  ASSERT_EQ(mateWithoutStadium.count, 1);
  ExpectNear(mateWithoutStadium.impulse[0], plain, 1e-3f);
}
}  // namespace
