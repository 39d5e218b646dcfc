#include "match/Level.h"

#include <string>

#include "platform/core/Debug.h"
#include "vehicles/TavikSmartAICar.h"

void Level::ActiveCamera(int index) {
  const int entry = index - 1;
  if (entry < 0 || entry >= static_cast<int>(CamerasList.size()) || !CamerasList[entry]) {
    Debug::LogError("Level: no intro camera " + std::to_string(index) + " in " + gameObject().name);
    return;
  }
  CamerasList[entry]->SetActive(true);
}

void Level::DeActiveCameras() {
  for (const Handle<GameObject>& camera : CamerasList)
    if (camera) camera->SetActive(false);
  // The countdown is over: the AI cars start driving.
  for (const Handle<TavikSmartAICar>& car : smartCarList)
    if (car) car->SetEnabled(true);
}
