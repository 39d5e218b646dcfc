/*
 * Publishes the race's progress holder on Awake; the pick-up sound is optional.
 */
#include "match/CheckPointController.h"

void CheckPointController::Awake() { instance = this; }

void CheckPointController::PlayPickSound() {
  if (AudioSource* source = pickAudioSource.get()) source->Play();
}

void CheckPointController::setResetPoint(GameObject& go) { resetPoint = go; }
