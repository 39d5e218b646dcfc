/*
 * Runs the screen at the end of a match: opening it settles the rewards, fills the win or fail
 * view, credits and saves the profile, and starts the stars. Its buttons then replay, advance, buy
 * a skip with gold or return to the menu scene. The reward fields and paid_ outlive a closing of
 * the screen, so a later opening shows the same sums without paying again. Level and soccer modes
 * share the code and differ in the profile fields that hold their progress.
 */
#include "match/GameOverMenuManager.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "match/HudMenuManager.h"
#include "match/Timer.h"
#include "menus/GoogleAllAds.h"
#include "menus/MainMenuManager.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/services/Application.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

namespace {
using Mode = MConstants::GAME_MODES;

bool SoccerMode() { return MConstants::CurrentGameMode == Mode::SOCCER_MODE; }

// Why the match ended as it did, as a sentence, and in soccer the final score.
std::string ReasonLine(bool won) {
  const HudMenuManager* hud = HudMenuManager::instance.get();
  std::string reason = hud ? hud->endReasonText() : "";
  // Testing for an empty text first guarantees that reason[0] exists. The cast to unsigned char is
  // needed because toupper is undefined for the negative values that bytes above 127 can have as
  // plain char.
  if (reason.empty())
    reason = won ? "Well driven." : "So close. Try it again!";
  else
    reason[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(reason[0])));
  if (SoccerMode() && hud)
    reason += "\nYOU " + std::to_string(hud->playerScore) + " : " + std::to_string(hud->opponentScore) + " RIVALS";
  return reason;
}
bool LevelMode() { return MConstants::CurrentGameMode == Mode::LEVEL; }

// The last unlocked level of the mode played.
template <typename Profile>
auto& Frontier(Profile& p) {
  // The reference is const or not as the profile passed in, so one choice of field serves both the
  // check in SkipOffered and the writes that unlock a level.
  return SoccerMode() ? p.LastUnlockedRaceModeLevel : p.LastUnlockedLevel;
}
int& Selection(PlayerDataSerializeable& p) {
  return SoccerMode() ? p.currentSelectRaceModeLevel : p.currentSelectLevel;
}

// An empty handle is passed over, so a scene may leave parts of the menu unset.
void SetActive(const Handle<GameObject>& object, bool active) {
  if (GameObject* o = object.get()) o->SetActive(active);
}

void ShowLoading() {
  if (HudMenuManager* hud = HudMenuManager::instance.get()) SetActive(hud->loading, true);
}

void RequestInterstitial() {
  if (GoogleAllAds::Instance) GoogleAllAds::Instance->InterstitialAdPlz();
}
}  // namespace

const OperationTable& GameOverMenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<GameOverMenuManager>({
      {"ShowAd", &GameOverMenuManager::ShowAd},
      {"setStars", &GameOverMenuManager::setStars},
      {"Retry", &GameOverMenuManager::Retry},
      {"NextLevel", &GameOverMenuManager::NextLevel},
      {"Continue", &GameOverMenuManager::Continue},
      {"skipButtonClick", &GameOverMenuManager::skipButtonClick},
      {"skipLevelNoClick", &GameOverMenuManager::skipLevelNoClick},
      {"skipLevelYesClick", &GameOverMenuManager::skipLevelYesClick},
      {"closeRateUs", &GameOverMenuManager::closeRateUs},
      {"RateUSURL", &GameOverMenuManager::RateUSURL},
      {"NeverShoRateUS", &GameOverMenuManager::NeverShoRateUS},
  });
  return table;
}

void GameOverMenuManager::OnEnable() {
  starsCount = 0;
  SetActive(ViewAdvertisment, true);
  SetActive(GameOverMenu, false);
  Invoke("ShowAd", kShowAdDelay);
  SetActive(GameOverMenu, true);
  SetActive(ViewAdvertisment, false);
  if (CarControls* controls = drivingControls.get()) controls->isHandBreakByGameOver = true;

  const bool won = MConstants::isPlayerWin;
  // A match pays once: opened again (after a revive, say) it shows what it paid.
  const bool firstShowing = !paid_;
  if (firstShowing) {
    // Cash and experience stay as rolled whether the match was won or lost. Gold depends on the
    // outcome and is set again in the branches below.
    cash_ = Random::Range(500, 1000);
    gold_ = Random::Range(100, 150);
    experience_ = Random::Range(200, 300);
  }
  const char* event = nullptr;
  if (won) {
    SetActive(FailUI, false);
    SetActive(WinUI, true);
    if (firstShowing) gold_ = Random::Range(100, 150);
    event = SoccerMode() ? "level_complete_r" : "level_complete";
  } else {
    SetActive(FailUI, true);
    SetActive(WinUI, false);
    if (MConstants::CurrentGameMode != Mode::FREE) {
      if (firstShowing) gold_ = 0;
      SetActive(bestTimeObject, false);
    } else {
      // Free mode pays by kills: 7 enemies give 140 gold, and without a HUD the sum is 0.
      if (firstShowing) gold_ = 20 * (HudMenuManager::instance ? HudMenuManager::instance->TotalEnemiesKilled : 0);
      SetActive(bestTimeObject, true);
      if (Text* t = bestTime.get(); t && Timer::Instance) t->text = Timer::Instance->getTime();
    }
    event = SoccerMode() ? "level_fail_r" : "level_fail";
  }
  if (Text* t = goldReward.get()) t->text = std::to_string(gold_);
  if (Text* t = freeMode.get()) t->text = std::to_string(gold_);
  if (Text* t = cashReward.get()) t->text = std::to_string(cash_);
  if (Text* t = reasonText.get()) t->text = ReasonLine(won);
  // One of the two buttons takes the default focus: Next after a win, Retry after a loss.
  if (Selectable* retry = retryButton.get()) retry->defaultFocus = !won;
  if (Selectable* next = nextLevelButton.get()) next->defaultFocus = won;
  SetActive(miniMap, false);
  // Must follow the branches above, because it credits the gold_ they settled.
  PayAndSave(firstShowing);
  // Reported once the payout is saved: the analytics queue never holds it up.
  if (firstShowing && QuarnAnalyticsScript::instance)
    QuarnAnalyticsScript::instance->AddQuarnEvent(event, {{"level_index", std::to_string(MConstants::CurrentLevelNumber)}});
}

// Starts the stars, judges the skip offer, then on the first showing records progress and credits
// the rewards under a single save. Without a profile controller it does nothing and paid_ stays
// false, so a later opening rolls the rewards anew.
void GameOverMenuManager::PayAndSave(bool firstShowing) {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  if (!controller) return;
  PlayerDataSerializeable& profile = controller->playerData;
  if (LevelMode() || SoccerMode()) {
    // The index setStars uses in StarsList, which counts from 0: level 5 is entry 4.
    lastLevel = MConstants::CurrentLevelNumber - 1;
    Invoke("setStars", kFirstStarDelay);
  }
  // Judged before the gold is credited. On the first showing paid_ is still false and the balance
  // is read as it stands; later SkipOffered takes this match's gold off again.
  SetActive(skipButton, SkipOffered(profile));
  if (!firstShowing) return;
  RecordProgress(profile);
  // A balance near the largest int stops there rather than wrapping negative.
  profile.PlayerGold = Mathf::AddSaturated(profile.PlayerGold, gold_);
  profile.PlayerCash = Mathf::AddSaturated(profile.PlayerCash, cash_);
  profile.xpoints = Mathf::AddSaturated(profile.xpoints, experience_);
  paid_ = true;
  controller->Save();
}

// Keeps the stars of a won level and, if it was the newest one unlocked, opens the next. It
// changes the profile in memory; the caller saves it.
void GameOverMenuManager::RecordProgress(PlayerDataSerializeable& profile) {
  if (!MConstants::isPlayerWin || !(LevelMode() || SoccerMode())) return;
  const int level = MConstants::CurrentLevelNumber;
  // Keeps the index level - 1 within the list, which is filled up below if it is too short.
  if (level < 1 || level > MConstants::MaxLevelNumbers) return;
  // The best stars of the level played; a record is never lowered.
  if (static_cast<int>(profile.StarsList.size()) < MConstants::MaxLevelNumbers) {
    Debug::LogError("The profile keeps stars for " + std::to_string(profile.StarsList.size()) + " levels; filled up to " +
                    std::to_string(MConstants::MaxLevelNumbers));
    // Stars already kept stay in place and the added levels start with 0.
    profile.StarsList.resize(MConstants::MaxLevelNumbers, 0);
  }
  const int stars = Timer::Instance ? Timer::Instance->getStars() : 1;
  int& record = profile.StarsList[level - 1];
  record = std::max(record, stars);

  int& frontier = Frontier(profile);
  // Replaying an older level unlocks nothing: with level 7 the newest, winning level 4 stops here,
  // while winning level 7 opens level 8. The last level has none after it to open.
  if (level != frontier || frontier >= MConstants::MaxLevelNumbers) return;
  frontier += 1;
  int& selection = Selection(profile);
  // The selection moves on by one from its own value, not to the frontier, and is held between 1
  // and the last level.
  selection = std::clamp(Mathf::AddSaturated(selection, 1), 1, MConstants::MaxLevelNumbers);
  // A selection going from 5 to 6 brings up the rating panel, one going from 6 to 7 does not.
  if (!profile.isRateUSDone && selection % 3 == 0) SetActive(RateUsUI, true);
}

// Used both to show the button and to check the purchase when it is confirmed, so the two follow
// the same rule.
bool GameOverMenuManager::SkipOffered(const PlayerDataSerializeable& profile) const {
  if (MConstants::isPlayerWin || !(LevelMode() || SoccerMode())) return false;
  const int frontier = Frontier(profile);
  // The balance before this match's gold, as the player saw it.
  const int balance = paid_ ? Mathf::SubtractSaturated(profile.PlayerGold, gold_) : profile.PlayerGold;
  // A skip raises the frontier by one, so it fits just the newest unlocked level, and not the last
  // level of all.
  return balance >= kSkipPrice && MConstants::CurrentLevelNumber == frontier &&
         frontier < MConstants::MaxLevelNumbers;
}

void GameOverMenuManager::ShowAd() {
  SetActive(ViewAdvertisment, false);
  SetActive(GameOverMenu, true);
}

// Fills in one star per call and schedules itself for the next until the list is done. The stars
// come from the saved record, so after a loss the best earlier result is shown.
void GameOverMenuManager::setStars() {
  if (starsCount >= static_cast<int>(starsList.size())) return;
  int earned = 0;
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    const auto& stars = controller->playerData.StarsList;
    // A level outside the list counts as no stars earned.
    if (lastLevel >= 0 && lastLevel < static_cast<int>(stars.size())) earned = stars[lastLevel];
  }
  // Sprite 0 marks an earned star and sprite 1 a missing one: with 2 earned, three places get 0,
  // 0, 1.
  if (Image* star = starsList[starsCount].get()) star->sprite = starsSpriteList[starsCount < earned ? 0 : 1];
  starsCount += 1;
  Invoke("setStars", kStarInterval);
}

// Loads the scene of the profile's environment for whatever CurrentLevelNumber holds. NextLevel
// and skipLevelYesClick therefore set the number first and then end here.
void GameOverMenuManager::Retry() {
  if (MConstants::CurrentLevelNumber > MConstants::MaxLevelNumbers)
    MConstants::CurrentLevelNumber = MConstants::MaxLevelNumbers;
  ShowLoading();
  const int environment = PlayerDataController::Instance ? PlayerDataController::Instance->playerData.CurrentEnvironment : 1;
  const std::string scene = MConstants::SceneForEnvironment(environment);
  if (!scene.empty()) SceneManager::LoadScene(scene);
  RequestInterstitial();
}

void GameOverMenuManager::NextLevel() {
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    const PlayerDataSerializeable& p = controller->playerData;
    // Moves on just to a level already unlocked: with level 8 the newest, 7 becomes 8, while 8
    // stays and is played again.
    if ((LevelMode() && MConstants::CurrentLevelNumber < p.LastUnlockedLevel) ||
        (SoccerMode() && MConstants::CurrentLevelNumber < p.LastUnlockedRaceModeLevel))
      MConstants::CurrentLevelNumber += 1;
  }
  Retry();
  RequestInterstitial();
}

void GameOverMenuManager::Continue() {
  ShowLoading();
  // A static flag, so it survives the scene change below.
  MainMenuManager::isGoToGrage = true;
  SceneManager::LoadScene(SceneNames::UIScene);
  RequestInterstitial();
}

void GameOverMenuManager::skipButtonClick() { SetActive(SkipUI, true); }

void GameOverMenuManager::skipLevelNoClick() { SetActive(SkipUI, false); }

// Buys the next level: takes the price, raises the frontier, and points both the selection and the
// level to play at the new frontier before the scene loads.
void GameOverMenuManager::skipLevelYesClick() {
  SetActive(SkipUI, false);
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // Checked again at the moment of purchase. As gold_ is never negative, passing also means that
  // PlayerGold covers the price, so the subtraction cannot take it below zero.
  if (!controller || !SkipOffered(controller->playerData)) return;
  PlayerDataSerializeable& profile = controller->playerData;
  SetActive(skipButton, false);
  profile.PlayerGold -= kSkipPrice;
  Frontier(profile) += 1;
  // Unlike a win, which moves the selection by one, a skip sets it to the frontier: skipping level
  // 7 selects level 8 whatever was selected before.
  int& selection = Selection(profile);
  selection = Frontier(profile);
  MConstants::CurrentLevelNumber = selection;
  // One save with the price and the unlock together.
  controller->Save();
  Retry();
}

void GameOverMenuManager::closeRateUs() { SetActive(RateUsUI, false); }

void GameOverMenuManager::RateUSURL() {
  SetActive(RateUsUI, false);
  Application::OpenURL(MConstants::RATE_US);
  // Opening the rating page counts as an answer, so the panel is not offered again.
  NeverShoRateUS();
}

void GameOverMenuManager::NeverShoRateUS() {
  SetActive(RateUsUI, false);
  // Saved now: the menu scene reads the file again.
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    // RecordProgress reads this flag before it shows the panel.
    controller->playerData.isRateUSDone = true;
    controller->Save();
  }
}

std::string GameOverMenuManager::FloatToTime(float t, const std::string& format) {
  const int minutes = static_cast<int>(std::floor(t / 60.0f));
  const int seconds = static_cast<int>(std::floor(t)) % 60;
  // Each fraction is the whole remainder at its own precision, not a single digit: 83.25 gives 2
  // tenths, 25 hundredths and 250 thousandths.
  const int tenths = static_cast<int>(std::floor(std::fmod(t * 10.0f, 10.0f)));
  const int hundredths = static_cast<int>(std::floor(std::fmod(t * 100.0f, 100.0f)));
  const int thousandths = static_cast<int>(std::floor(std::fmod(t * 1000.0f, 1000.0f)));
  struct Pattern {
    const char* format;
    const char* printf;
    int first, second;  // which numbers fill it: 0 minutes, 1 seconds, 2 tenths, 3 hundredths, 4 thousandths
  };
  // The numbers are positions in values below, so the two must keep the same order; -1 means that
  // no fraction is printed. The printf text must take as many numbers as its branch passes.
  static const Pattern patterns[] = {
      {"0:00.0", "%d:%02d.%d", 0, 2},      {"0:00.00", "%d:%02d.%02d", 0, 3},  {"0:00.000", "%d:%02d.%03d", 0, 4},
      {"#0:00", "%d:%02d", 0, -1},         {"#00:00", "%02d:%02d", 0, -1},     {"#0:00.0", "%d:%02d.%d", 0, 2},
      {"#0:00.00", "%d:%02d.%02d", 0, 3},  {"#0:00.000", "%d:%02d.%03d", 0, 4}, {"00.0", "%02d:%d", 1, 2},
      {"00.00", "%02d:%02d", 1, 3},        {"00.000", "%02d:%03d", 1, 4},       {"#0.0", "%d:%d", 1, 2},
      {"#00.000", "%02d:%03d", 1, 4},
  };
  const int values[] = {minutes, seconds, tenths, hundredths, thousandths};
  for (const Pattern& p : patterns) {
    if (format != p.format) continue;
    char text[64];
    // Minute patterns: minutes, seconds, then the fraction (if any); second patterns: seconds and the fraction.
    if (p.first == 0 && p.second < 0) std::snprintf(text, sizeof text, p.printf, minutes, seconds);
    else if (p.first == 0) std::snprintf(text, sizeof text, p.printf, minutes, seconds, values[p.second]);
    else std::snprintf(text, sizeof text, p.printf, seconds, values[p.second]);
    return text;
  }
  // Reached when the format matches no entry of the table.
  return "error";
}
