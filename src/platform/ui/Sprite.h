// A named part of the UI atlas: where it lies (atlas pixels, rows from the
// top) and, for sprites that stretch by nine slices, the border widths that
// keep their size (left, bottom, right, top, in sprite pixels).
#pragma once

#include <string_view>

#include "platform/render/ScreenBatch.h"

struct Sprite {
  std::string_view name;
  int x = 0, y = 0, width = 0, height = 0;
  float borderLeft = 0, borderBottom = 0, borderRight = 0, borderTop = 0;

  /// The texture coordinates of the whole sprite (v up from the atlas's bottom row).
  ScreenRect uv() const;
  bool hasBorder() const { return borderLeft > 0 || borderBottom > 0 || borderRight > 0 || borderTop > 0; }
};
