/*
 * Turns a mission's title and text into the widgets of a running match and hands their handles to
 * the components that drive them. BuildMatchHud puts the HUD state, the clock and the countdown on
 * the canvas object first, gathers references to them in Built, then runs the builders one after
 * another. Presses travel the other way, through operations bound by name to the HUD, the
 * countdown or the director. Siblings are drawn in the order they are created, so the order of the
 * calls decides what covers what. MissionOf reads the session's mode and level number, so both
 * must be set before it is called.
 */
#include "scenes/MatchHud.h"

#include <array>
#include <string>

#include "match/HudMenuManager.h"
#include "match/Level.h"
#include "match/MissionGuide.h"
#include "match/ReadyToGO.h"
#include "match/Timer.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputAction.h"
#include "platform/vehicle/CarControls.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"
#include "presentation/BlinkImage.h"
#include "presentation/BlinkText.h"
#include "presentation/DepthUIScript.h"
#include "presentation/ScreenSpaceCanvasScript.h"
#include "state/MConstants.h"
#include "vehicles/Zelk_Demo.h"

namespace {
// Above the driving controls, below the results screens and the adverts.
constexpr int kHudSortingOrder = 10;
// Must stay above kHudSortingOrder, or the results, revive and pause screens would open beneath
// the HUD.
constexpr int kScreensSortingOrder = 50;
// The missile counter's value when a level other than the first starts.
constexpr int kStartingMissiles = 4;

// The panels over the field let some of it show through; kPanelSolid is for the dialogs and
// pictures that must be readable on top of play.
const Color kPanel{0.06f, 0.08f, 0.13f, 0.82f};
const Color kPanelSolid{0.06f, 0.08f, 0.13f, 0.96f};
const Color kInk = Color::white();
const Color kMuted{0.72f, 0.78f, 0.88f, 1};
const Color kHealth{0.3f, 0.88f, 0.36f, 1};
const Color kMissile{1.0f, 0.56f, 0.14f, 1};
const Color kJump{0.25f, 0.8f, 1.0f, 1};
const Color kGold{1.0f, 0.82f, 0.2f, 1};
const Color kPlayerSide{0.35f, 0.65f, 1.0f, 1};
const Color kRivalSide{1.0f, 0.36f, 0.3f, 1};
const Color kGo{0.3f, 0.85f, 0.35f, 1};

// Anchors are fractions of the parent with y growing upwards, so under a top anchor a negative y
// offset moves a widget down.
const Vector2 kTopLeft{0, 1}, kBottomRight{1, 0}, kCentre{0.5f, 0.5f}, kTopCentre{0.5f, 1};
// The status column down the top-left corner: the top-right corner holds the
// minimap and the top centre the advert banner.
constexpr float kRow1 = -20, kRow2 = -84, kRow3 = -144, kRow4 = -204, kRow5 = -272;

// Both anchors are the same point, so the size is absolute and the position is the distance from
// anchor to pivot. The health panel, at {20, -84} and 52 high, thus ends at -136, 8 units above
// the missile row at -144; a panel made taller needs the rows below it moved.
RectDef At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .position = position, .size = size};
}
RectDef Centred(Vector2 position, Vector2 size) { return At(kCentre, position, size, kCentre); }

const Sprite* Sheet(const char* name) { return SpriteSheet::Find(name); }

Image& Panel(Transform& parent, const char* name, const RectDef& rect, Color color = kPanel) {
  return CreateImage(parent, name, rect, {.color = color, .sprite = Sheet("Panel"), .type = Image::Type::Sliced});
}

// The sprite's name is also the object's name. Presses pass through the icon, so one laid on a
// button does not swallow the button's press.
Image& Icon(Transform& parent, const char* sprite, const RectDef& rect, Color color) {
  return CreateImage(parent, sprite, rect, {.color = color, .sprite = Sheet(sprite), .raycastTarget = false});
}

Text& Label(Transform& parent, const char* name, const RectDef& rect, std::string text, float size, Color color,
            TextAnchor alignment = TextAnchor::MiddleCenter) {
  return CreateText(parent, name, rect, {.text = std::move(text), .fontSize = size, .color = color, .alignment = alignment});
}

/// A round HUD button whose rim is a gauge: `gauge` gets the radial fill image.
struct GaugeButtonDef {
  const char* name;
  const char* icon;
  std::string keys;  // the bound key and pad button, "F / X"
  // Used at a quarter of its opacity for the button's disc and in full for the gauge and the icon.
  Color accent;
  Vector2 position;  // from the bottom-right corner
};
constexpr float kGaugeButtonSize = 112;

// Layers four things on the button's disc: the gauge, a smaller face, the icon and the key hint.
// `gauge` may be null, as for the kick button, which has nothing to refill.
Button& GaugeButton(Transform& parent, const GaugeButtonDef& def, Handle<Image>* gauge) {
  const Vector2 size{kGaugeButtonSize, kGaugeButtonSize};
  Button& button = CreateButton(parent, def.name, At(kBottomRight, def.position, size, kCentre),
                                {.image = {.color = {def.accent.r, def.accent.g, def.accent.b, 0.25f},
                                           .sprite = Sheet("Circle")}});
  button.navigable = false;  // the arrow keys drive the car
  Transform& t = button.transform();
  if (gauge)
    *gauge = CreateImage(t, "Gauge", RectDef::Stretch(),
                         {.color = def.accent, .sprite = Sheet("Circle"), .type = Image::Type::Filled,
                          .fillMethod = Image::FillMethod::Radial360, .raycastTarget = false});
  // Covers the middle of the gauge and leaves a rim 12 units wide, which turns the radial fill
  // into a ring. It has to be created after the gauge to lie over it.
  CreateImage(t, "Face", RectDef::Stretch(12), {.color = kPanelSolid, .sprite = Sheet("Circle"), .raycastTarget = false});
  Icon(t, def.icon, Centred({0, 8}, {52, 52}), def.accent);
  Label(t, "Keys", Centred({0, -30}, {100, 24}), def.keys, 18, kMuted);
  return button;
}

// What the builders share while the HUD is being built. The members are references, so a builder
// that takes a const Built still changes the components themselves.
struct Built {
  Canvas& canvas;
  HudMenuManager& hud;
  Timer& timer;
  ReadyToGO& countdown;
  Transform& root;
};

// Fills the left column from the health row down and stores in `hud` the labels and images that
// change during play. The figures written here are placeholders until the HUD's state is shown.
void BuildStatus(HudMenuManager& hud, Transform& root) {
  // Health: heart and bar.
  // Left of the advert banner, also on an upright phone.
  Image& health = Panel(root, "Health", At(kTopLeft, {20, kRow2}, {236, 52}, kTopLeft));
  Icon(health.transform(), "Heart", At({0, 0.5f}, {12, 0}, {34, 34}, {0, 0.5f}), kRivalSide);
  CreateImage(health.transform(), "Track", At({0, 0.5f}, {56, 0}, {166, 22}, {0, 0.5f}),
              {.color = {0, 0, 0, 0.55f}, .sprite = Sheet("Bar"), .type = Image::Type::Sliced, .raycastTarget = false});
  // Has the same rectangle as the track and is created after it, so the dark track shows wherever
  // the bar is not filled. Change the two rectangles together.
  hud.PlayerHealth = CreateImage(health.transform(), "HealthBar", At({0, 0.5f}, {56, 0}, {166, 22}, {0, 0.5f}),
                                 {.color = kHealth, .sprite = Sheet("Bar"), .type = Image::Type::Filled,
                                  .raycastTarget = false});

  // Missiles collected.
  Image& missiles = Panel(root, "Missiles", At(kTopLeft, {20, kRow3}, {140, 52}, kTopLeft));
  Icon(missiles.transform(), "Missile", At({0, 0.5f}, {10, 0}, {38, 38}, {0, 0.5f}), kMissile);
  hud.missileText = Label(missiles.transform(), "Count", At({0, 0.5f}, {58, 0}, {72, 44}, {0, 0.5f}), "0", 34, kInk,
                          TextAnchor::MiddleLeft);

  // Goals: the player's side against the rivals.
  Image& goals = Panel(root, "GoalsUI", At(kTopLeft, {20, kRow4}, {290, 60}, kTopLeft));
  Transform& g = goals.transform();
  Label(g, "You", At({0, 0.5f}, {14, 0}, {70, 40}, {0, 0.5f}), "YOU", 20, kPlayerSide, TextAnchor::MiddleLeft);
  hud.playerGoalScore = Label(g, "PlayerGoals", Centred({-32, 0}, {60, 50}), "0", 40, kInk);
  Label(g, "Dash", Centred({0, 2}, {20, 50}), ":", 36, kMuted);
  hud.OpponentGoalsScore = Label(g, "OpponentGoals", Centred({32, 0}, {60, 50}), "0", 40, kInk);
  Label(g, "Rivals", At({1, 0.5f}, {-12, 0}, {90, 40}, {1, 0.5f}), "RIVALS", 20, kRivalSide, TextAnchor::MiddleRight);
  // The whole panel is handed over, so that the score can be shown or hidden with its captions.
  hud.goalsUI = goals.gameObject();

  // Soccer mission progress.
  Image& info = Panel(root, "LevelInfo", At(kTopLeft, {20, kRow5}, {290, 86}, kTopLeft));
  Transform& i = info.transform();
  Label(i, "GoalsLabel", At({0, 1}, {14, -8}, {210, 34}, {0, 1}), "GOALS TO SCORE", 21, kMuted, TextAnchor::MiddleLeft);
  hud.toScoreGoals = Label(i, "GoalsLeft", At({1, 1}, {-14, -8}, {56, 34}, {1, 1}), "0", 30, kGold, TextAnchor::MiddleRight);
  Label(i, "CarsLabel", At({0, 0}, {14, 8}, {210, 34}, {0, 0}), "CARS TO DESTROY", 21, kMuted, TextAnchor::MiddleLeft);
  hud.toDestroyCars = Label(i, "CarsLeft", At({1, 0}, {-14, 8}, {56, 34}, {1, 0}), "0", 30, kGold, TextAnchor::MiddleRight);
  hud.levelInfo = info.gameObject();
  // Starts hidden, because the targets concern soccer levels; the handle above is what brings it
  // back.
  info.gameObject().SetActive(false);
}

/// What is left of a mission, where the soccer score sits in the other modes,
/// and the arrow to the next gate under the car, between the driving controls.
void BuildMissionGuide(MissionGuide& guide, Transform& root) {
  // Takes the same row as the soccer score panel, so the two must not be visible together. This
  // one starts hidden.
  Image& row = Panel(root, "MissionGuide", At(kTopLeft, {20, kRow4}, {320, 52}, kTopLeft));
  Icon(row.transform(), "Check", At({0, 0.5f}, {12, 0}, {32, 32}, {0, 0.5f}), kGold);
  guide.label = Label(row.transform(), "Text", At({0, 0.5f}, {54, 0}, {258, 44}, {0, 0.5f}), "", 25, kInk,
                      TextAnchor::MiddleLeft);
  guide.panel = row.gameObject();
  row.gameObject().SetActive(false);

  Image& disc = CreateImage(root, "GateArrow", At({0.5f, 0}, {0, 120}, {104, 104}, kCentre),
                            {.color = kPanel, .sprite = Sheet("Circle"), .raycastTarget = false});
  Icon(disc.transform(), "ArrowUp", Centred({}, {72, 72}), kGold);
  // The arrow is a child of the disc, so this one handle shows, hides or turns both.
  guide.gateArrow = disc.gameObject();
  disc.gameObject().SetActive(false);
}

// Pause and clock share the first row: the button covers 20 to 84 from the left, and the clock
// starts at 94 and ends at 250.
void BuildClockAndPause(const Built& b, Zelk_Demo& director) {
  // Left of the advert banner, also on the narrowest screens.
  Image& clock = Panel(b.root, "Clock", At(kTopLeft, {94, kRow1}, {156, 56}, kTopLeft));
  b.timer.timerLabel = Label(clock.transform(), "Time", RectDef::Stretch(4), "00 : 00", 34, kInk);

  Button& pause = CreateButton(b.root, "PauseButton", At(kTopLeft, {20, kRow1}, {64, 56}, kTopLeft),
                               {.image = {.color = kPanel}});
  // Keeps the arrow keys, which drive the car, from moving the focus onto this button.
  pause.navigable = false;
  Icon(pause.transform(), "Pause", Centred({}, {40, 40}), kInk);
  // Operations are bound by a string, so the compiler does not notice when the method is renamed;
  // search for the name before changing it.
  pause.onClick.AddOperation(director, "PauseGame");
}

// The centres are 136 units apart and the buttons 112 wide, which leaves gaps of 24. With its
// centre 395 up, a button reaches down to 339, clear of the controls that end at 300.
void BuildActionButtons(const Built& b, Zelk_Demo& director) {
  // A row above the nitrous and handbrake buttons, which end 300 units up.
  Button& fire = GaugeButton(
      b.root, {.name = "FireButton", .icon = "Missile", .keys = KeyHint(InputAction::Fire), .accent = kMissile, .position = {-100, 395}},
      &b.hud.missileFillImage);
  // Firing is a hold, so both the press and the release are reported; without the release the HUD
  // would not learn that the button was let go.
  fire.onDown.AddOperation(b.hud, "onDownFire");
  fire.onUp.AddOperation(b.hud, "onFireUp");
  Button& jump = GaugeButton(
      b.root, {.name = "JumpButton", .icon = "ArrowUp", .keys = KeyHint(InputAction::Jump), .accent = kJump, .position = {-236, 395}},
      &b.hud.jumpFillImage);
  // Jump and kick act on the press itself and do not wait for the release as a click would.
  jump.onDown.AddOperation(b.hud, "Jump");
  Button& kick = GaugeButton(
      b.root, {.name = "KickButton", .icon = "Play", .keys = KeyHint(InputAction::Kick), .accent = kGold, .position = {-372, 395}}, nullptr);
  // The kick goes to the car director, while fire and jump go to the HUD's state.
  kick.onDown.AddOperation(director, "ShootBall");
  // Shown only while the magnet holds the ball: a blinking ring says "now".
  Image& halo = CreateImage(kick.transform(), "Halo", RectDef::Stretch(-14),
                            {.color = kGold, .sprite = Sheet("Ring"), .raycastTarget = false});
  // The blinker sits on the button and the halo is its target. The negative margin lets the ring
  // stand 14 units outside the button, 140 across against 112.
  kick.gameObject().AddComponent<BlinkImage>().flashingText = halo;
  b.hud.KickButton = kick.gameObject();
}

// Builds the hint line and the goal picture, both hidden until the HUD has something to announce.
void BuildMessages(HudMenuManager& hud, Transform& root) {
  // Under the advert banner, which takes the top 100 units of the centre.
  // As wide as the banner, between the status column and the minimap.
  const RectDef line = At(kTopCentre, {0, -108}, {640, 88}, kTopCentre);
  RectDef shadowLine = line;
  // The shadow lies 3 units right of and below the text. It is created first, so the golden line
  // is drawn over it.
  shadowLine.position = line.position + Vector2{3, -3};
  Text& shadow = Label(root, "MessageShadow", shadowLine, "", 32, {0, 0, 0, 0.85f});
  Text& message = Label(root, "Message", line, "", 32, kGold);
  // Entry 0 is the shadow and entry 1 the text. A hint has to be written to both and both switched
  // together, or the shadow would show other words than the line.
  for (Text* label : {&shadow, &message}) {
    hud.MessageText.push_back(*label);
    label->gameObject().SetActive(false);
  }

  Image& goal = Panel(root, "GoalImage", Centred({0, 150}, {560, 190}), kPanelSolid);
  Label(goal.transform(), "Text", At(kTopCentre, {0, -8}, {540, 120}, kTopCentre), "GOAL!", 96, kGold);
  // Empty for now: the line under the heading is filled in when a goal is scored.
  hud.goalText = Label(goal.transform(), "Scorer", At({0.5f, 0}, {0, 14}, {540, 50}, {0.5f, 0}), "", 34, kInk);
  hud.goalImage = goal.gameObject();
  goal.gameObject().SetActive(false);
}

// Stacks four discs on the same spot, all hidden; the countdown steps through them by index.
void BuildCountdown(ReadyToGO& countdown, Transform& root) {
  struct Step {
    const char* text;
    float size;
    Color color;
  };
  // The order is the order of the countdown: index 0 is "3" and index 3 is "GO!". The last has a
  // smaller font so that its three characters fit the same disc of 240 units.
  const std::array<Step, 4> steps{{{"3", 140, kRivalSide}, {"2", 140, kMissile}, {"1", 140, kGold}, {"GO!", 96, kGo}}};
  for (const Step& step : steps) {
    Image& disc = CreateImage(root, std::string("Count") + step.text, Centred({0, 40}, {240, 240}),
                              {.color = kPanelSolid, .sprite = Sheet("Circle"), .raycastTarget = false});
    CreateImage(disc.transform(), "Rim", RectDef::Stretch(),
                {.color = step.color, .sprite = Sheet("Ring"), .raycastTarget = false});
    Label(disc.transform(), "Text", RectDef::Stretch(), step.text, step.size, step.color);
    countdown.TextArray.push_back(disc.gameObject());
    disc.gameObject().SetActive(false);
  }
}

/// A centred panel with a heading, a body and one wide button at its foot.
struct DialogDef {
  // Names the panel's object; the texts are separate, so a heading can change without affecting
  // lookups by name.
  const char* name;
  std::string title;
  std::string body;
  const char* button;
  Vector2 size;
  float bodySize = 30;
  TextAnchor bodyAlignment = TextAnchor::MiddleCenter;
};
struct Dialog {
  GameObject& root;
  Button& button;
};

// Builds the panel active and leaves the button unbound; the caller adds the operation and hides
// the panel.
Dialog BuildDialog(Transform& parent, const DialogDef& def) {
  Image& panel = Panel(parent, def.name, Centred({0, 10}, def.size), kPanelSolid);
  Transform& p = panel.transform();
  CreateImage(p, "Outline", RectDef::Stretch(), {.color = {kGold.r, kGold.g, kGold.b, 0.7f},
                                                 .sprite = Sheet("PanelOutline"), .type = Image::Type::Sliced,
                                                 .raycastTarget = false});
  Label(p, "Title", At(kTopCentre, {0, -24}, {def.size.x - 60, 56}, kTopCentre), def.title, 44, kGold);
  // Stretched over the panel, so the size is what is taken off it: a 620 x 400 dialog gets a body
  // of 540 x 180, leaving room for the title and the button. BuildMissionPanel finds this object
  // by the name "Body", so keep the name.
  CreateText(p, "Body", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .position = {0, 10}, .size = {-80, -220}},
             {.text = def.body, .fontSize = def.bodySize, .color = kInk, .alignment = def.bodyAlignment});
  Button& button = CreateButton(p, "StartButton", At({0.5f, 0}, {0, 28}, {280, 80}, {0.5f, 0}),
                                {.image = {.color = kGo}, .label = {.text = def.button, .fontSize = 38, .color = kInk}});
  // Unlike the HUD's own buttons, this one takes part in focus, so the dialog can be answered from
  // the keyboard or a pad.
  button.defaultFocus = true;
  return {panel.gameObject(), button};
}

/// Gives a dialog its place in the depth-ordered stack of `stack`.
void Stack(ScreenSpaceCanvasScript& stack, GameObject& dialog, float depth) {
  // The depth is set before the dialog joins the stack, which orders its members by it; a larger
  // depth lies further to the front.
  dialog.AddComponent<CanvasGroup>();
  dialog.AddComponent<DepthUIScript>().depth = depth;
  stack.AddToCanvas(&dialog);
}

// Creates the two dialogs hidden, binds their buttons to the countdown and stacks them. Showing
// them is left to the countdown, which gets both handles.
void BuildPanels(const Built& b, const MatchHudDef& def) {
  // The dialogs share one stack that keeps them in depth order: HOW TO PLAY over the mission panel.
  Transform& dialogs = CreateRect(b.root, "Dialogs", RectDef::Stretch()).transform();
  ScreenSpaceCanvasScript& stack = dialogs.gameObject().AddComponent<ScreenSpaceCanvasScript>();
  Dialog mission = BuildDialog(dialogs, {.name = "MissionInfo", .title = def.missionTitle, .body = def.missionText,
                                         .button = "START", .size = {620, 400}});
  mission.button.onClick.AddOperation(b.countdown, "StartGame");
  b.countdown.MissionInfo = mission.root;
  mission.root.SetActive(false);

  // The key names are read once, while the HUD is built; nothing here refreshes the text if a
  // binding changes later.
  const std::string controls =
      "Steer with the arrows at the bottom left, gas and brake at the bottom right.\n"
      "Hold FIRE to launch missiles and tap JUMP to jump: the rings round them refill by themselves.\n"
      "Keys: " + BindingText(InputAction::Fire) + " fires, " + BindingText(InputAction::Jump) + " jumps.";
  Dialog tutorial = BuildDialog(dialogs, {.name = "Tutorial", .title = "HOW TO PLAY", .body = controls,
                                          .button = "GOT IT", .size = {640, 420}, .bodySize = 26});
  tutorial.button.onClick.AddOperation(b.countdown, "CloseTutorial");
  b.countdown.Tutorial = tutorial.root;
  tutorial.root.SetActive(false);
  Stack(stack, mission.root, 1);
  Stack(stack, tutorial.root, 2);
}

/// A full-screen layer of one colour; it lets presses through.
GameObject& Overlay(Transform& parent, const char* name, Color color) {
  // What an overlay covers depends on when it is created: siblings made before it lie beneath,
  // later ones on top.
  return CreateImage(parent, name, RectDef::Stretch(), {.color = color, .raycastTarget = false}).gameObject();
}

/// An empty full-screen screen for its own builder to fill; inactive.
GameObject& Screen(const char* name) {
  // A separate canvas, not a child of the HUD's, so a screen has its own place in the sorting and
  // can be shown while the HUD is hidden.
  Canvas& canvas = CreateCanvas(name, kScreensSortingOrder);
  canvas.gameObject().SetActive(false);
  return canvas.gameObject();
}
}  // namespace

namespace {
// Adds a plain "s" unless n is exactly 1: "1 goal", "3 goals", and also "0 goals". Words with
// another plural do not fit.
std::string Count(int n, const std::string& thing) { return std::to_string(n) + " " + thing + (n == 1 ? "" : "s"); }
}  // namespace

// `level` may be null: the title still comes from the mode and number, and a soccer mission is
// then left without text.
MatchHudDef MissionOf(const Level* level) {
  const int number = MConstants::CurrentLevelNumber;
  MatchHudDef def;
  switch (MConstants::CurrentGameMode) {
    case MConstants::GAME_MODES::FREE:
      def.missionTitle = "FREE DRIVE";
      def.missionText = "Drive where you like: push the ball around, jump the ramps and fire at will.";
      break;
    case MConstants::GAME_MODES::SOCCER_MODE:
      def.missionTitle = "SOCCER  LEVEL " + std::to_string(number);
      if (level)
        def.missionText = "Score " + Count(level->minimumGoals, "goal") + " and destroy " +
                          Count(level->minimumCarsToDestroy, "rival car") + " to win.";
      break;
    case MConstants::GAME_MODES::LEVEL:
      def.missionTitle = "MISSION " + std::to_string(number);
      def.missionText = "Complete the mission.";
      break;
  }
  // Comes after the switch so that the level's own statement replaces the general sentence
  // composed there; an empty statement keeps that sentence.
  if (level && !level->missionStatement.empty()) def.missionText = level->missionStatement;
  return def;
}

// Call it before BuildMatchScreens, which fills the empty screens and the mission panel created
// here. The parts of the result are references to objects of the scene, so do not keep it beyond
// the scene's life.
MatchHud BuildMatchHud(const MatchHudDef& def, CarControls& controls, Zelk_Demo& director) {
  Canvas& canvas = CreateCanvas("HUD", kHudSortingOrder);
  GameObject& object = canvas.gameObject();
  // The components must exist before the builders run, since these store their widgets in them.
  Built b{canvas, object.AddComponent<HudMenuManager>(), object.AddComponent<Timer>(), object.AddComponent<ReadyToGO>(),
          canvas.transform()};
  b.countdown.drivingControls = controls;
  b.hud.MissileCount = kStartingMissiles;

  // Drawn first, under everything: dims the field until the match starts.
  b.countdown.blackImage = Overlay(b.root, "BlackImage", {0, 0, 0, 0.4f});
  BuildStatus(b.hud, b.root);
  // The guide is passed straight to its builder and left out of Built, as no other builder needs
  // it.
  BuildMissionGuide(object.AddComponent<MissionGuide>(), b.root);
  BuildClockAndPause(b, director);
  BuildActionButtons(b, director);
  BuildMessages(b.hud, b.root);
  BuildCountdown(b.countdown, b.root);
  BuildPanels(b, def);

  // Created after the dialogs so that, once shown, it blacks them out as well.
  GameObject& curtain = Overlay(b.root, "BlackCurtain", {0, 0, 0, 1});
  curtain.SetActive(false);
  b.hud.BlackCurtain = curtain;
  // Created after the curtain, so the loading text stays visible even while the curtain is down.
  GameObject& loading = Overlay(b.root, "Loading", kPanelSolid);
  loading.AddComponent<BlinkText>().flashingText = Label(loading.transform(), "Text", Centred({}, {600, 80}), "LOADING...", 48, kInk);
  loading.SetActive(false);
  b.hud.loading = loading;

  // The handles are set now, although the screens are still empty, because BuildMatchScreens finds
  // the screens through them.
  b.hud.gameOverMenu = Screen("GameOverMenu");
  b.hud.reviveMenu = Screen("ReviveMenu");
  director.PauseMenu = Screen("PauseMenu");
  return {canvas, b.hud, b.timer, b.countdown};
}
