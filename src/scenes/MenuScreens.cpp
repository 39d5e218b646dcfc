// The four top-level menus of the menu scene: the main menu, the garage with
// its display cars, the mode choice and the level grid with the arenas.
#include <cctype>
#include <string>

#include "menus/EnviornmentSelectionMenu.h"
#include "menus/EnvironmentLockController.h"
#include "menus/LevelSelectionMenuManager.h"
#include "menus/GarageShowcase.h"
#include "menus/LevelUIController.h"
#include "menus/ModeSelectionMenu.h"
#include "menus/VehicleMenuManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteSheet.h"
#include "presentation/IndicatorController.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/PlayerCars.h"
#include "scenes/PromoTemplate.h"
#include "scenes/UiKit.h"
#include "state/MConstants.h"

using namespace ui;

namespace {
// Sizes both arena tables and bounds the loop over them. Arena ids run from 1 to this count, so
// raising it needs a further name and colour, or the new arena would get a null name.
constexpr int kArenaCount = 3;
// The grid rect is 680 by 440 units: the fifth column starts at 4 * 136 = 544 and ends at 664, and
// a third row starts at 300 and ends at 434. Fifteen cells therefore fit; more columns or rows
// would run past the rect.
constexpr int kGridColumns = 5;

// Every menu starts here: a root stretched over the menus' canvas, hidden, and appended to the
// main menu's list. A menu's index in that list is thus the order in which the builders call this.
GameObject& MenuRoot(MenuParts& parts, const char* name) {
  GameObject& root = CreateRect(parts.menusRoot, name, RectDef::Stretch()).gameObject();
  root.SetActive(false);
  parts.menu.menusList.push_back(root);
  return root;
}

void BuildMainMenu(MenuParts& parts) {
  MainMenuManager& menu = parts.menu;
  Transform& root = MenuRoot(parts, "MainMenu").transform();
  // A drop shadow keeps the title readable against the bright sky.
  Label(root, "TitleShadow", At({0, 1}, {45, -121}, {640, 90}, {0, 1}), "KICKDRIVE", 84, {0.05f, 0.08f, 0.2f, 0.75f},
        TextAnchor::MiddleLeft);
  // Created after its shadow so that it is drawn over it, five units further up and to the left.
  Label(root, "Title", At({0, 1}, {40, -116}, {640, 90}, {0, 1}), "KICKDRIVE", 84, kInk, TextAnchor::MiddleLeft);
  Image& tag = Panel(root, "TaglineBack", At({0, 1}, {36, -200}, {500, 44}, {0, 1}), {0.05f, 0.08f, 0.2f, 0.7f});
  // The strip is only a backdrop, so it must not catch presses.
  tag.raycastTarget = false;
  Label(root, "Tagline", At({0, 1}, {52, -202}, {640, 40}, {0, 1}), "CAR SOCCER  -  MISSIONS  -  FREE DRIVE", 24, kGold,
        TextAnchor::MiddleLeft);

  Button& play = TextButton(root, "PLAY", At({0.5f, 0}, {0, 60}, {340, 104}, {0.5f, 0}), kGo, 52);
  // The operation is given as text, so it has to match the name the target knows it by; the same
  // goes for the other buttons in these menus.
  play.onClick.AddOperation(menu, "StartMenuDrive");
  // A pointer to PLAY for a start without a profile; it hides itself whenever one is loaded.
  Image& pointer = CreateImage(root, "PlayIndicator", At({0.5f, 0}, {-230, 88}, {64, 64}, {0.5f, 0}),
                               {.color = kGold, .sprite = SpriteSheet::Find("ArrowRight"), .raycastTarget = false});
  pointer.gameObject().AddComponent<IndicatorController>();

  // The side column: settings, free gold, rating and the maker's other games.
  struct Side {
    const char* label;
    // Null marks the button that gets no operation here.
    const char* operation;
    Color color;
  };
  const Side sides[] = {{"SETTINGS", "openSettings", kGrey},
                        {"FREE GOLD", "AdGold", {0.85f, 0.6f, 0.1f, 1}},
                        {"RATE US", nullptr, kBlue},
                        {"MORE FROM US", "RateUs", kBlue}};
  // Steps of 84 under buttons 70 high leave gaps of 14 units; the fourth button starts at -514.
  float y = -262;
  for (const Side& side : sides) {
    Button& b = TextButton(root, side.label, At({0, 1}, {40, y}, {300, 70}, {0, 1}), side.color, 28);
    // The button belongs to the scene, not to the loop, so the pointer kept in parts stays good
    // after this function returns.
    if (side.operation) b.onClick.AddOperation(menu, side.operation);
    else parts.rateButton = &b;  // opens the rating popup, bound with it
    y -= 84;
  }

  PromoClickController& promo = CreatePromoButton(root, At({1, 0}, {-40, 70}, {140, 140}, {1, 0}));
  menu.promoIcon = promo.gameObject();
  menu.promoSlot = promo;
}

/// A stat row: its name and two bars over one track, the upgrade preview
/// under the current value.
void StatRow(Transform& parent, const char* name, float y, Color color, std::vector<Handle<Image>>& bars) {
  Label(parent, name, At({0, 1}, {20, y}, {260, 30}, {0, 1}), name, 22, kMuted, TextAnchor::MiddleLeft);
  // The track and both bars use this one rect, so they cover each other exactly.
  const RectDef track = At({0, 1}, {20, y - 34}, {260, 22}, {0, 1});
  const Sprite* bar = SpriteSheet::Find("Bar");
  CreateImage(parent, std::string(name) + "Track", track,
              {.color = {0, 0, 0, 0.5f}, .sprite = bar, .type = Image::Type::Sliced, .raycastTarget = false});
  // Each row pushes the preview first and the current value second, so entry 0 of the list is the
  // preview and entry 1 the current value. The order also keeps the solid bar on top: the preview
  // has the same colour at 0.4 opacity and shows only where it reaches further.
  bars.push_back(CreateImage(parent, std::string(name) + "Next", track,
                             {.color = {color.r, color.g, color.b, 0.4f}, .sprite = bar, .type = Image::Type::Filled,
                              .raycastTarget = false}));
  bars.push_back(CreateImage(parent, std::string(name) + "Now", track,
                             {.color = color, .sprite = bar, .type = Image::Type::Filled, .raycastTarget = false}));
}

void BuildDisplayCars(MenuParts& parts, VehicleMenuManager& garage) {
  // Cars are numbered from 1 but stored from 0, so car 1 goes to GarageCars[0] and its name to
  // carNames[0]. If maxCars were larger than the table in PlayerCars, the extra places would get
  // copies of the last car, since BuildDisplayCar clamps the number, and empty names.
  for (int n = 1; n <= VehicleMenuManager::maxCars; ++n) {
    GameObject& car = BuildDisplayCar(n, parts.turntable);
    car.AddComponent<Animator>(TurntableSpin());
    car.SetActive(false);
    garage.GarageCars[n - 1] = car;
    // A copy, since PlayerCarName returns a reference to the car table's own constant text.
    std::string name = PlayerCarName(n);
    // toupper is undefined for negative values, which a plain char can hold, hence the cast to
    // unsigned char first. "Rookie" becomes "ROOKIE".
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    garage.carNames.push_back(name);
  }
  garage.target = parts.exit.gameObject();
  // The showcase sits on the turntable rather than on the garage menu's root, which MenuRoot
  // leaves inactive.
  parts.turntable.gameObject().AddComponent<GarageShowcase>().garage = garage;
}

// Puts the garage's manager on the menu's root and hands it each widget it has to update. Buying,
// upgrading and moving on to the modes are operations of the main menu; only the two arrows call
// the manager itself.
void BuildGarage(MenuParts& parts) {
  GameObject& object = MenuRoot(parts, "Garage");
  Transform& root = object.transform();
  VehicleMenuManager& garage = object.AddComponent<VehicleMenuManager>();
  parts.garage = &garage;
  garage.menuManger = parts.menu;
  BuildDisplayCars(parts, garage);

  garage.carName = Label(root, "CarName", At({0.5f, 1}, {0, -112}, {600, 60}, {0.5f, 1}), "", 42, kInk);
  // Narrow enough to leave room for the arrows on an upright phone too.
  Image& stats = Panel(root, "Stats", At({0, 0.5f}, {24, 40}, {300, 330}, {0, 0.5f}));
  Transform& s = stats.transform();
  Label(s, "Heading", At({0, 1}, {20, -14}, {260, 40}, {0, 1}), "PERFORMANCE", 28, kGold, TextAnchor::MiddleLeft);
  // Rows are 64 units apart: a 30 unit name, then a bar from 34 to 56 below the row's top, which
  // leaves 8 free. The last bar ends at 254 + 56 = 310, inside the panel's 330.
  StatRow(s, "SPEED", -62, {0.95f, 0.35f, 0.3f, 1}, garage.SpeedBars);
  StatRow(s, "ACCELERATION", -126, {1.0f, 0.7f, 0.2f, 1}, garage.AccBars);
  StatRow(s, "CONTROL", -190, {0.35f, 0.85f, 0.45f, 1}, garage.CtrlBars);
  StatRow(s, "NITRO", -254, {0.35f, 0.65f, 1.0f, 1}, garage.N2oBars);

  Button& previous = IconButton(root, "PREVIOUS", "ArrowLeft", At({0.5f, 0.5f}, {-196, 0}, {96, 96}), kBlue);
  previous.onClick.AddOperation(garage, "loadPreviousCar");
  Button& next = IconButton(root, "NEXT", "ArrowRight", At({0.5f, 0.5f}, {196, 0}, {96, 96}), kBlue);
  next.onClick.AddOperation(garage, "loadNextCar");

  GameObject& lock = Icon(root, "Lock", At({0.5f, 0.5f}, {0, 120}, {110, 110}), {1, 1, 1, 0.9f}).gameObject();
  garage.carLock = lock;

  // BUY, UPGRADE and FULLY UPGRADED all take this same place, so just one of them should be active
  // at a time. They are all left active here; the manager gets a handle to each.
  const RectDef action = At({0.5f, 0}, {0, 40}, {380, 96}, {0.5f, 0});
  Button& buy = PlainButton(root, "BUY", action, {0.9f, 0.65f, 0.1f, 1});
  Label(buy.transform(), "Caption", At({0, 0.5f}, {28, 0}, {120, 60}, {0, 0.5f}), "BUY", 40, kInk,
        TextAnchor::MiddleLeft);
  garage.BuyPrice = CoinFigure(buy.transform(), "Price", At({1, 0.5f}, {-24, 0}, {190, 56}, {1, 0.5f}), kInk, 38);
  buy.onClick.AddOperation(parts.menu, "openCarUnlockPopup");
  garage.BuyButton = buy.gameObject();

  Button& upgrade = PlainButton(root, "UPGRADE", action, kBlue);
  Label(upgrade.transform(), "Caption", At({0, 0.5f}, {24, 0}, {190, 60}, {0, 0.5f}), "UPGRADE", 34, kInk,
        TextAnchor::MiddleLeft);
  garage.UpgradePrice =
      CoinFigure(upgrade.transform(), "Price", At({1, 0.5f}, {-20, 0}, {160, 56}, {1, 0.5f}), kCash, 36);
  upgrade.onClick.AddOperation(parts.menu, "openCarUpGradePopup");
  garage.UpgradeButton = upgrade.gameObject();

  // A panel and not a button: there is nothing to press once a car has all its upgrades.
  Image& full = Panel(root, "FullyUpgraded", action, kGrey);
  Label(full.transform(), "Caption", RectDef::Stretch(8), "FULLY UPGRADED", 32, kGold);
  garage.FullyUpgradedButton = full.gameObject();

  Button& go = TextButton(root, "PLAY", At({1, 0}, {-40, 40}, {260, 96}, {1, 0}), kGo, 44);
  go.onClick.AddOperation(parts.menu, "openGameModesMenu");
}

void BuildModeChoice(MenuParts& parts) {
  GameObject& object = MenuRoot(parts, "ModeSelection");
  Transform& root = object.transform();
  ModeSelectionMenu& modes = object.AddComponent<ModeSelectionMenu>();
  Label(root, "Heading", At({0.5f, 1}, {0, -110}, {800, 70}, {0.5f, 1}), "CHOOSE A MODE", 52, kInk);
  struct Card {
    const char* title;
    const char* text;
    // Passed to SelectMode when the card is pressed, which lets the three cards share one
    // operation.
    int id;
    Color color;
  };
  // The number of missions is fixed text here, while the level grid takes its size from
  // MConstants::MaxLevelNumbers; a change to one calls for a look at the other.
  const Card cards[] = {
      {"FREE DRIVE", "Drive the arena freely with the ball, rivals and missiles.", ModeSelectionMenu::kFree,
       {0.2f, 0.6f, 0.55f, 1}},
      {"MISSIONS", "Fifteen missions: race, survive, destroy rival cars.", ModeSelectionMenu::kLevel, kBlue},
      {"SOCCER", "Score goals against rival cars and wreck a few.", ModeSelectionMenu::kSoccer, kGo},
  };
  // The cards stand at -400, 0 and 400, centred as a group; at 360 wide they leave gaps of 40.
  float x = -400;
  for (const Card& card : cards) {
    Button& b = PlainButton(root, card.title, At({0.5f, 0.5f}, {x, -20}, {360, 300}), card.color);
    Label(b.transform(), "Title", At({0.5f, 1}, {0, -40}, {320, 60}, {0.5f, 1}), card.title, 44, kInk);
    Label(b.transform(), "Text", At({0.5f, 0}, {0, 40}, {300, 140}, {0.5f, 0}), card.text, 24, kInk);
    b.onClick.AddOperation(modes, "SelectMode", card.id);
    x += 400;
  }
}

// Builds one cell of the grid: four faces stacked in the same place, one for each state of the
// level, with the number and stars shared between them. The cell's controller gets a handle to
// each face. parts.levels must be set before this is called, as it is used without a check.
void BuildLevelButton(MenuParts& parts, Transform& grid, int level) {
  // Levels count from 1, cells from 0: level 7 gives column 6 % 5 = 1 and row 6 / 5 = 1, so it
  // sits at x 136, y -150.
  const int column = (level - 1) % kGridColumns, row = (level - 1) / kGridColumns;
  RectTransform& cell = CreateRect(grid, "Level" + std::to_string(level),
                                   At({0, 1}, {column * 136.0f, -row * 150.0f}, {120, 134}, {0, 1}));
  Transform& t = cell.transform();
  LevelUIController& button = cell.gameObject().AddComponent<LevelUIController>();
  button.levelID = level;
  const RectDef face = At({0.5f, 1}, {0, 0}, {120, 100}, {0.5f, 1});
  // The playable faces are named by the number they show.
  Button& normal = PlainButton(t, std::to_string(level), face, kBlue);
  Button& current = PlainButton(t, std::to_string(level), face, {0.95f, 0.7f, 0.15f, 1});
  current.defaultFocus = true;  // the grid opens on the level to play next
  Button& next = PlainButton(t, "Unlock" + std::to_string(level), face, {0.3f, 0.45f, 0.4f, 1});
  Button& locked = PlainButton(t, "Locked" + std::to_string(level), face, kGrey);
  // Whichever face is pressed, the handler receives the cell's controller, so it learns the level
  // and not which face it was.
  for (Button* b : {&normal, &current, &next, &locked}) {
    b->onClick.AddOperation(*parts.levels, "onLevelClick", &button);
  }
  Label(next.transform(), "Caption", At({0.5f, 0}, {0, 6}, {110, 26}, {0.5f, 0}), "UNLOCK", 20, kGold);
  Icon(locked.transform(), "Lock", At({1, 0}, {-8, 8}, {30, 30}, {1, 0}), {1, 1, 1, 0.8f});
  button.levelButton = normal;
  button.levelButtonCurrent = current;
  button.freeLockedImage = next.gameObject();
  button.lockImage = locked.gameObject();
  // The number sits over whichever face shows; labels let presses through.
  button.levelNoText = Label(t, "Number", At({0.5f, 1}, {0, -4}, {110, 70}, {0.5f, 1}), std::to_string(level), 46, kInk);
  // Entry 0 is the "Star" sprite and entry 1 "StarOutline"; code that picks by index depends on
  // this order. The stars below start with the outline.
  button.starsSpriteList = {SpriteSheet::Find("Star"), SpriteSheet::Find("StarOutline")};
  // The offsets are -36, 0 and 36, so the 32 unit stars are centred under the face with gaps of 4.
  for (int i = 0; i < 3; ++i)
    button.starsList.push_back(CreateImage(t, "Star" + std::to_string(i + 1),
                                           At({0.5f, 0}, {(i - 1) * 36.0f, 0}, {32, 32}, {0.5f, 0}),
                                           {.color = kGold, .sprite = SpriteSheet::Find("StarOutline"),
                                            .raycastTarget = false}));
  // The caller goes through the levels in rising order, so level n ends up at index n - 1.
  parts.levels->levelsList.push_back(button);
}

void BuildLevelSelection(MenuParts& parts) {
  GameObject& object = MenuRoot(parts, "LevelSelection");
  Transform& root = object.transform();
  LevelSelectionMenuManager& levels = object.AddComponent<LevelSelectionMenuManager>();
  EnviornmentSelectionMenu& arenas = object.AddComponent<EnviornmentSelectionMenu>();
  levels.menuManger = parts.menu;
  arenas.menuManger = parts.menu;
  // Has to be set before the loop below, because BuildLevelButton binds its faces to parts.levels
  // and adds each cell to its list.
  parts.levels = &levels;
  parts.arenas = &arenas;

  Image& gridPanel = Panel(root, "Levels", At({0.5f, 0.5f}, {-170, -40}, {740, 520}));
  Label(gridPanel.transform(), "Heading", At({0.5f, 1}, {0, -10}, {700, 50}, {0.5f, 1}), "CHOOSE A LEVEL", 34, kGold);
  Transform& grid = CreateRect(gridPanel.transform(), "Grid", At({0, 1}, {34, -70}, {680, 440}, {0, 1})).transform();
  for (int level = 1; level <= MConstants::MaxLevelNumbers; ++level) BuildLevelButton(parts, grid, level);

  Image& arenaPanel = Panel(root, "Arenas", At({0.5f, 0.5f}, {420, -40}, {340, 520}));
  levels.arenaPanel = arenaPanel.gameObject();
  Transform& a = arenaPanel.transform();
  Label(a, "Heading", At({0.5f, 1}, {0, -10}, {320, 50}, {0.5f, 1}), "PLAY IN ARENA", 30, kGold);
  const char* const names[kArenaCount] = {"WOODLAND", "NEON CITY", "STEEL WORKS"};
  const Color colours[kArenaCount] = {{0.45f, 0.32f, 0.18f, 1}, {0.35f, 0.2f, 0.6f, 1}, {0.4f, 0.42f, 0.46f, 1}};
  // The same id, counted from 1, goes to the button's operation and to its lock controller, so a
  // press and the lock shown always concern the same arena. Both tables are read at id - 1. The
  // third button starts at -362 and ends at -492, inside the panel's 520.
  for (int id = 1; id <= kArenaCount; ++id) {
    Button& b = PlainButton(a, names[id - 1], At({0.5f, 1}, {0, -70.0f - (id - 1) * 146.0f}, {296, 130}, {0.5f, 1}),
                           colours[id - 1]);
    Label(b.transform(), "Name", At({0.5f, 1}, {0, -14}, {280, 44}, {0.5f, 1}), names[id - 1], 32, kInk);
    b.onClick.AddOperation(arenas, "SelectEnviornMent", id);
    EnvironmentLockController& lock = b.gameObject().AddComponent<EnvironmentLockController>();
    lock.EnvironmentId = id;
    Image& overlay = Panel(b.transform(), "LockOverlay", At({0.5f, 0}, {0, 12}, {240, 56}, {0.5f, 0}), {0, 0, 0, 0.45f});
    // Lets a press on the overlay reach the arena's button beneath it, so a locked arena can still
    // be pressed.
    overlay.raycastTarget = false;
    Icon(overlay.transform(), "Lock", At({0, 0.5f}, {14, 0}, {36, 36}, {0, 0.5f}), kInk);
    lock.priceText = CoinFigure(overlay.transform(), "Price", At({1, 0.5f}, {-12, 0}, {150, 44}, {1, 0.5f}), kGold, 30);
    lock.lockOverLay = overlay.gameObject();
    // The arena matches are played in: a gold rim and a tick.
    GameObject& mark = CreateImage(b.transform(), "Selected", RectDef::Stretch(-5),
                                   {.color = kGold, .sprite = SpriteSheet::Find("PanelOutline"),
                                    .type = Image::Type::Sliced, .raycastTarget = false})
                           .gameObject();
    Icon(mark.transform(), "Check", At({0.5f, 0}, {0, 16}, {48, 48}, {0.5f, 0}), kGold);
    lock.selectedMark = mark;
    // Hidden on every arena at first; the lock controller holds the handle needed to show it.
    mark.SetActive(false);
  }
}
}  // namespace

// The order of these calls fixes the indices in menusList: 0 main menu, 1 garage, 2 modes, 3
// levels. Swapping two would make an index open the wrong menu, and a second call would append
// another set.
void BuildMenus(MenuParts& parts) {
  BuildMainMenu(parts);
  BuildGarage(parts);
  BuildModeChoice(parts);
  BuildLevelSelection(parts);
}
