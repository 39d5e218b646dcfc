/*
 * Loads one of two race scenes from its operations and quits the application when Update sees the
 * back key.
 */
#include "menus/MenuManager.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/services/Application.h"
#include "state/MConstants.h"

const OperationTable& MenuManager::operations() const {
  static const OperationTable table = OperationTable::Of<MenuManager>({
      {"playCarScene", &MenuManager::playCarScene},
      {"playBikeScene", &MenuManager::playBikeScene},
  });
  return table;
}

void MenuManager::Update() {
  if (Input::GetBackKeyDown()) Application::Quit();
}

// LoadScene is called directly, so no progress reaches the loading bar that MenuLoading drives.
void MenuManager::playCarScene() { SceneManager::LoadScene(SceneNames::RaceTrack01); }

void MenuManager::playBikeScene() { SceneManager::LoadScene(SceneNames::RaceTrack02); }
