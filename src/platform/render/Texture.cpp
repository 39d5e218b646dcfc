/*
 * Fills and reads the CPU copy of an image, kept as one array of four bytes per pixel, row after
 * row. SetPixel and SetPixels change only these bytes, so their caller must call Apply once the
 * changes are complete; Checker does that itself.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <string>

#include "platform/core/Debug.h"
#include "platform/render/ColorByte.h"

// The pixel array is sized from the clamped members, not the arguments, so even a 0 x 0 request
// holds one pixel of 4 bytes.
Texture::Texture(int width, int height)
    : width_(std::max(1, width)), height_(std::max(1, height)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

std::shared_ptr<Texture> Texture::Checker(int size, int cells, Color a, Color b) {
  auto texture = std::make_shared<Texture>(size, size);
  // For size 64 and 8 cells each square is 8 pixels wide; pixel (9, 0) then gives (1 + 0) % 2 = 1,
  // colour b.
  const int cell = std::max(1, texture->width() / std::max(1, cells));
  const std::uint8_t bytes[2][4] = {{ColorByte(a.r), ColorByte(a.g), ColorByte(a.b), ColorByte(a.a)},
                                    {ColorByte(b.r), ColorByte(b.g), ColorByte(b.b), ColorByte(b.a)}};
  std::uint8_t* p = texture->pixels_.data();
  for (int y = 0; y < texture->height(); ++y)
    for (int x = 0; x < texture->width(); ++x, p += 4) std::copy_n(bytes[(x / cell + y / cell) % 2], 4, p);
  texture->filter = Filter::Point;  // square cells: nothing between texels to smooth
  texture->Apply();
  return texture;
}

void Texture::SetPixel(int x, int y, Color c) {
  // Writes outside the image are dropped, whereas GetPixel clamps to the nearest edge pixel.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = ColorByte(c.r);
  p[1] = ColorByte(c.g);
  p[2] = ColorByte(c.b);
  p[3] = ColorByte(c.a);
}

Color Texture::GetPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture::SetPixels(std::span<const std::uint8_t> rgba) {
  // The copy below has no bounds check of its own, so the sizes must match exactly: a 2 x 2
  // texture takes 16 bytes.
  if (rgba.size() != pixels_.size()) {
    Debug::LogError("Texture::SetPixels: " + std::to_string(rgba.size()) + " bytes given for a " +
                    std::to_string(width_) + "x" + std::to_string(height_) + " texture; pixels unchanged");
    return;
  }
  std::copy(rgba.begin(), rgba.end(), pixels_.begin());
}
