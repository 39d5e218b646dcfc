// The size of the drawing surface in pixels. Headless runs keep the reference
// size, 1280 x 720, so screen-space maths gives the same answers as in a
// default window. Screen positions count from the bottom-left corner, y up.
//
// Screen layouts (the UI's canvases, the minimap) are laid out in units of
// the reference size and scaled by LayoutScale, the same factor for all of
// them: what is apart at 1280 x 720 stays apart, and keeps its proportions,
// on any screen size and shape.
#pragma once

#include <algorithm>

#include "platform/core/Runtime.h"

struct Screen {
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  /// Pixels per layout unit on a surface of this many pixels: the reference
  /// layout fits whole, its shorter fit deciding, times the player's
  /// interface scale.
  static float LayoutScale(float width, float height) {
    return std::min(width / kReferenceWidth, height / kReferenceHeight) * interfaceScale;
  }

  /// The player's interface size, 1 as designed; set from the settings.
  static inline float interfaceScale = 1.0f;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { interfaceScale = 1.0f; });

  static int width() { return width_; }
  static int height() { return height_; }
  /// Without a window, lays screens out for a surface of this size (a replay
  /// of a match played in a window of another size); a window sets its own.
  static void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  friend class RenderSystem;
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
};
