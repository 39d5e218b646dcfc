/*
 * Shows a rewarded video if one is loaded and leaves the next step to the advert's callback.
 */
#include "menus/FreeGoldMenu.h"

#include "menus/GoogleAllAds.h"
#include "menus/MainMenuManager.h"

const OperationTable& FreeGoldMenu::operations() const {
  static const OperationTable table = OperationTable::Of<FreeGoldMenu>({{"WatchVideo", &FreeGoldMenu::WatchVideo}});
  return table;
}

void FreeGoldMenu::WatchVideo() {
  MainMenuManager* menu = MainMenuManager::Instance.get();
  GoogleAllAds* ads = GoogleAllAds::Instance.get();
  if (!menu) return;
  if (!ads || !ads->isRewardedAdReady()) {
    menu->showSubMenu(SubMenuNames::NO_VIDEO_POPUP);
    return;
  }
  menu->CloseSubMenu();
  // The callback runs later, when the menu may be gone, so it holds a handle and checks it instead
  // of keeping the raw pointer.
  Handle<MainMenuManager> menuHandle(*menu);
  ads->ShowRewardedAdPlz([menuHandle] {
    if (MainMenuManager* m = menuHandle.get()) m->showSubMenu(SubMenuNames::CONGRATS_POPUP);
  });
}
