#include "scenes/PromoTemplate.h"

#include "menus/PromoData.h"
#include "menus/PromoDataController.h"
#include "platform/core/Runtime.h"

namespace {
struct PromotedGame {
  int id;
  const char* link;
};

constexpr PromotedGame kPromotedGames[] = {
    {1, "https://play.google.com/store/apps/details?id=com.kickdrive.monstertrucks"},
    {2, "https://play.google.com/store/apps/details?id=com.kickdrive.derbyarena"},
    {3, "https://play.google.com/store/apps/details?id=com.kickdrive.stuntracer"},
};
}  // namespace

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
