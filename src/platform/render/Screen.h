// The size of the drawing surface in pixels. Headless runs keep the reference
// size, 1280 x 720, so screen-space maths gives the same answers as in a
// default window. Screen positions count from the bottom-left corner, y up.
#pragma once

struct Screen {
  static constexpr int kReferenceWidth = 1280;
  static constexpr int kReferenceHeight = 720;

  static int width() { return width_; }
  static int height() { return height_; }

 private:
  friend class RenderSystem;
  static inline int width_ = kReferenceWidth;
  static inline int height_ = kReferenceHeight;
};
