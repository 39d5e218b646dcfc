// The results screen of a match. The first time it opens in a match it
// decides the outcome texts, draws and pays the rewards (cash, gold and
// experience), raises the star record of the level played on a win, unlocks
// the mode's next level at its frontier, may offer a paid skip after a loss
// and the rate prompt, and saves the profile once with all of it. It then
// offers Retry, Next level and Continue (back to the garage).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarControls.h"

struct PlayerDataSerializeable;

class GameOverMenuManager final : public Component {
 public:
  static constexpr int kSkipPrice = 500;
  static constexpr float kFirstStarDelay = 1.0f, kStarInterval = 0.5f, kShowAdDelay = 1.0f;

  Handle<GameObject> WinUI, FailUI, SkipUI, skipButton, RateUsUI;
  Handle<Text> goldReward, freeMode;
  /// Shows the cash reward.
  Handle<Text> cashReward;
  /// Why the match was won or lost ("Time is up: 2 cars still to destroy"),
  /// with the final score in soccer.
  Handle<Text> reasonText;
  Handle<CarControls> drivingControls;
  Handle<GameObject> miniMap;
  /// The keys and the pad start on NEXT LEVEL after a win and on RETRY after a loss.
  Handle<Selectable> retryButton, nextLevelButton;
  std::vector<Handle<Image>> starsList;
  /// [0] earned star, [1] star not earned.
  std::array<const Sprite*, 2> starsSpriteList{};
  Handle<Text> bestTime;
  Handle<GameObject> bestTimeObject;
  Handle<GameObject> GameOverMenu, ViewAdvertisment;

  void OnEnable() override;
  void ShowAd();
  void setStars();
  void Retry();
  void NextLevel();
  void Continue();
  void skipButtonClick();
  void skipLevelNoClick();
  /// Pays 500 gold for the next level of the mode, when the skip is on offer.
  void skipLevelYesClick();
  void closeRateUs();
  void RateUSURL();
  void NeverShoRateUS();

  /// "1:15.5" for 75.5 s with "#0:00.0"; "error" for a format it does not know.
  static std::string FloatToTime(float toConvert, const std::string& format);

  /// The rewards of this match, once drawn.
  int goldPaid() const { return gold_; }
  int cashPaid() const { return cash_; }
  int experiencePaid() const { return experience_; }

  const OperationTable& operations() const override;

 private:
  /// The skip is on offer: a lost level or soccer match at the mode's
  /// frontier, below the last level, with the price in gold.
  bool SkipOffered(const PlayerDataSerializeable& profile) const;
  /// Stars, unlock, skip offer and, on the first showing, the rewards and the save.
  void PayAndSave(bool firstShowing);
  void RecordProgress(PlayerDataSerializeable& profile);

  int starsCount = 0;
  int lastLevel = 0;
  bool paid_ = false;  // this match's results have been paid and saved
  int gold_ = 0, cash_ = 0, experience_ = 0;
};
