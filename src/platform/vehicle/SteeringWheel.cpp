/*
 * Turns pointer positions into a wheel angle: a grab stores the pointer's bearing, each drag adds
 * the change since the last one, and LateUpdate applies the sum.
 */
#include "platform/vehicle/SteeringWheel.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

float SteeringWheel::AngleOf(Vector2 point) const {
  Vector2 centre;
  if (const RectTransform* rt = rectTransform()) {
    const ScreenRect& r = rt->rect();
    centre = {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
  }
  // With x first, a point straight above gives 0 and one to the right gives 90.
  return std::atan2(point.x - centre.x, point.y - centre.y) * Mathf::Rad2Deg;
}

void SteeringWheel::GrabAt(Vector2 point) {
  held = true;
  grabbedAt_ = AngleOf(point);
}

void SteeringWheel::DragTo(Vector2 point) {
  if (!held) return;
  const float now = AngleOf(point);
  // DeltaAngle takes the short way round, so a drag from 170 to -170 adds 20, not -340.
  angle = Mathf::Clamp(angle + Mathf::DeltaAngle(grabbedAt_, now), -maxAngle, maxAngle);
  grabbedAt_ = now;
}

void SteeringWheel::LateUpdate() { transform().SetLocalEulerAngles({0, 0, -angle}); }
