// A level's own operations: its intro cameras one after another, its AI cars
// switched on together or one per call, and their race times ranked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "match/Level.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// The fixture builds one level with four intro cameras, all off, and three AI cars, all disabled,
// and the tests then call the level's methods directly. The level component is added first and its
// lists are filled afterwards, all inside one batch. The cars' plain pointers stay in list order,
// so cars[i] is also entry i of the level's own list.
class LevelTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    Runtime::Get().BeginBatch();
    level = &GameObject::Create("Level").AddComponent<Level>();
    for (int i = 0; i < 4; ++i) {
      GameObject& camera = GameObject::Create("IntroCamera", &level->transform());
      camera.SetActive(false);
      level->CamerasList.push_back(camera);
    }
    for (int i = 0; i < 3; ++i) {
      TavikSmartAICar& car = GameObject::Create("AICar").AddComponent<TavikSmartAICar>();
      car.SetEnabled(false);  // held back until the countdown ends
      cars.push_back(&car);
      level->smartCarList.push_back(car);
    }
    Runtime::Get().EndBatch();
  }
  int CamerasOn() const {
    int on = 0;
    for (const Handle<GameObject>& camera : level->CamerasList) on += camera->activeSelf();
    return on;
  }

  Level* level = nullptr;
  std::vector<TavikSmartAICar*> cars;
};

TEST_F(LevelTest, IntroCamerasComeOnOneAfterAnotherAndGoOffTogetherWithTheCarsStarting) {
  level->ActiveCamera(1);
  level->ActiveCamera(2);
  EXPECT_TRUE(level->CamerasList[0]->activeSelf()) << "earlier cameras stay on";
  EXPECT_EQ(CamerasOn(), 2);
  // With four cameras the valid indexes are 0 to 3, so 5 must be logged and leave the two lit
  // cameras as they are.
  level->ActiveCamera(5);
  EXPECT_TRUE(Logged("no intro camera 5"));
  EXPECT_EQ(CamerasOn(), 2);
  level->DeActiveCameras();
  EXPECT_EQ(CamerasOn(), 0);
  for (TavikSmartAICar* car : cars) EXPECT_TRUE(car->enabled());
}

TEST_F(LevelTest, ActiveCarsSwitchesOnOneCarPerCallInListOrder) {
  level->activeCars();
  EXPECT_TRUE(cars[0]->enabled());
  EXPECT_FALSE(cars[1]->enabled());
  Destroy(cars[1]->gameObject());
  Frames(1);
  // Slot 1 is now empty, and this call uses up its turn without lighting car 2; the call after it
  // does that.
  level->activeCars();  // a destroyed car's turn passes
  level->activeCars();
  EXPECT_TRUE(cars[2]->enabled());
  level->activeCars();  // past the last car: nothing left to switch on
  EXPECT_EQ(level->smartCarList.size(), 3u);
  for (const std::string& line : log) EXPECT_EQ(line.find("Level"), std::string::npos) << line;
}

TEST_F(LevelTest, TheTimesListRanksTheCarsRaceTimes) {
  const float starts[] = {2, 0, 1}, ends[] = {50, 62, 40};
  for (int i = 0; i < 3; ++i) {
    cars[i]->startTime = starts[i];
    cars[i]->endTime = ends[i];
  }
  level->setTimesList();
  // End minus start gives 48, 62 and 39 in car order, which the list holds sorted with the fastest
  // first.
  EXPECT_EQ(level->timesList, (std::vector<float>{39, 48, 62}));
  cars[0]->endTime = 70;
  level->setTimesList();
  EXPECT_EQ(level->timesList, (std::vector<float>{39, 62, 68})) << "a new list each time";
}
}  // namespace
