/*
 * Fills the screens that BuildMatchHud leaves empty, and the mission panel, with widgets and the
 * components that run them. BuildMatchScreens takes each screen's object from its handle, adds the
 * managing component and binds the buttons to that component by operation name. The results screen
 * is laid out by hand, while the revive and pause screens share ChoiceCard. OpenResultsScreen is
 * used later, at the end of a match: it records the outcome and then lets the HUD open the
 * results.
 */
#include "scenes/MatchScreens.h"

#include <string>
#include <string_view>

#include "match/GameOverMenuManager.h"
#include "match/MatchGraph.h"
#include "match/WatchReplayButton.h"
#include "match/HudMenuManager.h"
#include "match/PauseKey.h"
#include "match/PauseMenuManager.h"
#include "match/ReadyToGO.h"
#include "match/ReviveMenuManager.h"
#include "menus/MissionStatementController.h"
#include "platform/anim/Follower.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteSheet.h"
#include "presentation/UITextTypeWriter.h"
#include "scenes/MatchHud.h"
#include "scenes/UiKit.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

using namespace ui;

namespace {
// Lowered by kResultsDrop on the 720-unit reference height, the card spans 10 to 610 from the
// bottom. That leaves 110 units at the top, just more than the banner's 100, so there is no room
// for a taller card.
constexpr Vector2 kResultsCard{760, 600};
// Below the advert banner at the top centre.
constexpr float kResultsDrop = -50;

/// The full-screen shade every screen sits on; it shields the match's controls.
Transform& ScreenShade(GameObject& screen) {
  // Returned as the parent for the card and the popups, so they are drawn over the shade.
  return CreateImage(screen.transform(), "Shade", RectDef::Stretch(), {.color = kShade}).transform();
}

// A negative `drop` moves the card down from the centre. The rim ignores presses, as it is
// stretched over the whole card.
Image& Card(Transform& parent, const char* name, Vector2 size, float drop = 0) {
  Image& card = Panel(parent, name, Centred({0, drop}, size), {0.1f, 0.13f, 0.22f, 0.98f});
  CreateImage(card.transform(), "Rim", RectDef::Stretch(),
              {.color = {1, 1, 1, 0.12f}, .sprite = SpriteSheet::Find("PanelOutline"), .type = Image::Type::Sliced,
               .raycastTarget = false});
  return card;
}

// The two outcomes put their titles in the same place, so one of them has to be hidden when the
// results are shown.
GameObject& Outcome(Transform& card, const char* name, const char* title, Color color) {
  GameObject& root = CreateRect(card, name, RectDef::Stretch()).gameObject();
  Label(root.transform(), "Title", At({0.5f, 1}, {0, -20}, {700, 76}, {0.5f, 1}), title, 64, color);
  return root;
}

// Lays the card out from the top and the buttons from the bottom, storing in `results` what the
// manager has to change or toggle.
void BuildResults(GameObject& screen, CarControls& controls, Zelk_Demo& director) {
  GameOverMenuManager& results = screen.AddComponent<GameOverMenuManager>();
  results.drivingControls = controls;
  // The minimap is taken from the director's follower, which must be set before this call; without
  // one the manager's handle stays unset.
  if (director.PlayerFollower) results.miniMap = director.PlayerFollower->gameObject();
  Transform& shade = ScreenShade(screen);

  Image& menu = Card(shade, "GameOverMenu", kResultsCard, kResultsDrop);
  Transform& c = menu.transform();
  results.GameOverMenu = menu.gameObject();
  results.WinUI = Outcome(c, "WinUI", "VICTORY!", kGold);
  results.FailUI = Outcome(c, "FailUI", "DEFEAT", kRed);
  // Under the title: why, in up to two lines (the second the soccer score).
  results.reasonText = Label(c, "Reason", At({0.5f, 1}, {0, -92}, {720, 64}, {0.5f, 1}), "", 24, kInk);

  // Order matters: index 0 is the earned star, index 1 the outline of a missing one.
  results.starsSpriteList = {SpriteSheet::Find("Star"), SpriteSheet::Find("StarOutline")};
  // Places the stars at x -110, 0 and 110, the middle one 16 units higher. They start as outlines
  // and are stored from left to right.
  for (int i = 0; i < 3; ++i)
    results.starsList.push_back(CreateImage(c, "Star" + std::to_string(i + 1),
                                            At({0.5f, 1}, {(i - 1) * 110.0f, i == 1 ? -164.0f : -180.0f}, {96, 96},
                                               {0.5f, 1}),
                                            {.color = kGold, .sprite = SpriteSheet::Find("StarOutline"),
                                             .raycastTarget = false}));

  // Beside the stars: the match's graph, and the way to watch the match again.
  Image& graph = Panel(c, "MatchGraph", At({0.5f, 1}, {272, -164}, {196, 124}, {0.5f, 1}), {0, 0, 0, 0.35f});
  graph.raycastTarget = false;
  Label(graph.transform(), "Speed", At({0.5f, 1}, {-44, -4}, {90, 22}, {0.5f, 1}), "SPEED", 15, {0.55f, 0.78f, 1, 1});
  Label(graph.transform(), "Health", At({0.5f, 1}, {44, -4}, {90, 22}, {0.5f, 1}), "HEALTH", 15, kCash);
  // The plot's 78 units start 16 above the panel's foot, which leaves 30 of the 124 at the top for
  // the two captions.
  graph.gameObject().AddComponent<MatchGraph>().plot =
      CreateRect(graph.transform(), "Plot", At({0, 0}, {10, 16}, {176, 78}, {0, 0}));
  // Mirrors the graph on the other side of the stars: it covers -370 to -174, and the leftmost
  // star starts at -158.
  Button& watch = TextButton(c, "WATCH REPLAY", At({0.5f, 1}, {-272, -194}, {196, 64}, {0.5f, 1}), kBlue, 22);
  watch.onClick.AddOperation(watch.gameObject().AddComponent<WatchReplayButton>(), "WatchReplay");

  Image& rewards = Panel(c, "Rewards", At({0.5f, 1}, {0, -290}, {560, 70}, {0.5f, 1}), {0, 0, 0, 0.35f});
  Label(rewards.transform(), "Caption", At({0, 0.5f}, {20, 0}, {150, 50}, {0, 0.5f}), "REWARD", 26, kMuted,
        TextAnchor::MiddleLeft);
  results.goldReward = CoinFigure(rewards.transform(), "Gold", At({0, 0.5f}, {170, 0}, {170, 52}, {0, 0.5f}), kGold, 34);
  results.cashReward = CoinFigure(rewards.transform(), "Cash", At({0, 0.5f}, {360, 0}, {180, 52}, {0, 0.5f}), kCash, 34);

  GameObject& best = CreateRect(c, "BestTime", At({0.5f, 1}, {0, -366}, {560, 44}, {0.5f, 1})).gameObject();
  Label(best.transform(), "Caption", At({0, 0.5f}, {20, 0}, {220, 44}, {0, 0.5f}), "BEST TIME", 26, kMuted,
        TextAnchor::MiddleLeft);
  results.bestTime = Label(best.transform(), "Value", At({1, 0.5f}, {-20, 0}, {220, 44}, {1, 0.5f}), "", 30, kInk,
                           TextAnchor::MiddleRight);
  // The manager gets the row as well as the figure, so it can show the caption and the time
  // together; the row stays hidden until then.
  results.bestTimeObject = best;
  best.SetActive(false);

  // Fits between the best time, which ends 190 units above the card's foot, and the main buttons,
  // which end at 108: it covers 120 to 184. It is hidden until the manager offers the skip.
  Button& skip = TextButton(c, "SKIP LEVEL", At({0.5f, 0}, {0, 120}, {340, 64}, {0.5f, 0}), {0.85f, 0.6f, 0.1f, 1}, 26);
  skip.onClick.AddOperation(results, "skipButtonClick");
  results.skipButton = skip.gameObject();
  skip.gameObject().SetActive(false);
  struct Action {
    const char* label;
    const char* operation;
    Color color;
  };
  const Action actions[] = {{"RETRY", "Retry", kBlue}, {"NEXT LEVEL", "NextLevel", kGo}, {"CONTINUE", "Continue", kGrey}};
  // Steps through -240, 0 and 240; buttons 220 wide leave gaps of 20.
  float x = -240;
  for (const Action& a : actions) {
    // "NEXT LEVEL" is also the name looked up below to hide the button in free drive, so the label
    // and that lookup must change together.
    Button& button = TextButton(c, a.label, At({0.5f, 0}, {x, 32}, {220, 76}, {0.5f, 0}), a.color, 28);
    button.onClick.AddOperation(results, a.operation);
    // The string_view makes this a comparison of characters; two bare const char pointers would be
    // compared by address.
    if (a.operation == std::string_view("Retry")) results.retryButton = button;
    if (a.operation == std::string_view("NextLevel")) results.nextLevelButton = button;
    x += 240;
  }
  // Free drive has no next level.
  if (MConstants::CurrentGameMode == MConstants::GAME_MODES::FREE)
    c.Find("NEXT LEVEL")->gameObject().SetActive(false);

  // Created after the card and stretched over the screen, so it hides the card while it is shown.
  GameObject& advert = CreateImage(shade, "ViewAdvertisment", RectDef::Stretch(), {.color = {0, 0, 0, 0.9f}})
                           .gameObject();
  Label(advert.transform(), "Text", Centred({}, {800, 80}), "ADVERTISEMENT", 48, kMuted);
  advert.SetActive(false);
  results.ViewAdvertisment = advert;

  // Popup returns the transform to fill and gives the popup's own object through the pointer. That
  // pointer is dereferenced further down, so Popup has to set it.
  GameObject* skipPopup = nullptr;
  Transform& s = Popup(shade, "SkipUI", "SKIP LEVEL", {620, 360}, &skipPopup);
  Label(s, "Body", Centred({0, 30}, {540, 110}),
        "Pay " + std::to_string(GameOverMenuManager::kSkipPrice) + " gold to open the next level and play it now?", 28);
  // Both buttons are 260 wide and centred 150 from the middle, 40 apart, leaving 30 units to each
  // edge of the popup.
  TextButton(s, "CONFIRM", At({0.5f, 0}, {150, 28}, {260, 80}, {0.5f, 0}), kGo, 30)
      .onClick.AddOperation(results, "skipLevelYesClick");
  TextButton(s, "CANCEL", At({0.5f, 0}, {-150, 28}, {260, 80}, {0.5f, 0}), kGrey, 30)
      .onClick.AddOperation(results, "skipLevelNoClick");
  results.SkipUI = *skipPopup;

  GameObject* ratePopup = nullptr;
  Transform& r = Popup(shade, "RateUsUI", "ENJOYING KICKDRIVE?", {660, 380}, &ratePopup);
  Label(r, "Body", Centred({0, 50}, {580, 90}), "Would you rate it in the store? It helps a lot.", 28);
  TextButton(r, "RATE NOW", At({0.5f, 0}, {0, 120}, {300, 72}, {0.5f, 0}), kGo, 30)
      .onClick.AddOperation(results, "RateUSURL");
  TextButton(r, "LATER", At({0.5f, 0}, {-150, 28}, {260, 72}, {0.5f, 0}), kGrey, 28)
      .onClick.AddOperation(results, "closeRateUs");
  // The operation's string is an identifier: correct its spelling here and the binding no longer
  // fits the method it names.
  TextButton(r, "NEVER", At({0.5f, 0}, {150, 28}, {260, 72}, {0.5f, 0}), kRed, 28)
      .onClick.AddOperation(results, "NeverShoRateUS");
  results.RateUsUI = *ratePopup;
}

/// A screen with a card, a title and a column of buttons bound to `target`.
struct Choice {
  const char* label;
  const char* operation;
  Color color;
};
// N is deduced from the array, so the card grows with the choices: 392 units high for two, 488 for
// three. Four give 584 and still fit, but five would give 680 and reach under the advert banner.
template <size_t N>
void ChoiceCard(GameObject& screen, Component& target, const char* title, const char* line, const Choice (&choices)[N]) {
  Transform& shade = ScreenShade(screen);
  const float height = 200.0f + 96.0f * N;
  Image& card = Card(shade, "Card", {560, height}, kResultsDrop);
  Transform& c = card.transform();
  Label(c, "Title", At({0.5f, 1}, {0, -24}, {500, 70}, {0.5f, 1}), title, 56, kGold);
  Label(c, "Line", At({0.5f, 1}, {0, -96}, {500, 40}, {0.5f, 1}), line, 24, kMuted);
  // The first button starts 160 below the card's top and each next one 96 lower. Being 80 high,
  // they leave gaps of 16, and 56 units remain under the last.
  float y = -160;
  for (const Choice& choice : choices) {
    TextButton(c, choice.label, At({0.5f, 1}, {0, y}, {380, 80}, {0.5f, 1}), choice.color, 32)
        .onClick.AddOperation(target, choice.operation);
    y -= 96;
  }
}

/// The mission panel's content: its text typed out, or in soccer the targets
/// and the choice of ball.
void BuildMissionPanel(GameObject& panel) {
  // The controller goes on the panel the HUD has already built, next to its title and START
  // button.
  MissionStatementController& mission = panel.AddComponent<MissionStatementController>();
  Transform& p = panel.transform();
  // The body is found by the name BuildDialog gave it. If it is missing, the text and the
  // typewriter stay unset and the rest is still built.
  if (Transform* body = p.Find("Body")) {
    mission.missionUIText = body->gameObject().GetComponent<Text>();
    mission.uiTypeWriter = body->gameObject().AddComponent<UITextTypeWriter>();
  }
  // Other modes need the text alone, so the controller's target labels and ball images stay unset
  // there.
  if (MConstants::CurrentGameMode != MConstants::GAME_MODES::SOCCER_MODE) return;

  GameObject& info = CreateRect(p, "LevelInfo", At({0.5f, 1}, {0, -96}, {560, 60}, {0.5f, 1})).gameObject();
  Label(info.transform(), "GoalsCaption", At({0, 0.5f}, {0, 0}, {200, 50}, {0, 0.5f}), "GOALS", 26, kMuted,
        TextAnchor::MiddleLeft);
  mission.toScoreGoals = Label(info.transform(), "Goals", At({0, 0.5f}, {110, 0}, {70, 50}, {0, 0.5f}), "", 40, kInk);
  Label(info.transform(), "CarsCaption", At({1, 0.5f}, {-80, 0}, {260, 50}, {1, 0.5f}), "CARS TO WRECK", 26, kMuted,
        TextAnchor::MiddleRight);
  mission.toDestroyCars = Label(info.transform(), "Cars", At({1, 0.5f}, {0, 0}, {70, 50}, {1, 0.5f}), "", 40, kInk);
  mission.levelInfo = info;

  const Sprite* chosen = SpriteSheet::Find("Panel");
  const Sprite* other = SpriteSheet::Find("PanelOutline");
  // Both buttons use the same pair: index 0 marks the chosen ball, index 1 the other.
  mission.magnetSprite = mission.nonMagnetSprite = {chosen, other};
  struct Ball {
    const char* label;
    int index;
    float x;
    // Points to the controller's field that receives this button's image, so one loop can fill
    // both.
    Handle<Image>* image;
  } balls[] = {{"MAGNET BALL", 0, -140, &mission.magnetImage}, {"PLAIN BALL", 1, 140, &mission.nonMagnetImage}};
  for (const Ball& ball : balls) {
    // Both buttons start with the outline, so neither looks chosen until the controller sets the
    // sprites.
    Button& b = CreateButton(p, ball.label, At({0.5f, 0}, {ball.x, 130}, {250, 70}, {0.5f, 0}),
                             {.image = {.color = kBlue, .sprite = other, .type = Image::Type::Sliced},
                              .label = {.text = ball.label, .fontSize = 26}});
    // The index travels with the press and tells ChangeController which ball was picked: 0 for the
    // magnet ball, 1 for the plain one.
    b.onClick.AddOperation(mission, "ChangeController", ball.index);
    *ball.image = b.gameObject().GetComponent<Image>();
  }
}
}  // namespace

// Run it once, after BuildMatchHud: a second run would add the components and cards again. A
// screen whose handle is empty is passed over and the others are still built.
void BuildMatchScreens(const MatchHud& hud, CarControls& controls, Zelk_Demo& director) {
  if (GameObject* panel = hud.countdown.MissionInfo.get()) BuildMissionPanel(*panel);
  if (GameObject* results = hud.hud.gameOverMenu.get()) BuildResults(*results, controls, director);

  if (GameObject* revive = hud.hud.reviveMenu.get()) {
    ReviveMenuManager& prompt = revive->AddComponent<ReviveMenuManager>();
    const Choice choices[] = {{"YES", "YesRevive", kGo}, {"NO", "NoRevive", kGrey}};
    ChoiceCard(*revive, prompt, "REVIVE?", "Watch a short advert and play on with full health.", choices);
  }

  if (GameObject* pause = director.PauseMenu.get()) {
    PauseMenuManager& menu = pause->AddComponent<PauseMenuManager>();
    // The label and the operation need not agree: GARAGE calls the pause menu's "Continue".
    const Choice choices[] = {{"RESUME", "Resume", kGo}, {"RETRY", "Retry", kBlue}, {"GARAGE", "Continue", kGrey}};
    ChoiceCard(*pause, menu, "PAUSED", "The match is on hold.", choices);
    // The key listener has an object of its own because the pause screen is inactive until the
    // match is paused, and the key has to work before that.
    PauseKey& key = GameObject::Create("PauseKey").AddComponent<PauseKey>();
    key.pauseMenu = *pause;
    // The handles are copied as they are now, so the tutorial and the revive screen must have been
    // built already.
    key.overlays = {hud.countdown.Tutorial, hud.hud.reviveMenu};
  }
}

// Without a HUD, as outside a match, it does nothing and leaves the recorded outcome untouched.
void OpenResultsScreen(bool won) {
  HudMenuManager* hud = HudMenuManager::instance.get();
  if (!hud) return;
  // Set before GameOver, so that whatever this call starts already finds the right outcome.
  MConstants::isPlayerWin = won;
  hud->GameOver();
}
