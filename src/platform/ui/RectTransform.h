// Where a UI element sits inside its parent's rectangle. Units are canvas
// units (pixels of the 1280 x 720 reference canvas), x right and y up from the
// bottom-left corner. Anchors are fractions of the parent's rectangle (0,0
// bottom-left, 1,1 top-right). Where the two anchors of an axis are equal the
// element keeps its size on that axis; where they differ it stretches with the
// parent and `sizeDelta` is added to the anchored span. `anchoredPosition`
// moves the pivot away from its anchored place. The object's local scale
// scales the element (and its children) about its pivot.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector2.h"
#include "platform/render/ScreenBatch.h"

class RectTransform : public Component {
 public:
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition;
  Vector2 sizeDelta{100, 100};

  /// This element's rectangle inside a parent rectangle (both in canvas units).
  ScreenRect RectIn(const ScreenRect& parent) const;
  /// The rectangle found by the canvas's last layout, in canvas units.
  const ScreenRect& rect() const { return rect_; }

  /// Fills the parent's rectangle, inset by `inset` on every side.
  void Stretch(float inset = 0);

 private:
  friend class Canvas;
  ScreenRect rect_;
};

/// True when `point` lies inside `rect` (edges included).
inline bool Contains(const ScreenRect& rect, Vector2 point) {
  return point.x >= rect.x && point.x <= rect.x + rect.width && point.y >= rect.y && point.y <= rect.y + rect.height;
}
