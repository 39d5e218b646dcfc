// The popups of the menu scene, one per SubMenuNames value and in that order,
// and the two-page rating popup. Each shields the menu behind it; its buttons
// confirm (and close) or close it.
#include <string>

#include "menus/CarUnlockPopupMenu.h"
#include "menus/CongratsPopup.h"
#include "menus/EnviornmentSelectionMenu.h"
#include "menus/EnvironmentPopupManager.h"
#include "menus/FreeGoldMenu.h"
#include "menus/KeyBindingMenu.h"
#include "menus/LevelSelectionMenuManager.h"
#include "menus/LevelUpMenuManager.h"
#include "menus/MenuLoading.h"
#include "menus/OutOfCashMenu.h"
#include "menus/RateUIMenuManager.h"
#include "menus/SettingMenuManger.h"
#include "menus/VehicleMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputAction.h"
#include "platform/ui/SpriteSheet.h"
#include "presentation/BlinkText.h"
#include "presentation/Loading.h"
#include "scenes/MenuSceneParts.h"
#include "scenes/UiKit.h"

using namespace ui;

namespace {
// AddPopup's default size. CardButton's two side buttons reach 280 either side of the middle,
// which this width leaves 30 clear at both edges, so a narrower card needs a new button spacing
// too.
constexpr Vector2 kCard{620, 380};
// A binding field's face, and the clash note beside it.
const Color kCardFill{0.2f, 0.26f, 0.42f, 1};
const Color kWarning{1.0f, 0.55f, 0.35f, 1};

// The two ends of a popup that a builder needs: `root` goes in the menu's list and carries the
// popup's menu component, while `card` is the parent of what the player sees on it.
struct PopupBuild {
  GameObject& root;
  Transform& card;
};

// Makes the popup and enters it in the menu's list in one step. A popup's index is simply how many
// were pushed before it, so the order in which BuildPopups calls the builders is part of the
// contract.
PopupBuild AddPopup(MenuParts& parts, const std::string& name, const std::string& title, Vector2 size = kCard) {
  GameObject* root = nullptr;
  Transform& card = Popup(parts.popupsRoot, name, title, size, &root);
  parts.menu.subMenusList.push_back(*root);
  return {*root, card};
}

Text& Body(Transform& card, const std::string& text, float y = 30) {
  return Label(card, "Body", Centred({0, y}, {540, 120}), text, 28, kInk);
}

/// A button along the bottom of a popup card: -1 left, 0 centre, 1 right.
Button& CardButton(Transform& card, const std::string& label, int place, Color color) {
  // Anchored to the card's bottom middle and 260 wide, so place -1 covers -280 to -20 and place 1
  // covers 20 to 280, a gap of 40. A button at place 0 would overlap both and has to stand alone.
  return TextButton(card, label, At({0.5f, 0}, {place * 150.0f, 28}, {260, 80}, {0.5f, 0}), color, 30);
}

// Suits popups in the menu's list, which the menu itself closes. The rating popup is not in that
// list and uses its own closeRateUs instead.
void CloseButton(MainMenuManager& menu, Transform& card, const std::string& label, int place) {
  CardButton(card, label, place, kGrey).onClick.AddOperation(menu, "CloseSubMenu");
}

/// A price line: "PRICE" and the coin figure; the caption ends short of the coin icon at the figure's left edge.
Text& PriceLine(Transform& card, const char* caption, Color coin, float y = -20) {
  // The caption spans -240 to -40 and the figure -30 to 170, so 10 units part them. Text aligned
  // right keeps short and long captions equally close to the figure.
  Label(card, "Caption", Centred({-140, y}, {200, 50}), caption, 28, kMuted, TextAnchor::MiddleRight);
  return CoinFigure(card, "Price", Centred({70, y}, {200, 56}), coin, 40);
}

// Room for both pages; set a little low, clear of the advert banner at the top.
constexpr Vector2 kSettingsCard{900, 580};
constexpr float kSettingsCardDrop = -40;

// Builds the page and wires it both ways: a control's event calls an operation on `settings`, and
// the control itself is stored in a field of `settings`. That component must therefore exist
// before the page is built.
void SettingsGeneralPage(SettingMenuManger& settings, Transform& page) {
  Label(page, "Steering", Centred({0, 180}, {600, 40}), "STEERING", 26, kMuted);
  const Sprite* off = SpriteSheet::Find("PanelOutline");
  const Sprite* on = SpriteSheet::Find("Panel");
  // Points at the fields of `settings` that a button fills, so one loop can serve three
  // differently named pairs. The sprite pair is stored as off first, on second.
  struct Choice {
    const char* label;
    int index;
    Handle<Image>* image;
    std::array<const Sprite*, 2>* sprites;
  };
  // The index does double duty: it is the value ChangeController receives and it sets the place in
  // the row. Indices 0, 1 and 2 land at x -200, 0 and 200, and a width of 180 leaves gaps of 20.
  const Choice choices[] = {{"BUTTONS", 0, &settings.buttons, &settings.buttonsSprite},
                            {"TILT", 1, &settings.Tilt, &settings.TiltSprite},
                            {"WHEEL", 2, &settings.Steering, &settings.SteeringSprite}};
  for (const Choice& c : choices) {
    // All three start with the outline sprite, so no choice is marked here; `settings` gets the
    // image and both sprites with which to mark one.
    Button& b = CreateButton(page, c.label, Centred({(c.index - 1) * 200.0f, 122}, {180, 70}),
                             {.image = {.color = kBlue, .sprite = off, .type = Image::Type::Sliced},
                              .label = {.text = c.label, .fontSize = 28}});
    b.onClick.AddOperation(settings, "ChangeController", c.index);
    *c.image = b.gameObject().GetComponent<Image>();
    *c.sprites = {off, on};
  }
  // The look both toggles share. Each takes a copy and adds its own label, so a change of colour
  // here reaches both.
  const ToggleDef toggle{.box = {0.85f, 0.88f, 0.95f, 1}, .check = kGo};
  ToggleDef soundDef = toggle;
  soundDef.label = {.text = "SOUND", .fontSize = 30};
  Toggle& sound = CreateToggle(page, "SOUND", Centred({-170, 50}, {220, 56}), soundDef);
  sound.onValueChanged.AddOperation(settings, "ToggleSound");
  settings.toggleSound = sound;
  ToggleDef rumbleDef = toggle;
  rumbleDef.label = {.text = "PAD RUMBLE", .fontSize = 30};
  Toggle& rumble = CreateToggle(page, "PAD RUMBLE", Centred({140, 50}, {280, 56}), rumbleDef);
  rumble.onValueChanged.AddOperation(settings, "ToggleRumble");
  settings.toggleRumble = rumble;

  struct Volume {
    const char* label;
    float y;
    const char* operation;
    Handle<Slider>* slider;
  };
  // Rows step down by 60: music at -20, effects at -80, and the interface scale below them at
  // -140. Another slider would need that last row moved.
  const Volume volumes[] = {{"MUSIC", -20, "SetMusicVolume", &settings.musicSlider},
                            {"EFFECTS", -80, "SetEffectsVolume", &settings.effectsSlider}};
  for (const Volume& v : volumes) {
    Label(page, std::string(v.label) + "Label", Centred({-250, v.y}, {240, 44}), v.label, 28, kInk,
          TextAnchor::MiddleRight);
    Slider& slider = CreateSlider(page, v.label, Centred({110, v.y}, {420, 30}),
                                  {.background = kGrey, .fill = kGo, .handle = kInk});
    slider.onValueChanged.AddOperation(settings, v.operation);
    *v.slider = slider;
  }
  Label(page, "ScaleLabel", Centred({-250, -140}, {240, 44}), "INTERFACE", 28, kInk, TextAnchor::MiddleRight);
  // The last argument is the step handed to ChangeInterfaceScale: -1 here and 1 on the other
  // arrow.
  IconButton(page, "SMALLER", "ArrowLeft", Centred({-60, -140}, {56, 56}), kBlue)
      .onClick.AddOperation(settings, "ChangeInterfaceScale", -1);
  // The text here is a placeholder; the label is handed to `settings`, which owns the scale.
  settings.interfaceScaleText = Label(page, "Scale", Centred({60, -140}, {150, 44}), "100 %", 30, kInk);
  IconButton(page, "BIGGER", "ArrowRight", Centred({180, -140}, {56, 56}), kBlue)
      .onClick.AddOperation(settings, "ChangeInterfaceScale", 1);
  // Takes the left place only. The right one is kept for the CLOSE button, which SettingsPopup
  // adds because it needs the main menu and this function is not given it.
  CardButton(page, "CONTROLS", -1, kBlue).onClick.AddOperation(settings, "ShowControls");
}

// Makes one row for each bindable control. The row number passed to ListenKey and ListenPad is
// also the index of that row's texts in `bindings.rows`, so exactly one entry must be pushed per
// pass, in the same order.
void SettingsControlsPage(SettingMenuManger& settings, Transform& page) {
  KeyBindingMenu& bindings = page.gameObject().AddComponent<KeyBindingMenu>();
  // Row 0 sits at 192 - 38 = 154 and row 1 at 116; fields 34 high leave 4 between rows. On the 580
  // high card the bottom buttons reach up to -182, so nine rows fit (the ninth ends at -167) and a
  // tenth would run into them.
  constexpr float kTop = 192, kRowStep = 38;
  Label(page, "KeyHeading", Centred({-60, kTop}, {200, 30}), "KEY", 22, kMuted);
  Label(page, "PadHeading", Centred({150, kTop}, {180, 30}), "PAD", 22, kMuted);
  int row = 0;
  for (const BindableControl& control : BindableControls()) {
    const float y = kTop - kRowStep * static_cast<float>(row + 1);
    const std::string id(control.id);
    Label(page, id, Centred({-300, y}, {260, 34}), std::string(control.label), 22, kInk, TextAnchor::MiddleRight);
    // Makes a button with an empty text on it and returns the text, not the button. It reads `y`
    // and `row` by reference, so it must be called before `row` moves on.
    const auto field = [&](const std::string& name, float x, float width, const char* operation) -> Text& {
      Button& b = CreateButton(page, name, Centred({x, y}, {width, 34}), {.image = {.color = kCardFill}});
      b.onClick.AddOperation(bindings, operation, row);
      return Label(b.transform(), "Text", RectDef::Stretch(), "", 22, kInk);
    };
    Text& key = field(id + "Key", -60, 200, "ListenKey");
    Text& pad = field(id + "Pad", 150, 180, "ListenPad");
    // The columns run -430 to -170 for the name, -160 to 40 for the key, 60 to 240 for the pad and
    // 250 to 440 for this note. The card ends at 450, so widening one column means shifting the
    // others.
    Text& clash = Label(page, id + "Conflicts", Centred({345, y}, {190, 34}), "", 18, kWarning, TextAnchor::MiddleLeft);
    bindings.rows.push_back({key, pad, clash});
    ++row;
  }
  CardButton(page, "RESET", -1, kRed).onClick.AddOperation(bindings, "ResetToDefaults");
  // Returns to the general page instead of closing the popup, which is why this page has no CLOSE
  // button.
  CardButton(page, "DONE", 1, kGo).onClick.AddOperation(settings, "ShowGeneral");
}

void SettingsPopup(MenuParts& parts) {
  PopupBuild p = AddPopup(parts, "Settings", "SETTINGS", kSettingsCard);
  // Moves the finished card as a whole; the pages are its children and move with it, so their
  // positions stay relative to the card's centre.
  p.card.gameObject().GetComponent<RectTransform>()->anchoredPosition = {0, kSettingsCardDrop};
  SettingMenuManger& settings = p.root.AddComponent<SettingMenuManger>();
  RectTransform& general = CreateRect(p.card, "General", RectDef::Stretch());
  SettingsGeneralPage(settings, general.transform());
  CloseButton(parts.menu, general.transform(), "CLOSE", 1);
  RectTransform& controls = CreateRect(p.card, "Controls", RectDef::Stretch());
  SettingsControlsPage(settings, controls.transform());
  settings.generalPage = general.gameObject();
  settings.controlsPage = controls.gameObject();
  // Both pages fill the same card and would be drawn over each other, so the popup starts with the
  // general page alone.
  controls.gameObject().SetActive(false);
}

// Serves both buying and upgrading. `isUpgrade` picks three things that must agree: the mode of
// the popup's component, the coin colour (cash for an upgrade, gold for a purchase) and the garage
// operation behind CONFIRM.
void CarPopup(MenuParts& parts, const char* name, const char* title, const char* question, bool isUpgrade) {
  PopupBuild p = AddPopup(parts, name, title);
  CarUnlockPopupMenu& body = p.root.AddComponent<CarUnlockPopupMenu>();
  body.isUpgrade = isUpgrade;
  Body(p.card, question, 80);
  body.requiredCoins = PriceLine(p.card, "PRICE", isUpgrade ? kCash : kGold, 0);
  // `parts.garage` is dereferenced without a check, so it must be set by now; BuildMenuScene calls
  // BuildMenus before BuildPopups.
  CardButton(p.card, "CONFIRM", 1, kGo).onClick.AddOperation(*parts.garage, isUpgrade ? "upgrade" : "Unlock");
  CloseButton(parts.menu, p.card, "CANCEL", -1);
}

void OutOfCoinsPopup(MenuParts& parts) {
  PopupBuild p = AddPopup(parts, "OutOfCash", "NOT ENOUGH COINS");
  OutOfCashMenu& body = p.root.AddComponent<OutOfCashMenu>();
  Label(p.card, "HaveCaption", Centred({-150, 70}, {220, 50}), "YOU HAVE", 28, kMuted, TextAnchor::MiddleRight);
  body.totalCoins = CoinFigure(p.card, "Have", Centred({70, 70}, {200, 56}), kGold, 40);
  Label(p.card, "NeedCaption", Centred({-150, 0}, {220, 50}), "YOU NEED", 28, kMuted, TextAnchor::MiddleRight);
  body.requiredCoins = CoinFigure(p.card, "Need", Centred({70, 0}, {200, 56}), kRed, 40);
  // Completes the row as a sentence, "YOU NEED 250 MORE", so its wording calls for the shortfall
  // and not the full price: with 100 held and a price of 350, that is 250.
  Label(p.card, "More", Centred({240, 0}, {100, 50}), "MORE", 24, kMuted, TextAnchor::MiddleLeft);
  CardButton(p.card, "FREE GOLD", 1, {0.85f, 0.6f, 0.1f, 1}).onClick.AddOperation(parts.menu, "AdGold");
  CloseButton(parts.menu, p.card, "OK", -1);
}

void ArenaPopup(MenuParts& parts) {
  PopupBuild p = AddPopup(parts, "ArenaUnlock", "NEW ARENA");
  EnvironmentPopupManager& body = p.root.AddComponent<EnvironmentPopupManager>();
  Body(p.card, "Buy this arena? It is yours for good.", 80);
  body.requiredCoins = PriceLine(p.card, "PRICE", kGold, 0);
  // The operation is found by this exact spelling. `parts.arenas` must already be set, as the
  // garage must for the car popups.
  CardButton(p.card, "CONFIRM", 1, kGo).onClick.AddOperation(*parts.arenas, "UnlockEnviornment");
  CloseButton(parts.menu, p.card, "CANCEL", -1);
}

// Built without AddPopup, since it is a full opaque screen with no card or buttons. It therefore
// has to hide itself and join the menu's list on its own, or the popups after it would all shift
// by one index.
void LoadingPopup(MenuParts& parts) {
  GameObject& root = CreateImage(parts.popupsRoot, "Loading", RectDef::Stretch(), {.color = {0.04f, 0.05f, 0.1f, 1}})
                         .gameObject();
  root.SetActive(false);
  parts.menu.subMenusList.push_back(root);
  Text& title = Label(root.transform(), "Title", Centred({0, 60}, {800, 90}), "LOADING...", 64, kInk);
  root.AddComponent<BlinkText>().flashingText = title;
  const Sprite* bar = SpriteSheet::Find("Bar");
  CreateImage(root.transform(), "Track", Centred({0, -40}, {640, 30}),
              {.color = {1, 1, 1, 0.15f}, .sprite = bar, .type = Image::Type::Sliced, .raycastTarget = false});
  // Lies exactly over the track, so at a fill of 0 only the faint track shows. The Loading
  // component sits on this image, and MenuLoading on the root holds a handle to it.
  Image& fill = CreateImage(root.transform(), "Bar", Centred({0, -40}, {640, 30}),
                            {.color = kGo, .sprite = bar, .type = Image::Type::Filled, .fillAmount = 0,
                             .raycastTarget = false});
  Loading& loading = fill.gameObject().AddComponent<Loading>();
  loading.fillBar = fill;
  root.AddComponent<MenuLoading>().bar = loading;
}

// The two rewards have unrelated component types, so each branch binds its own `body`, though both
// offer requiredCoins and giveReward. COLLECT is the card's single button: there is no way to
// decline on it.
void RewardPopup(MenuParts& parts, bool rankUp) {
  PopupBuild p = AddPopup(parts, rankUp ? "LevelUp" : "Congrats", rankUp ? "RANK UP!" : "CONGRATULATIONS!");
  if (rankUp) {
    LevelUpMenuManager& body = p.root.AddComponent<LevelUpMenuManager>();
    Label(p.card, "RankCaption", Centred({-60, 80}, {200, 50}), "RANK", 30, kMuted, TextAnchor::MiddleRight);
    body.rankText = Label(p.card, "Rank", Centred({60, 80}, {120, 60}), "", 48, kInk);
    body.requiredCoins = PriceLine(p.card, "REWARD", kGold, 0);
    CardButton(p.card, "COLLECT", 0, kGo).onClick.AddOperation(body, "giveReward");
  } else {
    CongratsPopup& body = p.root.AddComponent<CongratsPopup>();
    Body(p.card, "Thanks for watching!", 80);
    body.requiredCoins = PriceLine(p.card, "REWARD", kGold, 0);
    CardButton(p.card, "COLLECT", 0, kGo).onClick.AddOperation(body, "giveReward");
  }
}

void FreeGoldPopup(MenuParts& parts) {
  PopupBuild p = AddPopup(parts, "FreeGold", "FREE GOLD");
  FreeGoldMenu& offer = p.root.AddComponent<FreeGoldMenu>();
  Body(p.card, "Watch a short video and collect free gold.", 40);
  CardButton(p.card, "WATCH", 1, kGo).onClick.AddOperation(offer, "WatchVideo");
  CloseButton(parts.menu, p.card, "CLOSE", -1);
}

// Has no component of its own because nothing on it varies: the question is fixed and CONFIRM goes
// straight to the level menu, which must be set in `parts` beforehand.
void LevelUnlockPopup(MenuParts& parts) {
  PopupBuild p = AddPopup(parts, "LevelUnlock", "UNLOCK LEVEL");
  Body(p.card, "Open the next level now and play it?", 40);
  CardButton(p.card, "CONFIRM", 1, kGo).onClick.AddOperation(*parts.levels, "UnlockLevel");
  CloseButton(parts.menu, p.card, "CANCEL", -1);
}

// With `closable` false the card has no button at all, so whatever opens the notice must also
// close it.
void NoticePopup(MenuParts& parts, const char* name, const char* title, const char* text, bool closable) {
  // Without a button row the card can be shorter, and the text drops from 40 to -10 to sit near
  // its middle. On the taller card the text box ends at -20, well above the button's top at -82.
  PopupBuild p = AddPopup(parts, name, title, {620, closable ? 380.0f : 240.0f});
  Body(p.card, text, closable ? 40 : -10);
  if (closable) CloseButton(parts.menu, p.card, "OK", 0);
}

/// The rating popup: not one of the menu's popups, it closes itself.
void RatePopup(MenuParts& parts) {
  // Calls Popup directly, not AddPopup, which keeps this popup out of the menu's list and its
  // indices.
  GameObject* root = nullptr;
  Transform& card = Popup(parts.popupsRoot, "RateUs", "RATE KICKDRIVE", kCard, &root);
  RateUIMenuManager& rate = root->AddComponent<RateUIMenuManager>();
  GameObject& ask = CreateRect(card, "Ask", RectDef::Stretch()).gameObject();
  Body(ask.transform(), "Are you enjoying the game?", 40);
  CardButton(ask.transform(), "YES", 1, kGo).onClick.AddOperation(rate, "enjoyingGame");
  CardButton(ask.transform(), "NOT REALLY", -1, kGrey).onClick.AddOperation(rate, "closeRateUs");
  GameObject& offer = CreateRect(card, "Offer", RectDef::Stretch()).gameObject();
  Body(offer.transform(), "Would you rate it in the store? It helps a lot.", 70);
  // Stands above the bottom pair, which ends 108 up from the card's edge, and reaches from 120 to
  // 196. The text box is raised to 70 so that it begins at 200, just clear of the button.
  TextButton(offer.transform(), "RATE NOW", At({0.5f, 0}, {0, 120}, {300, 76}, {0.5f, 0}), kGo, 30)
      .onClick.AddOperation(rate, "RateUSURL");
  CardButton(offer.transform(), "LATER", -1, kGrey).onClick.AddOperation(rate, "closeRateUs");
  CardButton(offer.transform(), "NEVER", 1, kRed).onClick.AddOperation(rate, "NeverShoRateUS");
  // Neither page is hidden here; the component receives both and decides which one shows.
  rate.UI1 = ask;
  rate.UI2 = offer;
  // The rate button is optional: without one the popup is still built, but nothing here opens it.
  if (parts.rateButton) {
    // The listener outlives this function, so it captures a handle by value, not the local pointer
    // or `parts`, and does nothing if the popup has since been destroyed.
    Handle<GameObject> popup(*root);
    parts.rateButton->onClick.AddListener([popup] {
      if (GameObject* p = popup.get()) p->SetActive(true);
    });
  }
}
}  // namespace

// From an empty list the indices run from Settings at 0 through Loading at 5 to ViewingAd at 11. A
// new popup must go in at the place of its SubMenuNames value, not wherever is handy.
void BuildPopups(MenuParts& parts) {
  SettingsPopup(parts);
  CarPopup(parts, "CarUnlock", "NEW CAR", "Buy this car with gold?", false);
  CarPopup(parts, "CarUpgrade", "UPGRADE", "Upgrade this car? Every stat grows by 10 %.", true);
  OutOfCoinsPopup(parts);
  ArenaPopup(parts);
  LoadingPopup(parts);
  // The two reward popups are split by FreeGold because the list order demands it: Congrats,
  // FreeGold, LevelUp. Grouping the similar calls would make the menu open the wrong popup.
  RewardPopup(parts, false);
  FreeGoldPopup(parts);
  RewardPopup(parts, true);
  LevelUnlockPopup(parts);
  NoticePopup(parts, "NoVideo", "NO VIDEO", "No video is available right now. Try again in a moment.", true);
  NoticePopup(parts, "ViewingAd", "ADVERTISEMENT", "One moment...", false);
  RatePopup(parts);
}
