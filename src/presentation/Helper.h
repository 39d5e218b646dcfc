// The direction marker that points at the player's car (its "PlayerTarget"
// aim point): it turns on the level plane to face it, and once it has come
// within DistanceToHide its mesh hides for good. It is put away at the game
// over and in mission levels.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Helper final : public Component {
 public:
  float DistanceToHide = 10.0f;  // metres

  void Update() override;

 private:
  Handle<GameObject> Target;
};
