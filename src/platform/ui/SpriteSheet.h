// The UI's procedural sprites: rounded panels, bars, discs, stars and icons,
// all white on transparent so an Image's colour tints them. Their places in
// the atlas are fixed, so they can be looked up (and assigned to images) in
// headless runs where nothing is ever drawn; the pixels are drawn into the
// atlas only when it is first needed for drawing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/ui/Sprite.h"

class SpriteSheet {
 public:
  /// The sprite of that name ("Panel", "Star", "ArrowLeft", ...), or nullptr.
  static const Sprite* Find(std::string_view name);
  /// Every sprite of the sheet.
  static std::span<const Sprite> All();
  /// The opaque white sprite that untextured quads sample.
  static const Sprite& White();

  /// Draws every sprite into an RGBA atlas `atlasWidth` pixels wide.
  static void DrawInto(std::span<std::uint8_t> rgba, int atlasWidth);
};
