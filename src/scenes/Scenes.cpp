#include "scenes/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "scenes/ProfileTemplate.h"
#include "scenes/PromoTemplate.h"
#include "state/MConstants.h"

namespace {
void BuildUIScene() {
  GameObject::Create("Menu");
  // Each build brings a new profile controller that reads the save file again.
  CreatePlayerDataController();
}

void BuildStadium() { GameObject::Create("Stadium"); }
}  // namespace

void RegisterScenes() {
  SceneManager::Register(SceneNames::UIScene, BuildUIScene);
  SceneManager::Register(SceneNames::Stadium, BuildStadium);
}

void CreateSurvivingServices() {
  CreatePlayerDataController();
  CreatePromoDataController();
}
