// An RGBA image held on the CPU (8 bits per channel, rows from the top), used
// by materials, particles and the 2D screen path. Texture coordinates have
// v = 0 at the bottom row and v = 1 at the top, u = 0 at the left. The render system uploads
// it on first use and again after Apply(); a texture whose pixels are set but
// not applied keeps showing its previous upload.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/render/GpuLink.h"

class Texture {
 public:
  enum class Filter { Point, Bilinear };
  enum class Wrap { Repeat, Clamp };

  /// A width x height texture, every pixel transparent black. Sizes below 1 become 1.
  Texture(int width, int height);
  Texture(const Texture&) = default;
  Texture& operator=(const Texture&) = default;
  ~Texture() { gpu_.Release(GpuLink::Kind::Texture); }

  /// A procedural checkerboard of `cells` x `cells` squares.
  static std::shared_ptr<Texture> Checker(int size, int cells, Color a, Color b);

  int width() const { return width_; }
  int height() const { return height_; }
  /// Four bytes per pixel, R G B A, rows from the top.
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  std::uint32_t version() const { return version_; }

  void SetPixel(int x, int y, Color c);
  Color GetPixel(int x, int y) const;
  /// Replaces every pixel from RGBA bytes (width x height x 4 of them, rows
  /// from the top); data of the wrong size is refused with a log line.
  void SetPixels(std::span<const std::uint8_t> rgba);
  /// Makes the pixel changes visible from the next frame on.
  void Apply() { version_ = GpuLink::NextVersion(); }

  /// Point reads the one nearest texel: hard-edged patterns (a checker) stay
  /// crisp close up, and a software driver reads it for a quarter of the cost
  /// of bilinear. Either reads the nearest of the smaller copies kept for
  /// surfaces seen from afar, so a pitch running to the horizon does not shimmer.
  Filter filter = Filter::Bilinear;
  Wrap wrap = Wrap::Repeat;
  /// Keep smaller copies for distant, slanted surfaces. A texture always
  /// drawn at about its own size (the UI) does without them and samples faster.
  bool mipmaps = true;

 private:
  friend class GpuResources;
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint32_t version_ = GpuLink::NextVersion();
  mutable GpuLink gpu_;
};
