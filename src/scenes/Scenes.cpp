#include "scenes/Scenes.h"

#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "state/MConstants.h"

namespace {
void BuildUIScene() { GameObject::Create("Menu"); }

void BuildStadium() { GameObject::Create("Stadium"); }
}  // namespace

void RegisterScenes() {
  SceneManager::Register(SceneNames::UIScene, BuildUIScene);
  SceneManager::Register(SceneNames::Stadium, BuildStadium);
}

void CreateSurvivingServices() {}
