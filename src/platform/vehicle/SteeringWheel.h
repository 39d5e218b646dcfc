// The on-screen steering wheel: a finger (or the mouse) grabs it and turns it
// about its centre; let go, the control set turns it back to the centre. Its
// input is the angle over `maxAngle`, -1..1, and its object turns with it.
#pragma once

#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Selectable.h"

class SteeringWheel final : public Selectable {
 public:
  SteeringWheel() { navigable = false; }

  float maxAngle = 270.0f;  // degrees either way
  /// Degrees per second back to the centre once released.
  float returnSpeed = 500.0f;

  /// Held by a pointer, or by whatever stands in for one.
  bool held = false;
  float angle = 0.0f;  // degrees, positive turning right (clockwise on the screen)

  float input() const { return Mathf::Clamp(angle / maxAngle, -1.0f, 1.0f); }

  /// A pointer takes hold at a point (canvas units).
  void GrabAt(Vector2 point);
  /// The holding pointer moved: the wheel turns by the angle it swept about the centre.
  void DragTo(Vector2 point);
  void Release() { held = false; }

  void LateUpdate() override;

 protected:
  void OnPointerDown(Vector2 point) override { GrabAt(point); }
  void OnDrag(Vector2 point) override { DragTo(point); }
  void OnPointerUp(bool) override { Release(); }

 private:
  /// Clockwise angle of a point about the wheel's centre, degrees from straight up.
  float AngleOf(Vector2 point) const;
  float grabbedAt_ = 0.0f;
};
