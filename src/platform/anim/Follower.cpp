/*
 * Re-resolves the target handle every frame, so losing the target leaves the object at its last
 * position.
 */
#include "platform/anim/Follower.h"

void Follower::LateUpdate() {
  if (GameObject* t = target.get()) transform().SetPosition(t->transform().position() + offset);
}
