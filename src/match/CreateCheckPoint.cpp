/*
 * Copies one template object into the scene each time createObject runs, and hangs the copy under
 * a parent when one is set.
 */
#include "match/CreateCheckPoint.h"

#include "platform/core/Debug.h"
#include "platform/core/Prefab.h"

const OperationTable& CreateCheckPoint::operations() const {
  static const OperationTable table = OperationTable::Of<CreateCheckPoint>({{"createObject", &CreateCheckPoint::createObject}});
  return table;
}

void CreateCheckPoint::createObject() {
  const GameObject* original = clone.get();
  const GameObject* place = transformPos.get();
  if (!original || !place) {
    Debug::LogError("CreateCheckPoint " + gameObject().name + ": no template or no place to copy it to");
    return;
  }
  // Position comes from the place and rotation from the template, so turning the place object does
  // not turn the copy.
  GameObject* copy = Instantiate(*original, place->transform().position(), original->transform().rotation());
  if (!copy) {
    Debug::LogError("CreateCheckPoint " + gameObject().name + ": " + original->name + " is not a copy of a template");
    return;
  }
  if (parent) copy->transform().SetParent(&parent->transform());
}
