// The size of the drawing surface in pixels. Headless runs keep the reference
// size, 1280 x 720, so screen-space maths gives the same answers as in a
// default window. Screen positions count from the bottom-left corner, y up.
//
// Screen layouts (the UI's canvases, the minimap) are laid out in units of
// the reference size and scaled by LayoutScale, the same factor for all of
// them: what is apart at 1280 x 720 stays apart, and keeps its proportions,
// on any screen size and shape. On a narrow screen (portrait, or square) the
// shorter side spans at most kNarrowestLayout units, the narrowest width the
// layouts are made to fit: a 720 x 1280 phone shows text as large as an
// 800 x 600 window does, not at the 0.56 that fitting 1280 units would give.
#pragma once

#include <algorithm>

#include "platform/core/Runtime.h"

struct Screen {
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;
  static constexpr int kNarrowestLayout = 1152;

  /// Pixels per layout unit on a surface of this many pixels: the reference
  /// layout fits whole, its shorter fit deciding, but the shorter side never
  /// spans more than kNarrowestLayout units; times the player's interface scale.
  static float LayoutScale(float width, float height) {
    const float fit = std::min(width / kReferenceWidth, height / kReferenceHeight);
    return std::max(fit, std::min(width, height) / kNarrowestLayout) * interfaceScale;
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
