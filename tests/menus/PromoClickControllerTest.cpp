// The promotion button: which game it shows and what a tap does.
#include "menus/PromoClickController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "RuntimeFixture.h"
#include "menus/PromoData.h"
#include "menus/PromoDataController.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/FakeOpener.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteSheet.h"

namespace {
using Entries = std::vector<PromoDataSerializeableScript>;

// Puts the promotion data in place before a button exists, because a button picks its first game
// as soon as it is enabled. Tests change the list through data and look at the newest button's
// picture object through picture.
class PromoClickControllerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    // Components added inside a batch wake at EndBatch, so the controller already has its default
    // list object when it starts. Without the batch it would wake inside AddComponent, one line
    // too early.
    Runtime::Get().BeginBatch();
    GameObject& object = GameObject::Create("PromoData");
    GameObject& defaults = GameObject::Create("Defaults", &object.transform());
    defaults.AddComponent<PromoData>();  // an empty default list; each test sets its entries
    data = &object.AddComponent<PromoDataController>();
    data->defaultPlayerDataObject = &defaults;
    Runtime::Get().EndBatch();
  }
  /// A button over `entries`, with the pictures of kPictures; enabling it
  /// makes its first choice.
  PromoClickController& Button(const Entries& entries) {
    // The list is replaced in memory before the button exists, so the first pick already draws
    // from these entries.
    data->playerData.PromoListList = entries;
    GameObject& root = GameObject::Create("PromoButton");
    // Each call points picture at a new object. A test that builds several buttons in a loop
    // therefore checks the latest one.
    picture = &GameObject::Create("Picture", &root.transform());
    // The batch holds back the first pick until the sprites and the image are set.
    Runtime::Get().BeginBatch();
    auto& button = root.AddComponent<PromoClickController>();
    for (const char* name : kPictures) button.promoSpriteList.push_back(SpriteSheet::Find(name));
    button.promoImage = picture->AddComponent<Image>();
    Runtime::Get().EndBatch();
    return button;
  }
  /// The Id of the game whose picture is shown.
  int ShownId() const {
    // Compares sprite pointers, so it relies on Find giving the same sprite for the same name. It
    // doesn't look at whether the picture is active; callers check that themselves.
    const Sprite* shown = picture->GetComponent<Image>()->sprite;
    for (int i = 0; i < 3; ++i)
      if (shown == SpriteSheet::Find(kPictures[i])) return i + 1;
    return 0;
  }

  // The order matters: position i is the picture of the game with Id i + 1, both here and in
  // ShownId.
  static constexpr const char* kPictures[] = {"Gear", "Missile", "Star"};
  PromoDataController* data = nullptr;
  GameObject* picture = nullptr;
};

const Entries kThreeGames = {
    {1, "https://example.com/one", false}, {2, "https://example.com/two", false}, {3, "https://example.com/three", false}};

TEST_F(PromoClickControllerTest, ShowsOnlyGamesNotClickedYet) {
  struct Case {
    const char* name;
    std::vector<bool> clicked;
    // With two clicked, about 0.8 % of refreshes miss, so roughly 2977 of 3000 show a picture. The
    // upper bound of 0.9999 demands at least one miss, and the lower one allows up to 90.
    double minShownShare, maxShownShare;  // of many refreshes
  };
  // With two of three clicked, 12 picks all miss the third with
  // probability (2/3)^12, under 1 %: the picture is then hidden.
  const Case cases[] = {
      {"none clicked", {false, false, false}, 1.0, 1.0},
      {"two clicked", {true, false, true}, 0.97, 0.9999},
      {"all clicked", {true, true, true}, 0.0, 0.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Entries entries = kThreeGames;
    for (size_t i = 0; i < entries.size(); ++i) entries[i].isPromoClicked = c.clicked[i];
    // Seeded before Button, which already draws for its first pick, so each case replays the same
    // numbers and the shares don't vary between runs.
    Random::InitState(7);
    PromoClickController& button = Button(entries);
    int shown = 0;
    constexpr int kRefreshes = 3000;
    for (int i = 0; i < kRefreshes; ++i) {
      button.refreshPromoData();
      if (!picture->activeSelf()) continue;
      ++shown;
      // The picture belongs to an unclicked game.
      int id = ShownId();
      // An assertion that stops the test, because an id of 0 would make the next line read before
      // the start of clicked.
      ASSERT_GE(id, 1);
      ASSERT_FALSE(c.clicked[id - 1]) << id;
    }
    EXPECT_GE(shown, c.minShownShare * kRefreshes);
    EXPECT_LE(shown, c.maxShownShare * kRefreshes);
  }
}

TEST_F(PromoClickControllerTest, GivesUpAfterFourPicksPerEntry) {
  for (size_t entries : {0u, 1u, 3u}) {
    SCOPED_TRACE(entries);
    Entries all(kThreeGames.begin(), kThreeGames.begin() + entries);
    for (auto& e : all) e.isPromoClicked = true;
    PromoClickController& button = Button(all);
    // Seeded after Button, since enabling it has already used up draws. Only the explicit refresh
    // below counts.
    Random::InitState(99);
    button.refreshPromoData();
    EXPECT_FALSE(picture->activeSelf());
    // This extra draw shows how far the refresh moved the generator: one pick more or fewer would
    // leave it at another place in the sequence. Three entries must use 12 draws, an empty list
    // none.
    int next = Random::Range(0, 1 << 30);
    // The same draws made by hand: exactly 4 × entries picks.
    Random::InitState(99);
    for (size_t i = 0; i < 4 * entries; ++i) Random::Range(0, static_cast<int>(entries));
    EXPECT_EQ(next, Random::Range(0, 1 << 30));
  }
}

TEST_F(PromoClickControllerTest, GameWithoutPictureCountsAsAMiss) {
  // The entry is not clicked, so only the missing picture can keep it from being shown.
  Button({{9, "https://example.com/nine", false}});
  EXPECT_FALSE(picture->activeSelf());
  EXPECT_TRUE(Logged("no picture for promoted game 9"));
}

TEST_F(PromoClickControllerTest, TapMarksSavesOpensAndReports) {
  FakeOpener opener;
  GameObject::Create("Analytics").AddComponent<QuarnAnalyticsScript>();
  // Two entries share Id 2: one tap marks both, and only game 1 is left.
  PromoClickController& button =
      Button({{2, "https://example.com/two?from=kickdrive&x=1", false}, {2, "https://example.com/two-again", false},
              {1, "https://example.com/one", true}});
  ASSERT_TRUE(picture->activeSelf());
  ASSERT_EQ(ShownId(), 2);

  button.PromoteGame();
  for (const auto& e : data->playerData.PromoListList) EXPECT_TRUE(e.isPromoClicked) << e.Id;
  auto args = opener.WaitForStart();
  ASSERT_TRUE(args.has_value());
  ASSERT_EQ(args->size(), 1u);
  // Matches the beginning only, because either entry with Id 2 may have been picked and both links
  // start this way.
  EXPECT_EQ((*args)[0].rfind("https://example.com/two", 0), 0u);
  EXPECT_FALSE(picture->activeSelf());  // nothing left to promote

  // Saved: a controller created now reads the marks back.
  auto& reread = GameObject::Create("PromoDataAgain").AddComponent<PromoDataController>();
  // The new controller has only the file to learn the marks from, so equality shows that the tap
  // saved the whole list.
  EXPECT_EQ(reread.playerData.PromoListList, data->playerData.PromoListList);

  std::ifstream in(dataDir / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_NE(line.find(R"("name":"PromoClicked","parameters":{}})"), std::string::npos);
}

TEST_F(PromoClickControllerTest, ALinkThatIsRefusedLeavesThePromotionOnOffer) {
  GameObject::Create("Analytics").AddComponent<QuarnAnalyticsScript>();
  // The picture is shown even for this address: the scheme is checked at the tap, not at the pick.
  PromoClickController& button = Button({{1, "file:///etc/passwd", false}});
  ASSERT_TRUE(picture->activeSelf());
  button.PromoteGame();
  EXPECT_TRUE(Logged("only http and https addresses are opened"));
  EXPECT_FALSE(data->playerData.PromoListList[0].isPromoClicked);
  EXPECT_TRUE(picture->activeSelf());
  // The stream fails to open when the file does not exist, so this holds only if no event was
  // written at all.
  EXPECT_FALSE(std::ifstream(dataDir / "analytics.jsonl").good()) << "no click is reported";
}

TEST_F(PromoClickControllerTest, TapWithNothingShownDoesNothing) {
  PromoClickController& button = Button({});
  button.PromoteGame();
  EXPECT_FALSE(std::ifstream(dataDir / "analytics.jsonl").good());
}
}  // namespace
