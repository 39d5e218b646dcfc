// A sprite (or a plain rectangle) filling its rectangle, tinted by its colour.
// Sliced images keep the sprite's borders at their size and stretch the
// middle (rounded panels of any size). Filled images show a fraction of the
// sprite: horizontally from the left (or right), vertically from the bottom
// (or top), or radially, clockwise from the top.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  const Sprite* sprite = nullptr;  // nullptr: a plain rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 fills from the left, 1 from the right; vertical: 0 from the bottom, 1 from the top.
  int fillOrigin = 0;
  float fillAmount = 1;  // 0..1, used by Filled images

  void Draw(ScreenBatch& batch, const ScreenRect& rect, float scale, float alpha) const override;

  /// A bordered sprite stretched over `rect` by nine slices, its borders kept
  /// at their size times `scale`.
  static void DrawSliced(ScreenBatch& batch, const Sprite& sprite, const ScreenRect& rect, float scale, Color color,
                         const Texture& atlas);

 private:
  static void DrawRadial(ScreenBatch& batch, const ScreenRect& rect, const ScreenRect& uv, float fill, Color color,
                         const Texture& atlas);
};
