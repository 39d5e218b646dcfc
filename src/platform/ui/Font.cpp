/*
 * Packs a font's glyphs into a band of rows in a shared RGBA atlas and keeps one record per
 * character with its quad, advance and texture rectangle. A bake that fails leaves a message and
 * an empty glyph list, which is what marks the font as not loaded. Lookups go from character to
 * slot to record, so records must be stored in slot order. The parsed font stays in memory for
 * kerning.
 */
#include "platform/ui/Font.h"

#include <fstream>
#include <iterator>

#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {
// Two ranges are baked: printable ASCII and the printable half of Latin-1.
constexpr int kAsciiFirst = 32, kAsciiCount = 95;
constexpr int kLatinFirst = 160, kLatinCount = 96;
// An empty pixel between glyphs, so that smoothed sampling at an edge does not pick up the
// neighbour.
constexpr int kPadding = 1;
}  // namespace

struct Font::Impl {
  std::vector<unsigned char> data;  // stb_truetype reads kerning from it later
  stbtt_fontinfo info{};
  float scale = 0;
};

Font::Font() = default;
Font::~Font() = default;

// Joins the two ranges end to end: 'A' (65) is slot 33 and character 160 is slot 95. Characters
// between the ranges, 127 to 159, have no slot and give -1.
int Font::Slot(char32_t c) {
  if (c >= kAsciiFirst && c < kAsciiFirst + kAsciiCount) return static_cast<int>(c - kAsciiFirst);
  if (c >= kLatinFirst && c < kLatinFirst + kLatinCount) return kAsciiCount + static_cast<int>(c - kLatinFirst);
  return -1;
}

bool Font::Bake(const std::string& path, std::span<std::uint8_t> rgba, int atlasWidth, int atlasHeight, int top,
                int rows, std::string& error) {
  glyphs_.clear();
  auto impl = std::make_unique<Impl>();
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "cannot open the UI font " + path + "; texts are not drawn";
    return false;
  }
  impl->data.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
  int offset = stbtt_GetFontOffsetForIndex(impl->data.data(), 0);
  if (impl->data.size() < 12 || offset < 0 || !stbtt_InitFont(&impl->info, impl->data.data(), offset)) {
    error = "the UI font " + path + " is not a TrueType font; texts are not drawn";
    return false;
  }

  std::vector<unsigned char> coverage(static_cast<size_t>(atlasWidth) * rows);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), atlasWidth, rows, 0, kPadding, nullptr)) {
    error = "cannot pack the UI font";
    return false;
  }
  stbtt_packedchar packed[kAsciiCount + kLatinCount];
  stbtt_pack_range ranges[2] = {};
  ranges[0] = {kBakeSize, kAsciiFirst, nullptr, kAsciiCount, packed, 0, 0};
  // Continues in the same array right after the ASCII glyphs, which gives the order Slot counts
  // in.
  ranges[1] = {kBakeSize, kLatinFirst, nullptr, kLatinCount, packed + kAsciiCount, 0, 0};
  bool fits = stbtt_PackFontRanges(&pack, impl->data.data(), offset, ranges, 2) != 0;
  stbtt_PackEnd(&pack);
  if (!fits) {
    error = "the UI font " + path + " does not fit its atlas rows; texts are not drawn";
    return false;
  }

  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < atlasWidth; ++x) {
      std::uint8_t* px = &rgba[(static_cast<size_t>(top + y) * atlasWidth + x) * 4];
      // Glyphs are white with their coverage as alpha, so the drawing colour can tint them.
      px[0] = px[1] = px[2] = 255;
      px[3] = coverage[static_cast<size_t>(y) * atlasWidth + x];
    }

  impl->scale = stbtt_ScaleForPixelHeight(&impl->info, kBakeSize);
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &lineGap);
  ascent_ = ascent * impl->scale;
  descent_ = descent * impl->scale;
  lineGap_ = lineGap * impl->scale;

  float w = static_cast<float>(atlasWidth), h = static_cast<float>(atlasHeight);
  for (const stbtt_packedchar& p : packed) {
    Glyph g;
    // stb counts y down from the baseline; ours goes up.
    g.x0 = p.xoff;
    g.x1 = p.xoff2;
    g.y0 = -p.yoff2;
    g.y1 = -p.yoff;
    g.advance = p.xadvance;
    // Packed positions count down from the band's first row, while v runs up from the atlas's
    // bottom, so the rectangle starts at the glyph's lower edge. With a height of 512, top 256 and
    // y1 64, v is 1 - 320 / 512 = 0.375.
    g.uv = {p.x0 / w, 1.0f - (top + p.y1) / h, (p.x1 - p.x0) / w, (p.y1 - p.y0) / h};
    glyphs_.push_back(g);
  }
  // Moving the pointer leaves the font data where it is, so the parser's pointer into it stays
  // valid.
  impl_ = std::move(impl);
  return true;
}

const Font::Glyph& Font::Find(char32_t c) const {
  int slot = Slot(c);
  // Needs a baked font: before that there is not even a '?' to fall back on.
  return glyphs_[slot >= 0 ? slot : Slot(U'?')];
}

float Font::Kerning(char32_t a, char32_t b) const {
  if (!impl_) return 0;
  // The library gives kerning in font units; the scale turns it into baked pixels.
  return stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(a), static_cast<int>(b)) * impl_->scale;
}
