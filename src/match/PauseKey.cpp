#include "match/PauseKey.h"

#include "match/HudMenuManager.h"
#include "platform/input/Input.h"

void PauseKey::Update() {
  GameObject* menu = pauseMenu.get();
  if (!menu || menu->activeSelf() || !Input::GetActionDown(InputAction::Pause)) return;
  for (const Handle<GameObject>& overlay : overlays)
    if (overlay && overlay->activeInHierarchy()) return;
  HudMenuManager* hud = HudMenuManager::instance.get();
  if (hud && hud->isResultsShown()) return;
  menu->SetActive(true);
  // The pause menu wakes this frame: it must not take the same key as its resume.
  Input::UseActionDown(InputAction::Pause);
}
