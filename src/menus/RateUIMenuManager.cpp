/*
 * Switches one popup between two pages and closes it. Enabling starts at UI1 again, and
 * enjoyingGame swaps to UI2. closeRateUs leaves the profile alone, while RateUSURL and
 * NeverShoRateUS both end with isRateUSDone set and saved.
 */
#include "menus/RateUIMenuManager.h"

#include "platform/services/Application.h"
#include "state/MConstants.h"
#include "state/PlayerDataController.h"

const OperationTable& RateUIMenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<RateUIMenuManager>({
      {"enjoyingGame", &RateUIMenuManager::enjoyingGame},
      {"closeRateUs", &RateUIMenuManager::closeRateUs},
      {"RateUSURL", &RateUIMenuManager::RateUSURL},
      {"NeverShoRateUS", &RateUIMenuManager::NeverShoRateUS},
  });
  return table;
}

void RateUIMenuManager::OnEnable() {
  if (UI1) UI1->SetActive(true);
  if (UI2) UI2->SetActive(false);
}

void RateUIMenuManager::enjoyingGame() {
  if (UI1) UI1->SetActive(false);
  if (UI2) UI2->SetActive(true);
}

void RateUIMenuManager::closeRateUs() { gameObject().SetActive(false); }

// The flag is set whether or not the page opened, since the outcome of OpenURL is not looked at.
// NeverShoRateUS is called for the saved flag; its own hiding changes nothing here.
void RateUIMenuManager::RateUSURL() {
  gameObject().SetActive(false);
  Application::OpenURL(MConstants::RATE_US);
  NeverShoRateUS();
}

void RateUIMenuManager::NeverShoRateUS() {
  gameObject().SetActive(false);
  // Saved now: the next load of the menu scene reads the file again.
  if (PlayerDataController* controller = PlayerDataController::Instance.get()) {
    controller->playerData.isRateUSDone = true;
    controller->Save();
  }
}
