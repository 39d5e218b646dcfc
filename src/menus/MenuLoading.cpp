/*
 * Start launches the load itself and needs the instance, set in Awake, just for showing progress.
 * It hands the operation to that instance, whose Update then passes the progress on to the bar.
 */
#include "menus/MenuLoading.h"

#include "platform/core/Debug.h"

void MenuLoading::Awake() { instance = this; }

void MenuLoading::Start(const std::string& scene) {
  if (scene.empty()) {
    Debug::LogError("No match scene for this environment; nothing is loaded");
    return;
  }
  AsyncOperation operation = SceneManager::LoadSceneAsync(scene);
  if (MenuLoading* screen = instance.get()) {
    screen->operation_ = operation;
    // Until this is set Update does nothing, so operation_ is not read before it holds a real
    // load.
    screen->loading_ = true;
    if (Loading* b = screen->bar.get()) b->OnValueUpdate(0);
  }
}

void MenuLoading::Update() {
  if (!loading_) return;
  if (Loading* b = bar.get()) b->OnValueUpdate(operation_.progress());
}
