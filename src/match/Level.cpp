#include "match/Level.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "vehicles/TavikSmartAICar.h"

const OperationTable& Level::operations() const {
  // Scene bindings may start the AI cars one by one and rank their times.
  static const OperationTable table = OperationTable::Of<Level>({
      {"activeCars", &Level::activeCars},
      {"setTimesList", &Level::setTimesList},
  });
  return table;
}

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

void Level::activeCars() {
  if (index < 0 || index >= static_cast<int>(smartCarList.size())) return;  // every car is on already
  if (TavikSmartAICar* car = smartCarList[index].get()) car->SetEnabled(true);
  ++index;
}

void Level::setTimesList() {
  timesList.clear();
  for (const Handle<TavikSmartAICar>& car : smartCarList)
    if (car) timesList.push_back(car->endTime - car->startTime);
  std::sort(timesList.begin(), timesList.end());
}
