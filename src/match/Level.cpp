#include "match/Level.h"

void Level::ActiveCamera(int index) {
  const int entry = index - 1;
  if (entry < 0 || entry >= static_cast<int>(CamerasList.size())) return;
  if (GameObject* camera = CamerasList[entry].get()) camera->SetActive(true);
}

void Level::DeActiveCameras() {
  for (const Handle<GameObject>& camera : CamerasList)
    if (camera) camera->SetActive(false);
}
