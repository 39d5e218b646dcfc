// The walled soccer arena of the match scene in one theme: the pitch with its
// markings, the walls with their trims and rounded-off corners, a goal at
// each end (frame, see-through net walls and a trigger volume inside), the
// stands and floodlights around it, and the theme's sky while it is active.
// The soccer and free levels are played in it; the level set-up shows the
// arena of the level's theme.
#pragma once

#include "state/MConstants.h"

class GameObject;
class Transform;

namespace SoccerArena {
/// Half the pitch's width (x) and length (z) inside the walls, metres. The
/// player's side defends the goal at −z.
inline constexpr float kHalfWidth = 45.0f;
inline constexpr float kHalfLength = 65.0f;
inline constexpr float kWallHeight = 6.0f;
inline constexpr float kGoalWidth = 14.0f;
inline constexpr float kGoalHeight = 5.0f;
inline constexpr float kGoalDepth = 6.0f;
/// Names of the goals' trigger volumes: the one the player defends and the one it attacks.
inline constexpr const char* kPlayerGoal = "PlayerGoal";
inline constexpr const char* kOpponentGoal = "OpponentGoal";

/// Builds the arena in `theme` under `parent`, inactive.
GameObject& Build(EnvSetting theme, Transform& parent);
}  // namespace SoccerArena
