/*
 * Places a rectangle by solving each axis alone with the same arithmetic on anchors, pivot, offset
 * and size.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/Transform.h"

ScreenRect RectTransform::RectIn(const ScreenRect& parent) const {
  Vector3 scale = transform().localScale();
  auto axis = [](float start, float length, float aMin, float aMax, float pivotAt, float offset, float delta,
                 float scaleBy, float& outStart, float& outLength) {
    float lo = start + aMin * length, hi = start + aMax * length;
    // Scaling the size before placing it keeps the pivot point fixed: parent 0..200, anchors and
    // pivot 0.5, delta 100, scale 2 gives size 200, start 0.
    float size = (hi - lo + delta) * scaleBy;
    float pivotPoint = lo + (hi - lo) * pivotAt + offset;
    outStart = pivotPoint - size * pivotAt;
    outLength = size;
  };
  ScreenRect r;
  axis(parent.x, parent.width, anchorMin.x, anchorMax.x, pivot.x, anchoredPosition.x, sizeDelta.x, scale.x, r.x,
       r.width);
  axis(parent.y, parent.height, anchorMin.y, anchorMax.y, pivot.y, anchoredPosition.y, sizeDelta.y, scale.y, r.y,
       r.height);
  return r;
}

void RectTransform::Stretch(float inset) {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  // Subtracts from the anchored span: inset 10 in a width of 200 leaves 180.
  sizeDelta = {-2 * inset, -2 * inset};
}
