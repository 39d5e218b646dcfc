// A TrueType font baked once into the UI atlas at one size (kBakeSize pixels);
// text of any size is drawn from those glyphs, scaled. Printable ASCII and
// Latin-1 are baked; other characters are drawn as '?'. Metrics are in baked
// pixels, y up from the baseline.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/render/ScreenBatch.h"

class Font {
 public:
  static constexpr float kBakeSize = 48;

  struct Glyph {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // quad relative to the pen on the baseline
    float advance = 0;
    ScreenRect uv;
  };

  Font();
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// Reads the font file and bakes its glyphs into rows [top, top + rows) of
  /// an RGBA atlas `atlasWidth` x `atlasHeight`. False, with one line in
  /// `error`, when the file is missing or is not a font; nothing is drawn then.
  bool Bake(const std::string& path, std::span<std::uint8_t> rgba, int atlasWidth, int atlasHeight, int top, int rows,
            std::string& error);
  bool loaded() const { return !glyphs_.empty(); }

  /// The glyph for a character ('?' for one that is not baked).
  const Glyph& Find(char32_t c) const;
  /// Extra advance between two characters, in baked pixels.
  float Kerning(char32_t a, char32_t b) const;

  float ascent() const { return ascent_; }
  float descent() const { return descent_; }  // negative: below the baseline
  float lineGap() const { return lineGap_; }

 private:
  struct Impl;
  static int Slot(char32_t c);

  std::unique_ptr<Impl> impl_;
  std::vector<Glyph> glyphs_;  // by Slot()
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
};
