/*
 * Offers one promoted game at a time from the list held by PromoDataController. refreshPromoData
 * draws an entry and shows its picture; PromoteGame opens that entry's link, marks it clicked,
 * saves and draws again. The two share promo, the entry last drawn.
 */
#include "menus/PromoClickController.h"

#include "menus/PromoDataController.h"
#include "menus/QuarnAnalyticsScript.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/services/Application.h"

const OperationTable& PromoClickController::operations() const {
  static const OperationTable table = OperationTable::Of<PromoClickController>({
      {"refreshPromoData", &PromoClickController::refreshPromoData},
      {"PromoteGame", &PromoClickController::PromoteGame},
  });
  return table;
}

void PromoClickController::OnEnable() { refreshPromoData(); }

void PromoClickController::refreshPromoData() {
  PromoDataController* data = PromoDataController::Instance.get();
  if (!data) {
    ShowPicture(false);
    return;
  }
  const auto& list = data->playerData.PromoListList;
  const int entries = static_cast<int>(list.size());
  // Draws are independent and may repeat, hence the limit: three entries get at most 12 tries. An
  // empty list gets none and goes straight to hiding the picture.
  for (int attempts = 0; attempts < 4 * entries; ++attempts) {
    promo = list[Random::Range(0, entries)];
    if (promo->isPromoClicked) continue;
    // The list comes from a file: an Id without a picture counts as a miss.
    if (promo->Id < 1 || promo->Id > static_cast<int>(promoSpriteList.size())) {
      Debug::LogError("PromoClickController: no picture for promoted game " + std::to_string(promo->Id));
      continue;
    }
    ShowPicture(true);
    // Ids count from 1 and the pictures from 0, so Id 3 uses picture 2; the range check above
    // keeps the index valid.
    if (promoImage) promoImage->sprite = promoSpriteList[promo->Id - 1];
    return;
  }
  ShowPicture(false);
}

void PromoClickController::PromoteGame() {
  PromoDataController* data = PromoDataController::Instance.get();
  if (!promo || !data) return;
  // A link that is not opened (not a web address, no opener) leaves the
  // promotion unclicked: it stays on offer.
  if (!Application::OpenURL(promo->gameLink)) return;
  // promo is a copy, so marking it alone would not reach the list that is saved. Matching by Id
  // also marks duplicates of the same game.
  for (auto& entry : data->playerData.PromoListList)
    if (entry.Id == promo->Id) entry.isPromoClicked = true;
  data->Save();
  // Drawn again only after the marking, so that the game just opened is passed over.
  refreshPromoData();
  if (QuarnAnalyticsScript::instance) QuarnAnalyticsScript::instance->AddQuarnEvent("PromoClicked", {});
}

void PromoClickController::ShowPicture(bool shown) {
  if (promoImage) promoImage->gameObject().SetActive(shown);
}
