// The garage's five cars on the road: the figures that the garage's bars
// promise rise with the price, the rear-drive cars are the lively ones,
// every car leans visibly in hard corners and
// launches without sitting on the rev limiter, and no car leaves flat ground
// made of many boxes or mesh tiles at any speed it can reach.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/Prefab.h"
#include "platform/vehicle/CarSettings.h"
#include "platform/vehicle/DrivingTrials.h"
#include "scenes/PlayerCars.h"

namespace {
class DrivingTableTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    CarSettings::handlingPreset = static_cast<int>(HandlingPreset::Fun);  // the preset of every match
  }
};

TEST_F(DrivingTableTest, EachStepUpTheGarageIsFasterQuickerAndGripsMore) {
  std::vector<DrivingFigures> table;
  std::string printed = FiguresHeading() + "\n";
  for (const Prefab* car : PlayerCarPrefabs()) {
    table.push_back(MeasureCar(*car));
    printed += FormatFigures(car->name(), table.back()) + "\n";
  }
  SCOPED_TRACE(printed);
  for (size_t k = 0; k < table.size(); ++k) {
    const DrivingFigures& f = table[k];
    SCOPED_TRACE(PlayerCarPrefabs()[k]->name());
    if (k > 0) {
      const DrivingFigures& cheaper = table[k - 1];
      EXPECT_GT(f.topSpeed, cheaper.topSpeed + 5.0f) << "faster";
      EXPECT_LT(f.zeroTo100, cheaper.zeroTo100 - 0.2f) << "quicker to 100";
      EXPECT_GT(f.corneringG, cheaper.corneringG + 0.03f) << "more grip in corners";
    }
    EXPECT_GT(f.rollDegrees, 2.0f) << "leans visibly at the grip limit";
    EXPECT_LT(f.rollDegrees, 4.0f) << "but not like a boat";
    EXPECT_LT(f.limiterShare, 0.05f) << "launches on grip, not on the rev limiter";
    EXPECT_GT(f.topWithNitrous, f.topSpeed + 30.0f) << "nitrous lifts the top speed";
    EXPECT_LT(f.brakingFrom100, 50.0f);
  }
  // Characters: the rear-drive coupe and sports car let their tails step out
  // in a fast turn on the gas; the starter, the heavy all-wheel drive and the
  // supercar stay planted.
  enum { Rookie, Striker, Bulldog, Viper, Titan };
  for (int lively : {Striker, Viper})
    for (int planted : {Rookie, Bulldog, Titan})
      EXPECT_GT(table[lively].slideDegrees, table[planted].slideDegrees + 1.5f) << lively << " against " << planted;
}

TEST_F(DrivingTableTest, NoCarLeavesTiledFlatGroundUpToItsTopSpeedWithNitrous) {
  for (TrialGround ground : {TrialGround::Boxes, TrialGround::MeshTiles})
    for (const Prefab* car : PlayerCarPrefabs()) {
      const DrivingFigures f = MeasureCar(*car, ground);
      SCOPED_TRACE(car->name() + (ground == TrialGround::Boxes ? " on boxes" : " on mesh tiles"));
      EXPECT_EQ(f.airborneSteps, 0) << "every wheel on the ground at every step";
      EXPECT_LT(f.worstTiltDegrees, 3.0f) << "the body level";
      EXPECT_GT(f.topWithNitrous, 180.0f) << "at full speed";
    }
}
}  // namespace
