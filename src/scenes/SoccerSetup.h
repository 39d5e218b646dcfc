// The soccer rules of the match scene, added to the arenas and the ball the
// scene builds: goal triggers that score, the goal replay with its camera and
// celebration, the stadium's aim points and turn, and the magnet on the ball.
#pragma once

#include <vector>

class GameObject;
class Transform;

/// The ball's physical make-up, chosen together with the cars' bump and the
/// magnet so the ball neither rockets away from a bump nor sticks to a car.
inline constexpr float kBallMass = 30.0f;
inline constexpr float kMagnetStrength = 40.0f;  // 400 N of pull: holds the ball through a turn
inline constexpr float kKickImpulse = 450.0f;    // a held ball leaves at about 15 m/s plus the car's speed

/// Gives the ball its soccer components.
void AddBallRules(GameObject& ball);

/// Goal scoring in every arena, one goal replay and one stadium for the scene.
void BuildSoccerRules(const std::vector<GameObject*>& arenas, Transform& parent);
