/*
 * Loads the menu scene in the frame the back key goes down.
 */
#include "menus/BackController.h"

#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "state/MConstants.h"

void BackController::Update() {
  if (Input::GetBackKeyDown()) SceneManager::LoadScene(SceneNames::UIScene);
}
