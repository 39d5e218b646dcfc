// The car simulation on a long flat road: engine and gears, brakes, reverse,
// steering, handling presets, nitrous, the hooks and finding a car's controller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Prefab.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarHooks.h"
#include "platform/vehicle/CarSettings.h"
#include "scenes/PlayerCars.h"

namespace {
// Tiles of 100 m with centres from z = -100 to 2200, so the road runs from -150 to 2250 with its
// top at y = 0.
constexpr int kTiles = 24;
// Turns the seconds in these tests into physics steps. It has to match the step length the physics
// runs at, or every time limit and rate below shifts.
constexpr int kStepsPerSecond = 50;

// The values index PlayerCarPrefabs(), so their order must follow that list.
enum Garage { Rookie, Striker, Bulldog, Viper, Titan };

// Tests drive a car by writing its input fields and running steps. Those that compare several cars
// or presets call Reset and SetUp again for each one, so every run begins on a new road with no
// car left from the last.
class CarControllerTest : public PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    // The preset is static and some tests change it, so it is set both here and in TearDown.
    // Because SetUp writes it, a test that wants another preset must assign it after calling
    // SetUp.
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);
    // A straight long enough to reach any car's top speed, in tiles: a wheel's
    // ray misses its mark on a box whose centre lies a kilometre away.
    for (int i = 0; i < kTiles; ++i) Box("Road", {0, -0.5f, -100.0f + 100.0f * i}, {100, 1, 100});
  }
  void TearDown() override {
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);
    // The hook is static too. Left set, it would be called by the cars of later tests.
    CarHooks::publishSpeed = nullptr;
    PhysicsFixture::TearDown();
  }
  /// A car of the garage standing on the road, settled on its suspension.
  static CarController& Car(Garage garage = Striker) {
    // The car starts 0.3 m above the road and drops onto its springs. The 50 steps, one second,
    // let the bounce die down before anything is measured.
    GameObject& car = Instantiate(*PlayerCarPrefabs()[garage], {0, 0.3f, 0});
    CarController& c = *car.GetComponent<CarController>();
    Steps(50);
    return c;
  }
  static void Seconds(float s) { Steps(static_cast<int>(s * kStepsPerSecond)); }
  /// Full gas until the car reaches `speed` (or `limit` seconds pass).
  static void Accelerate(CarController& car, float speed, float limit = 20.0f) {
    car.gasInput = 1.0f;
    // Returns quietly when the limit runs out, after 1000 steps by default, so a test that depends
    // on the speed has to check it. The gas is released at the end and must be set again to keep
    // pulling.
    for (int i = 0; i < limit * kStepsPerSecond && car.speed() < speed; ++i) Steps(1);
    car.gasInput = 0.0f;
  }
};

TEST_F(CarControllerTest, FullGasReachesTheTopSpeedAndHoldsIt) {
  for (Garage garage : {Rookie, Striker, Bulldog, Viper, Titan}) {
    Runtime::Get().Reset();
    SetUp();
    CarController& car = Car(garage);
    car.gasInput = 1.0f;
    Seconds(28.0f);
    float lowest = 1e9f, highest = 0.0f;
    // Both extremes over two seconds are kept, because a single reading could miss a speed that
    // swings around the limit.
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
      Steps(1);
      lowest = std::min(lowest, car.speed());
      highest = std::max(highest, car.speed());
    }
    SCOPED_TRACE(car.gameObject().name);
    EXPECT_GT(lowest, 0.95f * car.tuning.maxSpeed) << "reached";
    EXPECT_LT(highest, 1.02f * car.tuning.maxSpeed) << "and not passed";
    // Forward gears count from 1 and reverse is 0, so the top gear's number equals the number of
    // ratios.
    EXPECT_EQ(car.currentGear(), static_cast<int>(car.tuning.gearRatios.size())) << "in top gear";
  }
}

TEST_F(CarControllerTest, GearsShiftUpWithSpeedAndTheEngineRevs) {
  CarController& car = Car();
  EXPECT_EQ(car.currentGear(), 1);
  const float idle = car.engineRPM();
  EXPECT_NEAR(idle, car.tuning.minEngineRPM, 50.0f);
  Accelerate(car, 100.0f);
  EXPECT_GE(car.currentGear(), 3);
  EXPECT_GT(car.engineRPM(), idle + 1000.0f);
}

TEST_F(CarControllerTest, BrakingFromSpeedStopsWithinAShortDistance) {
  CarController& car = Car();
  Accelerate(car, 100.0f);
  ASSERT_GE(car.speed(), 100.0f);
  const float start = car.transform().position().z;
  car.brakeInput = 1.0f;
  int steps = 0;
  // The loop ends at 1 and not at 0, since a brake still held at a standstill puts the car into
  // reverse. The ten-second cap ends the loop if the car never slows.
  while (car.speed() > 1.0f && steps < 10 * kStepsPerSecond) {
    Steps(1);
    ++steps;
  }
  EXPECT_GT(car.brakeInput, 0.0f);
  EXPECT_LT(car.speed(), 1.0f) << "stopped";
  // 100 speed is 27.8 m/s; tyres gripping about 1 g stop in about 40 m.
  EXPECT_LT(car.transform().position().z - start, 55.0f);
  // From 27.8 m/s, stopping in 15 m would take about 26 m/s², far beyond the tyres, while the 55 m
  // limit above asks for about 7 m/s².
  EXPECT_GT(car.transform().position().z - start, 15.0f) << "no faster than the tyres allow";
}

TEST_F(CarControllerTest, HeldBrakeAtAStandStillReversesAndGasDrivesForwardAgain) {
  CarController& car = Car();
  car.brakeInput = 1.0f;
  EXPECT_EQ(car.brakingInput(), 1.0f) << "braking, until it reverses";
  Seconds(2.0f);
  EXPECT_TRUE(car.reversing());
  EXPECT_EQ(car.currentGear(), 0);
  EXPECT_LT(car.transform().position().z, -1.0f) << "backed up";
  // speed() has no sign, so backing up also reads as a positive figure.
  EXPECT_LE(car.speed(), car.tuning.reverseMaxSpeed + 1.0f);
  EXPECT_EQ(car.brakingInput(), 0.0f) << "backing up on the brake pedal is not braking";
  car.brakeInput = 0.0f;
  car.gasInput = 1.0f;
  // One step is too short to cancel the backward roll, so this catches the moment when the pedals
  // have swapped roles and the gas acts as the brake.
  Steps(1);
  EXPECT_TRUE(car.reversing()) << "still rolling back";
  EXPECT_EQ(car.brakingInput(), 1.0f) << "the gas brakes it";
  Seconds(3.0f);
  EXPECT_FALSE(car.reversing());
  // Velocity is taken in the car's own frame because only its z tells forward from backward;
  // speed() would pass either way.
  EXPECT_GT(car.transform().InverseTransformDirection(car.rigid()->velocity()).z, 3.0f) << "rolling forward";
}

TEST_F(CarControllerTest, SteeringNarrowsWithSpeed) {
  CarController& car = Car();
  car.steerInput = 1.0f;
  Seconds(0.5f);
  const float parked = car.wheels[CarController::FrontLeft]->steerAngle;
  EXPECT_NEAR(parked, car.tuning.lowSpeedSteerAngle, 1.0f) << "full lock at a stand-still";
  EXPECT_EQ(car.wheels[CarController::RearLeft]->steerAngle, 0.0f);
  car.steerInput = 0.0f;
  Accelerate(car, 130.0f);
  car.gasInput = 1.0f;
  car.steerInput = 1.0f;
  // A fifth of a second only, so the angle is read before the turn can take much speed off.
  Steps(10);
  EXPECT_LT(car.wheels[CarController::FrontLeft]->steerAngle, car.tuning.highSpeedSteerAngle + 6.0f);
}

TEST_F(CarControllerTest, APresetChangeAltersTheHandling) {
  // The same full-lock turn at speed under three presets: the body's slide
  // angle (between where it points and where it goes) tells them apart.
  auto slide = [&](HandlingPreset preset) {
    Runtime::Get().Reset();
    SetUp();
    // Must come after SetUp, which puts the preset back to Fun.
    CarSettings::handlingPreset = static_cast<int>(preset);
    CarController& car = Car();
    Accelerate(car, 80.0f);
    car.gasInput = 0.6f;
    car.steerInput = 1.0f;
    float worst = 0.0f;
    for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
      Steps(1);
      Vector3 local = car.transform().InverseTransformDirection(car.rigid()->velocity());
      // Sideways 1 m/s against forward 10 gives atan2(1, 10), about 0.1 radians or 5.7 degrees.
      // Below 1 m/s forward the angle would be mostly noise, so those steps are left out.
      if (local.z > 1.0f) worst = std::max(worst, std::fabs(std::atan2(local.x, local.z)) * 57.3f);
    }
    return worst;
  };
  const float fun = slide(HandlingPreset::Fun);
  const float simulator = slide(HandlingPreset::Simulator);
  const float drift = slide(HandlingPreset::Drift);
  // The rear-drive coupe is lively: its tail steps out a little even so.
  EXPECT_LT(fun, 8.0f) << "the fun preset keeps the car pointing where it goes";
  // The margins are relative to the preset before: if fun gave 6 degrees, the simulator would need
  // more than 9, and drift at least 8 more than the simulator's own figure.
  EXPECT_GT(simulator, fun + 3.0f) << "no help: the tail steps out more";
  EXPECT_GT(drift, simulator + 8.0f) << "the drift preset lets it slide, short of a spin";
}

TEST_F(CarControllerTest, NoPresetSpinsACarOnFullLockAtSixty) {
  // Every car under every preset: to 60, then full lock with the pace held.
  // The slide angle (between where the body points and where it goes) tells
  // a drift from a spin.
  for (int preset = 0; preset < CarSettings::kPresetCount; ++preset)
    for (Garage garage : {Rookie, Striker, Bulldog, Viper, Titan}) {
      Runtime::Get().Reset();
      SetUp();
      // Widens the ground to 250 m on either side for z from -150 to 450, level with the road, so
      // a turning car does not drive off the edge.
      Box("Field", {0, -0.5f, 150.0f}, {500, 1, 600});
      CarSettings::handlingPreset = preset;
      CarController& car = Car(garage);
      Accelerate(car, 60.0f);
      car.steerInput = 1.0f;
      float worst = 0.0f;
      for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
        // Holds the pace near 60 by switching between more and less gas, as full lock keeps taking
        // speed off.
        car.gasInput = car.speed() < 60.0f ? 0.6f : 0.2f;
        Steps(1);
        const Vector3 local = car.transform().InverseTransformDirection(car.rigid()->velocity());
        // The check uses total speed, not forward speed, so a car sliding backwards still counts:
        // velocity (0, -10) gives 180 degrees. Testing z alone would skip the very steps in which
        // it has spun.
        if (std::hypot(local.x, local.z) > 2.0f) worst = std::max(worst, std::fabs(std::atan2(local.x, local.z)) * 57.3f);
      }
      SCOPED_TRACE(car.gameObject().name + " under preset " + std::to_string(preset));
      EXPECT_LT(worst, 45.0f) << "a slide, not a spin";
      EXPECT_GT(car.transform().up().y, 0.9f) << "on its wheels";
    }
}

TEST_F(CarControllerTest, TheSimulatorPresetStopsEveryCarFromOneHundredWithinFiftyMetres) {
  for (Garage garage : {Rookie, Striker, Bulldog, Viper, Titan}) {
    Runtime::Get().Reset();
    SetUp();
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Simulator);
    CarController& car = Car(garage);
    Accelerate(car, 100.0f);
    const float start = car.transform().position().z;
    car.brakeInput = 1.0f;
    // Stops at 0.5, before the held brake can turn into reverse and spoil the distance.
    for (int i = 0; i < 10 * kStepsPerSecond && car.speed() > 0.5f; ++i) Steps(1);
    SCOPED_TRACE(car.gameObject().name);
    EXPECT_LT(car.speed(), 0.5f);
    EXPECT_LT(car.transform().position().z - start, 50.0f);
    EXPECT_NEAR(car.transform().position().x, 0.0f, 1.0f) << "in a straight line";
  }
}

TEST_F(CarControllerTest, TheEngineStopsPushingWheelsPastTheRedLine) {
  // In the air, full gas for a second: the driven wheels spin up to what the
  // red line allows in first gear and no further. Top gear reaches the top
  // speed just under the red line, so first gear's red line lies near the top
  // speed times the ratio of the two gears.
  CarController& car = Car(Viper);
  // A second's fall is about 5 m under ordinary gravity, so from 40 m the wheels stay clear of the
  // road throughout.
  car.transform().SetPosition({0, 40, 0});
  car.gasInput = 1.0f;
  Seconds(1.0f);
  const auto& ratios = car.tuning.gearRatios;
  // With a top speed of 200, a first ratio of 4 and a top ratio of 1, this is 200 / 4 / 0.95,
  // about 52.6. Dividing by 0.95 goes from the top speed up to the red line.
  const float redLineInFirst = car.tuning.maxSpeed * ratios.back() / ratios.front() / 0.95f;
  for (int wheel : {CarController::RearLeft, CarController::RearRight}) {
    const WheelCollider& w = *car.wheels[wheel];
    ASSERT_FALSE(w.isGrounded());
    // Wheel turns per minute to km/h at the tread: 600 rpm on a 0.35 m radius is 62.8 rad/s, 22
    // m/s or about 79 km/h.
    const float surface = w.rpm() * 2.0f * 3.14159265f / 60.0f * w.radius * 3.6f;
    EXPECT_LT(surface, redLineInFirst * 1.05f);
    EXPECT_GT(surface, redLineInFirst * 0.9f) << "but revs up to it";
  }
  EXPECT_LE(car.engineRPM(), car.tuning.maxEngineRPM);
}

TEST_F(CarControllerTest, EveryCarTakesAFullLockTurnAtSpeedOnItsWheels) {
  for (Garage garage : {Rookie, Striker, Bulldog, Viper, Titan}) {
    Runtime::Get().Reset();
    SetUp();
    Box("Field", {0, -0.5f, 150.0f}, {500, 1, 600});  // room to circle beside the road
    CarController& car = Car(garage);
    Accelerate(car, 110.0f);
    car.gasInput = 1.0f;
    // Odd entries, Striker and Viper, steer one way and the rest the other, so both directions are
    // tried.
    car.steerInput = garage % 2 ? 1.0f : -1.0f;
    float lowestUp = 1.0f;
    for (int i = 0; i < 4 * kStepsPerSecond; ++i) {
      Steps(1);
      // The lowest value of the whole turn is kept, so a car that tips and recovers still fails.
      // An up.y of 0.9 is a lean of about 26 degrees.
      lowestUp = std::min(lowestUp, car.transform().up().y);
    }
    SCOPED_TRACE(car.gameObject().name);
    EXPECT_GT(lowestUp, 0.9f) << "leans, but stays on its wheels";
    EXPECT_GT(car.speed(), 40.0f) << "and keeps going";
  }
}

TEST_F(CarControllerTest, AnOverturnedCarIsPutBackOnItsWheels) {
  CarController& car = Car();
  // The 180 about z lays the car on its roof; the 30 about y is the heading that must survive the
  // recovery.
  car.transform().SetPositionAndRotation({0, 1.5f, 0}, Quaternion::Euler(0, 30, 180));
  Seconds(2.0f);
  EXPECT_LT(car.transform().up().y, 0.0f) << "still on its roof";
  Seconds(2.0f);
  EXPECT_GT(car.transform().up().y, 0.95f) << "upright again after 3 s";
  EXPECT_NEAR(car.transform().eulerAngles().y, 30.0f, 5.0f) << "heading kept";
  car.gasInput = 1.0f;
  Seconds(2.0f);
  EXPECT_GT(car.speed(), 20.0f) << "and drives on";
}

TEST_F(CarControllerTest, EffectiveBoostNeedsNitrousReserveAndGas) {
  // The cases sit on either side of each limit: gas 0.5 boosts and 0.49 does not, a reserve of 5.1
  // boosts and exactly 5 does not. A result of 1 means no boost.
  struct Case {
    bool useNOS;
    float reserve, gas, boost, expected;
  } cases[] = {
      {true, 100, 1.0f, 2.5f, 2.5f}, {true, 100, 0.5f, 1.8f, 1.8f}, {true, 100, 0.49f, 2.5f, 1.0f},
      {true, 5.0f, 1.0f, 2.5f, 1.0f}, {true, 5.1f, 1.0f, 2.5f, 2.5f}, {false, 100, 1.0f, 2.5f, 1.0f},
  };
  GameObject& object = GameObject::Create("Car");
  // A bare controller without wheels is enough, because no step runs and the result follows from
  // the fields set below.
  CarController& car = object.AddComponent<CarController>();
  for (const Case& c : cases) {
    car.tuning.useNOS = c.useNOS;
    car.NoS = c.reserve;
    car.gasInput = c.gas;
    car.boostInput = c.boost;
    EXPECT_FLOAT_EQ(car.effectiveBoostInput(), c.expected)
        << "nitrous " << c.useNOS << ", reserve " << c.reserve << ", gas " << c.gas;
  }
}

TEST_F(CarControllerTest, NitrousDrainsWhileBoostingAndRefillsAfter) {
  CarController& car = Car();
  car.gasInput = 1.0f;
  car.boostInput = CarController::kMaxBoost;
  Seconds(2.0f);
  const float drained = car.NoS;
  // The reserve starts at 100, so a drain of 20 per second, say, would leave 60 here.
  EXPECT_NEAR(drained, 100.0f - 2.0f * car.tuning.nosDrainPerSecond, 2.0f);
  Seconds(10.0f);
  EXPECT_LE(car.NoS, CarController::kMinNosReserve + 1.0f) << "boosting stops near the bottom of the reserve";
  // Near the bottom the reserve can end on either side of the minimum, so the expected boost is
  // worked out from where it stopped.
  EXPECT_FLOAT_EQ(car.effectiveBoostInput(), car.NoS > CarController::kMinNosReserve ? 2.5f : 1.0f);
  car.boostInput = 1.0f;
  const float low = car.NoS;
  Seconds(2.0f);
  EXPECT_NEAR(car.NoS, low + 2.0f * car.tuning.nosRefillPerSecond, 1.0f);
}

TEST_F(CarControllerTest, NitrousMakesTheCarFaster) {
  CarController& plain = Car();
  plain.gasInput = 1.0f;
  Seconds(4.0f);
  // Copied out now, because the Reset below destroys this car.
  const float withoutBoost = plain.speed();
  Runtime::Get().Reset();
  SetUp();
  CarController& boosted = Car();
  boosted.gasInput = 1.0f;
  boosted.boostInput = CarController::kMaxBoost;
  Seconds(4.0f);
  EXPECT_GT(boosted.speed(), withoutBoost + 5.0f);
}

TEST_F(CarControllerTest, SpeedIsPublishedAfterEveryStepAsVelocityTimesThreePointSix) {
  // Static, so that the hook's lambda can reach them without capturing anything. They would keep
  // old values if the test ran again, hence the assignments below.
  static float published;
  static int calls;
  published = -1.0f;
  calls = 0;
  CarHooks::publishSpeed = [](float speed) {
    published = speed;
    ++calls;
  };
  CarController& car = Car();
  car.gasInput = 1.0f;
  // Counting starts over because the settling steps inside Car() have already published.
  calls = 0;
  Steps(30);
  EXPECT_EQ(calls, 30);
  EXPECT_FLOAT_EQ(published, car.speed());
  // The figure is taken at the start of the step, before the step's physics.
  Steps(1);
  // Read between two steps: the next step should publish exactly this speed, even though its
  // physics then changes the velocity.
  const float before = car.rigid()->velocity().magnitude() * 3.6f;
  Steps(1);
  EXPECT_NEAR(car.speed(), before, 0.01f);
}

TEST_F(CarControllerTest, TheControllerIsFoundFromAnyPartOfTheCar) {
  CarController& car = Car();
  GameObject& root = car.gameObject();
  const Transform* body = root.transform().Find("Body");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(CarController::Of(body->gameObject()), &car);
  EXPECT_EQ(CarController::Of(car.wheels[CarController::RearRight]->gameObject()), &car);
  EXPECT_EQ(CarController::OfCollider(*body->gameObject().GetComponent<Collider>()), &car);
  EXPECT_EQ(CarController::FindAll(), std::vector<CarController*>{&car});
  GameObject& stranger = GameObject::Create("Stranger");
  EXPECT_EQ(CarController::Of(stranger), nullptr);
}

TEST_F(CarControllerTest, EnginePitchFollowsTheRevsAndTheTyresSkidInASlide) {
  CarController& car = Car();
  // The sources are told apart only by their order on the car: engine first, skid second. Adding
  // another in front would break both lookups.
  const AudioSource* engine = car.gameObject().GetComponents<AudioSource>()[0];
  const AudioSource* skid = car.gameObject().GetComponents<AudioSource>()[1];
  Frames(5);
  const float idlePitch = engine->pitch;
  EXPECT_LT(skid->volume, 0.05f);
  Accelerate(car, 70.0f);
  car.gasInput = 1.0f;
  Frames(5);
  EXPECT_GT(engine->pitch, idlePitch + 0.3f);
  car.gasInput = 0.0f;
  // Handbrake, full lock and the drift preset together force a slide, and 40 frames give the skid
  // sound time to rise.
  car.handbrakeInput = 1.0f;
  car.steerInput = 1.0f;
  CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Drift);
  Frames(40);
  EXPECT_GT(skid->volume, 0.3f);
}
}  // namespace
