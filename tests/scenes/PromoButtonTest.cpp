// The promotion button of the menu scene, used as a player would: it shows
// the picture of the game it promotes, and a click on it promotes that game.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "menus/PromoClickController.h"
#include "menus/PromoDataController.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/FakeOpener.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiTestScene.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class PromoButtonTest : public UiTestScene {
 protected:
  void TearDown() override {
    MobileAds::Reset();
    UiTestScene::TearDown();
  }
  /// Starts as the game does, with only game `unclicked` left to promote, on the menu scene.
  void StartOnTheMenu(int unclicked) {
    Runtime::Get().Reset();  // the UI and input systems stay in the frame
    MobileAds::Reset();
    RegisterScenes();
    CreateSurvivingServices();
    for (auto& entry : PromoDataController::Instance->playerData.PromoListList)
      entry.isPromoClicked = entry.Id != unclicked;
    Random::InitState(3);
    ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
    Frames(1);
    GameObject* root = GameObject::Find("PromoButton");
    ASSERT_TRUE(root);
    button = root->GetComponent<PromoClickController>();
    ASSERT_TRUE(button);
    picture = &root->transform().Find("Picture")->gameObject();
  }
  Vector2 PictureCentre() const {
    const ScreenRect& r = picture->GetComponent<RectTransform>()->rect();
    return {r.x + r.width / 2, r.y + r.height / 2};  // headless: one canvas unit per pixel
  }

  PromoClickController* button = nullptr;
  GameObject* picture = nullptr;
};

TEST_F(PromoButtonTest, PictureIsTheOneOfThePromotedGame) {
  std::set<const Sprite*> shown;
  for (int id = 1; id <= 3; ++id) {
    SCOPED_TRACE(id);
    StartOnTheMenu(id);
    ASSERT_TRUE(picture->activeInHierarchy());
    const Sprite* sprite = picture->GetComponent<Image>()->sprite;
    EXPECT_EQ(sprite, button->promoSpriteList[id - 1]);
    shown.insert(sprite);
  }
  EXPECT_EQ(shown.size(), 3u) << "each game has a picture of its own";
}

TEST_F(PromoButtonTest, AClickPromotesTheGameShown) {
  FakeOpener opener;
  StartOnTheMenu(2);
  Click(PictureCentre());

  auto args = opener.WaitForStart();
  ASSERT_TRUE(args.has_value());
  ASSERT_EQ(args->size(), 1u);
  EXPECT_EQ((*args)[0], "https://play.google.com/store/apps/details?id=com.kickdrive.derbyarena");
  for (const auto& entry : PromoDataController::Instance->playerData.PromoListList)
    EXPECT_TRUE(entry.isPromoClicked) << entry.Id;
  EXPECT_FALSE(picture->activeInHierarchy()) << "every game has been promoted";
  std::ifstream in(dataDir / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find(R"("name":"PromoClicked")"), std::string::npos);
}
}  // namespace
