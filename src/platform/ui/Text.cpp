/*
 * Decodes the string, breaks it into lines and keeps the result as glyph quads in canvas units
 * from the rectangle's corner. DrawWith calls Layout when one of the compared inputs differs, then
 * scales and offsets the kept quads, so moving or recolouring a label costs no new layout. Draw
 * supplies the shared atlas and its font.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/ui/Font.h"
#include "platform/ui/UiAtlas.h"

namespace {
// Decodes UTF-8; a malformed byte becomes U+FFFD (drawn as '?').
void DecodeUtf8(const std::string& s, std::vector<char32_t>& out) {
  out.clear();
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
    // cannot start a character.
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || (extra > 0 && i + extra >= s.size())) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The mask keeps the lead byte's payload bits: 0x1F, 0x0F or 0x07 for one, two or three extra
    // bytes.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) ok = false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : 0xFFFD);
    // After a bad sequence only the lead byte is skipped, so a valid character right behind it is
    // still decoded.
    i += ok ? extra + 1 : 1;
  }
}
}  // namespace

void Text::Draw(ScreenBatch& batch, const ScreenRect& rect, float scale, float alpha) const {
  UiAtlas& atlas = UiAtlas::Get();
  DrawWith(atlas.font(), atlas.texture(), batch, rect, scale, alpha);
}

void Text::DrawWith(const Font* font, const Texture& atlas, ScreenBatch& batch, const ScreenRect& rect, float scale,
                    float alpha) const {
  if (!font || text.empty() || scale <= 0) return;
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  // Undoes the scale so that wrapping is measured in the same units as fontSize.
  float width = rect.width / scale, height = rect.height / scale;
  if (text != laidOutText_ || fontSize != laidOutSize_ || width != laidOutWidth_ || height != laidOutHeight_ ||
      alignment != laidOutAlignment_ || wrap != laidOutWrap_ || lineSpacing != laidOutSpacing_) {
    Layout(*font, width, height);
    laidOutText_ = text;
    laidOutSize_ = fontSize;
    laidOutWidth_ = width;
    laidOutHeight_ = height;
    laidOutAlignment_ = alignment;
    laidOutWrap_ = wrap;
    laidOutSpacing_ = lineSpacing;
  }
  for (const PlacedGlyph& g : glyphs_)
    batch.DrawQuad({rect.x + g.quad.x * scale, rect.y + g.quad.y * scale, g.quad.width * scale, g.quad.height * scale},
                   c, &atlas, g.uv);
}

void Text::Layout(const Font& font, float width, float height) const {
  // Lines as [begin, end) ranges of chars, broken at newlines and, when
  // wrapping, at the last space before the width runs out. The scratch is
  // kept, so a label that changes every frame (a speed, a clock) allocates
  // nothing.
  struct Line {
    size_t begin, end;
    float width;
  };
  static thread_local std::vector<char32_t> chars;
  static thread_local std::vector<Line> lines;
  DecodeUtf8(text, chars);
  lines.clear();
  float s = fontSize / (font.ascent() - font.descent());

  auto advance = [&](size_t i) {
    float a = font.Find(chars[i]).advance * s;
    if (i + 1 < chars.size()) a += font.Kerning(chars[i], chars[i + 1]) * s;
    return a;
  };
  auto measure = [&](size_t begin, size_t end) {
    float w = 0;
    for (size_t i = begin; i < end; ++i) w += advance(i);
    return w;
  };
  size_t begin = 0;
  float pen = 0;
  size_t lastSpace = SIZE_MAX;
  for (size_t i = 0; i < chars.size(); ++i) {
    if (chars[i] == U'\n') {
      lines.push_back({begin, i, measure(begin, i)});
      begin = i + 1;
      pen = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    if (chars[i] == U' ') lastSpace = i;
    float a = advance(i);
    // A space never forces a break and may hang past the width. Requiring i > begin leaves at
    // least one character on each wrapped line, however narrow the width.
    if (wrap && chars[i] != U' ' && pen + a > width && i > begin) {
      // The space at the cut is dropped; a word with no space before it is split at i. For "ab cd"
      // at 10 a character and width 40, d overflows: the line ends at 2, the next begins at 3, and
      // pen restarts at 10 for the c already passed.
      size_t cut = lastSpace != SIZE_MAX ? lastSpace : i;
      lines.push_back({begin, cut, measure(begin, cut)});
      begin = lastSpace != SIZE_MAX ? lastSpace + 1 : i;
      lastSpace = SIZE_MAX;
      pen = measure(begin, i);
    }
    pen += a;
  }
  // Added even when empty, so lines.size() - 1 below cannot wrap around.
  lines.push_back({begin, chars.size(), measure(begin, chars.size())});

  float ascent = font.ascent() * s, descent = font.descent() * s;
  float lineHeight = (font.ascent() - font.descent() + font.lineGap()) * s * lineSpacing;
  float blockHeight = (ascent - descent) + lineHeight * static_cast<float>(lines.size() - 1);
  // Relies on TextAnchor's order, three columns to a row: MiddleRight is 5, giving column 2, row
  // 1.
  int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  // Heights count up from the bottom: a block of 60 in a height of 100 has its top at 100, 80 or
  // 60.
  float top = row == 0 ? height : row == 1 ? (height + blockHeight) / 2 : blockHeight;

  glyphs_.clear();
  layoutWidth_ = 0;
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& line = lines[li];
    layoutWidth_ = std::max(layoutWidth_, line.width);
    float x = column == 0 ? 0 : column == 1 ? (width - line.width) / 2 : width - line.width;
    float baseline = top - ascent - lineHeight * static_cast<float>(li);
    for (size_t i = line.begin; i < line.end; ++i) {
      const Font::Glyph& g = font.Find(chars[i]);
      // A glyph without area gets no quad but still advances x.
      if (g.x1 > g.x0 && g.y1 > g.y0)
        glyphs_.push_back({{x + g.x0 * s, baseline + g.y0 * s, (g.x1 - g.x0) * s, (g.y1 - g.y0) * s}, g.uv});
      x += advance(i);
    }
  }
}
