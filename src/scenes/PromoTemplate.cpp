#include "scenes/PromoTemplate.h"

#include "menus/PromoClickController.h"
#include "menus/PromoData.h"
#include "menus/PromoDataController.h"
#include "platform/core/Runtime.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"

namespace {
struct PromotedGame {
  int id;
  const char* link;
  const char* picture;  // a sprite of the UI sheet: the maker's games have no artwork of their own here
  // Its house advert.
  const char* title;
  const char* line;
  Color color;
};

constexpr PromotedGame kPromotedGames[] = {
    {1, "https://play.google.com/store/apps/details?id=com.kickdrive.monstertrucks", "Gear", "Monster Trucks",
     "Big wheels, bigger jumps.", {0.85f, 0.42f, 0.1f, 1}},
    {2, "https://play.google.com/store/apps/details?id=com.kickdrive.derbyarena", "Missile", "Derby Arena",
     "Last car running wins.", {0.62f, 0.14f, 0.5f, 1}},
    {3, "https://play.google.com/store/apps/details?id=com.kickdrive.stuntracer", "Star", "Stunt Racer",
     "Loops, ramps and the clock.", {0.1f, 0.45f, 0.8f, 1}},
};
}  // namespace

std::vector<HouseAd> HouseAdsOfPromotions() {
  std::vector<HouseAd> ads;
  const PromoDataController* promotions = PromoDataController::Instance.get();
  if (!promotions) return ads;
  for (const PromoDataSerializeableScript& entry : promotions->playerData.PromoListList)
    for (const PromotedGame& game : kPromotedGames)
      if (game.id == entry.Id) ads.push_back({.title = game.title, .line = game.line, .icon = game.picture, .color = game.color});
  return ads;
}

GameObject& CreatePromoDataController() {
  Runtime::Get().BeginBatch();  // the controller must find its defaults set when it wakes
  GameObject& root = GameObject::Create("PromoDataController");
  GameObject& defaults = GameObject::Create("DefaultPromoData", &root.transform());
  PromoData& list = defaults.AddComponent<PromoData>();
  for (const PromotedGame& game : kPromotedGames) {
    PromoDataScript& entry = GameObject::Create("PromotedGame", &defaults.transform()).AddComponent<PromoDataScript>();
    entry.Id = game.id;
    entry.gameLink = game.link;
    list.PromoListList.emplace_back(entry);
  }
  root.AddComponent<PromoDataController>().defaultPlayerDataObject = &defaults;
  Runtime::Get().EndBatch();
  return root;
}

PromoClickController& CreatePromoButton(Transform& parent, const RectDef& rect) {
  Runtime::Get().BeginBatch();  // the first choice, when the button is enabled, needs the pictures set
  RectTransform& root = CreateRect(parent, "PromoButton", rect);
  // A sprite from the start keeps the image a simple one; the first choice replaces it.
  Button& picture =
      CreateButton(root.transform(), "Picture", RectDef::Stretch(),
                   {.image = {.color = {1.0f, 0.8f, 0.25f, 1}, .sprite = SpriteSheet::Find(kPromotedGames[0].picture)}});
  // The frame and the caption are the picture's children: they go with it when there is nothing to promote.
  CreateImage(picture.transform(), "Frame", RectDef::Stretch(-14),
              {.color = {1.0f, 0.8f, 0.25f, 1}, .sprite = SpriteSheet::Find("PanelOutline"),
               .type = Image::Type::Sliced, .raycastTarget = false});
  CreateText(picture.transform(), "Caption",
             {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .pivot = {0.5f, 1}, .position = {0, -20}, .size = {60, 36}},
             {.text = "More games", .fontSize = 26});
  auto& button = root.gameObject().AddComponent<PromoClickController>();
  for (const PromotedGame& game : kPromotedGames) button.promoSpriteList.push_back(SpriteSheet::Find(game.picture));
  button.promoImage = picture.gameObject().GetComponent<Image>();
  picture.onClick.AddOperation(button, "PromoteGame");
  Runtime::Get().EndBatch();
  return button;
}
