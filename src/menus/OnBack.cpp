/*
 * Hides the back object once per enabling and polls the back key in Update.
 */
#include "menus/OnBack.h"

#include "platform/input/Input.h"
#include "platform/services/Application.h"

void OnBack::OnEnable() {
  if (GameObject* b = back.get()) b->SetActive(false);
}

void OnBack::Update() {
  if (Input::GetBackKeyDown()) Application::Quit();
}
