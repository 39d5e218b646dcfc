/*
 * Checks that an indicator object stays active unless a loaded player profile is in mode 1. A case
 * resets the runtime, builds a profile controller if it wants one, and creates the indicator last,
 * so the profile is in place before the indicator first runs.
 */
#include "presentation/IndicatorController.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "state/PlayerData.h"
#include "state/PlayerDataController.h"

namespace {
class IndicatorControllerTest : public RuntimeFixture {
 protected:
  /// A profile controller built from an empty template, its mode set to `mode`.
  static void Profile(int mode) {
    // The template is linked before the batch ends; the mode is written afterwards, to the
    // controller's own playerData.
    Runtime::Get().BeginBatch();
    GameObject& root = GameObject::Create("PlayerDataController");
    GameObject& tmpl = GameObject::Create("Template", &root.transform());
    tmpl.AddComponent<PlayerData>();
    PlayerDataController& controller = root.AddComponent<PlayerDataController>();
    controller.defaultPlayerDataObject = &tmpl;
    Runtime::Get().EndBatch();
    controller.playerData.CurrentMode = mode;
  }
};

TEST_F(IndicatorControllerTest, ShowsOnlyWhereNoProfileInModeOneIsLoaded) {
  struct Case {
    bool profile;
    int mode;
    bool shown;
  };
  for (Case c : {Case{false, 0, true}, Case{true, 1, false}, Case{true, 0, true}, Case{true, 2, true}}) {
    SCOPED_TRACE(testing::Message() << "profile " << c.profile << " mode " << c.mode);
    // Removes the previous case's controller, so a case has one profile at most.
    Runtime::Get().Reset();
    if (c.profile) Profile(c.mode);
    GameObject& indicator = GameObject::Create("Indicator");
    indicator.AddComponent<IndicatorController>();
    Frames(2);
    EXPECT_EQ(indicator.activeSelf(), c.shown);
  }
}
}  // namespace
