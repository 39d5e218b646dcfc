// Base of everything a canvas draws (Image, Text). A graphic fills its
// object's rectangle; disabling the component hides it without touching the
// object's children. `color` is the graphic's own colour; a control that uses
// the graphic as its target multiplies a tint over it for its state.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/ScreenBatch.h"

class Graphic : public Component {
 public:
  Color color = Color::white();
  /// Whether presses can hit this graphic; a hit graphic with no control above
  /// it still swallows the press, so panels shield what lies behind them.
  bool raycastTarget = true;

  /// Adds the graphic's quads for a rectangle in screen pixels. `scale` is the
  /// canvas's pixels per canvas unit; `alpha` the product of the group alphas.
  virtual void Draw(ScreenBatch& batch, const ScreenRect& rect, float scale, float alpha) const = 0;

  /// The colour drawn: own colour times the control's tint times `alpha`.
  Color DrawColor(float alpha) const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * alpha};
  }
  Color tint() const { return tint_; }

 private:
  friend class Selectable;
  Color tint_ = Color::white();
};
