// The camera behind the player's car: it follows the car's position and
// heading with damping, looks a little above the car, and widens its view
// with speed. Disabling the component switches its Camera off (cut-in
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
