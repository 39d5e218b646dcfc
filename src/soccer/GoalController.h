// The trigger volume inside a goal. The ball crossing into it scores for the
// side attacking this goal and starts the goal replay; until the replay ends
// and the pitch is reset, a ball bouncing around in a goal scores nothing more.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

class StoryController;

class GoalController final : public Component {
 public:
  /// This is the goal the player's side defends: a ball in it scores for the opponents.
  bool isPlayerGoalPost = false;
  Handle<StoryController> storyController;

  void OnTriggerEnter(Collider& other) override;
};
