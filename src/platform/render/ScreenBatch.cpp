/*
 * Quads and triangles become one flat triangle list, and each run marks a consecutive stretch of
 * it that shares a texture. Both draw methods pick the run first, then append vertices and raise
 * its count, so the runs cover the list without gaps. Overlays share one static list of non-owning
 * pointers, which registration keeps in drawing order.
 */
#include "platform/render/ScreenBatch.h"

#include <algorithm>

#include "platform/render/ColorByte.h"

void ScreenBatch::DrawQuad(const ScreenRect& rect, Color color, const Texture* texture, const ScreenRect& uv) {
  if (rect.width <= 0 || rect.height <= 0 || color.a <= 0) return;
  ContinueRun(texture);
  std::uint8_t r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b), a = ColorByte(color.a);
  float x0 = rect.x, y0 = rect.y, x1 = rect.x + rect.width, y1 = rect.y + rect.height;
  float u0 = uv.x, u1 = uv.x + uv.width, v0 = uv.y, v1 = uv.y + uv.height;
  const SpriteVertex corners[4] = {{x0, y0, 0, u0, v0, {r, g, b, a}},
                                   {x0, y1, 0, u0, v1, {r, g, b, a}},
                                   {x1, y1, 0, u1, v1, {r, g, b, a}},
                                   {x1, y0, 0, u1, v0, {r, g, b, a}}};
  // Two clockwise triangles share the diagonal from bottom-left to top-right.
  for (int i : {0, 1, 2, 0, 2, 3}) vertices_.push_back(corners[i]);
  runs_.back().vertexCount += 6;
}

void ScreenBatch::DrawTriangle(const std::array<Vector2, 3>& positions, const std::array<Vector2, 3>& uvs,
                               Color color, const Texture* texture) {
  if (color.a <= 0) return;
  ContinueRun(texture);
  std::uint8_t r = ColorByte(color.r), g = ColorByte(color.g), b = ColorByte(color.b), a = ColorByte(color.a);
  for (int i = 0; i < 3; ++i)
    vertices_.push_back({positions[i].x, positions[i].y, 0, uvs[i].x, uvs[i].y, {r, g, b, a}});
  runs_.back().vertexCount += 3;
}

void ScreenBatch::ContinueRun(const Texture* texture) {
  // Only the last run is compared, which preserves drawing order: quads with textures A, A, B, A
  // give runs of 12, 6 and 6 vertices starting at 0, 12 and 18.
  if (runs_.empty() || runs_.back().texture != texture)
    runs_.push_back({texture, static_cast<int>(vertices_.size()), 0});
}

void ScreenBatch::Clear() {
  vertices_.clear();
  runs_.clear();
}

void ScreenOverlay::Register(int order) {
  // Removing the old entry first prevents duplicates and keeps the list sorted for the search
  // below when the order changes.
  Unregister();
  sortOrder_ = order;
  registered_ = true;
  // Kept sorted on insert; ties keep registration order.
  auto at = std::upper_bound(overlays_.begin(), overlays_.end(), order,
                             [](int o, const ScreenOverlay* s) { return o < s->sortOrder_; });
  overlays_.insert(at, this);
}

void ScreenOverlay::Unregister() {
  // Makes repeated calls harmless, including the destructor's.
  if (!registered_) return;
  registered_ = false;
  std::erase(overlays_, this);
}
