/*
 * Turns the ball's entry into a goal's trigger into one score, a pad shake, the banner and the
 * replay, with a flag on the HUD shutting out further goals.
 */
#include "soccer/GoalController.h"

#include "match/HudMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "soccer/Ball.h"
#include "soccer/StoryController.h"

namespace {
constexpr float kGoalShake = 0.7f, kGoalShakeSeconds = 0.6f;
}  // namespace

void GoalController::OnTriggerEnter(Collider& other) {
  GameObject& ball = other.gameObject();
  if (!ball.GetComponent<Ball>()) return;
  HudMenuManager* hud = HudMenuManager::instance.get();
  if (!hud || hud->IsGoalReset) return;
  // While this is set, a further trigger entry in either goal stops at the test above.
  hud->IsGoalReset = true;
  Input::Rumble(kGoalShake, kGoalShakeSeconds);
  if (isPlayerGoalPost)
    hud->opponentScore += 1;
  else
    hud->playerScore += 1;
  hud->WriteGoalBanner(!isPlayerGoalPost);
  if (StoryController* replay = storyController.get()) replay->SwitchCamera(ball);
}
