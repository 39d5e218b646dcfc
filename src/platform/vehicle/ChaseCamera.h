// The camera behind the player's car: it follows the car's position and
// heading with damping, looks a little above the car, and widens its view
// with speed, and on a screen narrower than 16:9 (a phone held upright) so
// far that it shows as much across as a 16:9 screen would, up to 100
// degrees from top to bottom. Disabling the component switches its Camera off (cut-in
// cameras do that) and enabling it switches the Camera back on.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

class GameObject;
class Transform;

class ChaseCamera final : public Component {
 public:
  /// Follows after the cars have been moved and their wheels placed.
  static constexpr int executionOrder = 50;

  /// The scene's chase camera (the last one created).
  static inline Handle<ChaseCamera> instance;

  float distance = 7.0f;  // metres behind the car
  float height = 2.0f;    // metres above it
  float lookHeight = 1.2f;  // the point looked at, above the car's origin
  /// How fast position and heading catch up, per second.
  float positionDamping = 6.0f;
  float headingDamping = 3.5f;
  float fieldOfView = 60.0f;
  /// Extra field of view at 200 speed and above.
  float speedFieldOfView = 12.0f;

  static constexpr float kWideAspect = 16.0f / 9.0f;
  static constexpr float kMaxFieldOfView = 100.0f;

  /// The vertical field of view that shows as much across on a screen of
  /// `aspect` (width / height) as `fov` shows on a 16:9 one: `fov` itself on
  /// a screen as wide or wider, at most kMaxFieldOfView.
  static float FieldOfViewFor(float fov, float aspect);

  /// The camera follows this car from now on; it jumps straight behind it.
  void SetTarget(GameObject& car);
  /// The followed car's transform, or nullptr.
  Transform* target() const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  /// Puts the camera at its resting place behind the car at once.
  void Snap();
  Vector3 Heading() const;

  Handle<GameObject> target_;
  Vector3 heading_{0, 0, 1};  // the damped horizontal direction the camera looks along
};
