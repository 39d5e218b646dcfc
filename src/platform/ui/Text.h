// A label: UTF-8 text in the UI font at a size in canvas units, aligned in
// its rectangle and wrapped at its width (or left to run over it). Changing
// the text every frame is cheap: the glyph layout is redone only when the
// text, its settings or the rectangle's size change. Text that runs past the
// bottom of the rectangle is still drawn.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"

class Font;
class Texture;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;  // canvas units from the top of the tallest letters to the bottom of the deepest
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;  // break lines at spaces to stay inside the width
  float lineSpacing = 1;

  Text() { raycastTarget = false; }  // labels on buttons let presses through to the button

  void Draw(ScreenBatch& batch, const ScreenRect& rect, float scale, float alpha) const override;
  /// As Draw, with the font and atlas given; a missing font draws nothing.
  void DrawWith(const Font* font, const Texture& atlas, ScreenBatch& batch, const ScreenRect& rect, float scale,
                float alpha) const;

  /// The width of the widest line laid out at the last draw, in canvas units.
  float layoutWidth() const { return layoutWidth_; }

 private:
  struct PlacedGlyph {
    ScreenRect quad;  // canvas units, from the rectangle's bottom-left corner
    ScreenRect uv;
  };
  void Layout(const Font& font, float width, float height) const;

  // The layout and what it was made for.
  mutable std::vector<PlacedGlyph> glyphs_;
  mutable std::string laidOutText_;
  mutable float laidOutSize_ = -1, laidOutWidth_ = -1, laidOutHeight_ = -1, laidOutSpacing_ = -1;
  mutable TextAnchor laidOutAlignment_ = TextAnchor::UpperLeft;
  mutable bool laidOutWrap_ = false;
  mutable float layoutWidth_ = 0;
};
