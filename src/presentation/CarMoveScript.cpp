/*
 * Steps the object towards its target once per frame while moveNext is set. Arrival or a missing
 * target clears the flag, and so does Start, so a value set before Start is lost.
 */
#include "presentation/CarMoveScript.h"

#include "platform/anim/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace {
constexpr float kArrived = 2.0f;  // metres
}  // namespace

const OperationTable& CarMoveScript::operations() const {
  static const OperationTable table = OperationTable::Of<CarMoveScript>({{"moveForward", &CarMoveScript::moveForward}});
  return table;
}

void CarMoveScript::Start() { moveNext = false; }

void CarMoveScript::Update() {
  if (!moveNext) return;
  Debug::Log("move");
  const GameObject* to = target.get();
  if (!to) {
    moveNext = false;
    return;
  }
  const Vector3 at = transform().position(), goal = to->transform().position();
  // MoveTowards stops at the goal, so a long frame can't overshoot it.
  if (Vector3::Distance(at, goal) >= kArrived)
    transform().SetPosition(Vector3::MoveTowards(at, goal, speed * Time::deltaTime()));
  else
    moveNext = false;
}

// This alone starts no movement; moveNext has to be set as well.
void CarMoveScript::moveForward() {
  if (Animator* animator = gameObject().GetComponent<Animator>()) animator->SetEnabled(false);
}
