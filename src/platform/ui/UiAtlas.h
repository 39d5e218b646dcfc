// The one texture the UI draws from: the baked font in its upper rows and the
// procedural sprites below, so a whole canvas usually goes out in one draw.
// It is built the first time something is drawn; headless runs never build it.
#pragma once

#include <memory>
#include <string>

#include "platform/render/Texture.h"
#include "platform/ui/Font.h"

class UiAtlas {
 public:
  static constexpr int kSize = 1024;
  static constexpr int kFontRows = 768;  // rows 0..767 hold the font, the rest the sprites
  static constexpr const char* kDefaultFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

  explicit UiAtlas(std::string fontPath = kDefaultFont) : fontPath_(std::move(fontPath)) {}

  /// The atlas shared by every canvas.
  static UiAtlas& Get();

  /// The atlas texture; the first call draws the sprites and bakes the font.
  const Texture& texture();
  /// The baked font, or nullptr where it could not be loaded (logged once).
  const Font* font();
  /// Texture coordinates well inside the white sprite, for plain colour quads.
  static ScreenRect WhiteUv();

 private:
  void Build();

  std::string fontPath_;
  std::unique_ptr<Texture> texture_;
  Font font_;
};
