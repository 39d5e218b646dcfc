#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiAtlas.h"

namespace {
// Keeps a fraction of one axis of a rectangle and of its texture coordinates,
// from the start of the axis or from its end.
void KeepFraction(float& start, float& length, float& uvStart, float& uvLength, float fraction, bool fromEnd) {
  float kept = length * fraction, uvKept = uvLength * fraction;
  if (fromEnd) {
    start += length - kept;
    uvStart += uvLength - uvKept;
  }
  length = kept;
  uvLength = uvKept;
}
}  // namespace

void Image::Draw(ScreenBatch& batch, const ScreenRect& rect, float scale, float alpha) const {
  Color c = DrawColor(alpha);
  if (c.a <= 0) return;
  const Texture& atlas = UiAtlas::Get().texture();
  bool plain = !sprite || sprite == &SpriteSheet::White();
  ScreenRect uv = plain ? UiAtlas::WhiteUv() : sprite->uv();
  switch (type) {
    case Type::Simple:
      batch.DrawQuad(rect, c, &atlas, uv);
      return;
    case Type::Sliced:
      if (plain || !sprite->hasBorder()) {
        batch.DrawQuad(rect, c, &atlas, uv);
      } else {
        DrawSliced(batch, *sprite, rect, scale, c, atlas);
      }
      return;
    case Type::Filled: {
      float fill = Mathf::Clamp01(fillAmount);
      if (fill <= 0) return;
      if (fillMethod == FillMethod::Radial360) {
        DrawRadial(batch, rect, uv, fill, c, atlas);
        return;
      }
      ScreenRect r = rect;
      if (fillMethod == FillMethod::Horizontal)
        KeepFraction(r.x, r.width, uv.x, uv.width, fill, fillOrigin == 1);
      else
        KeepFraction(r.y, r.height, uv.y, uv.height, fill, fillOrigin == 1);
      batch.DrawQuad(r, c, &atlas, uv);
      return;
    }
  }
}

void Image::DrawSliced(ScreenBatch& batch, const Sprite& s, const ScreenRect& rect, float scale, Color color,
                       const Texture& atlas) {
  // Borders in screen pixels, shrunk together where the rectangle is smaller than both borders.
  float left = s.borderLeft * scale, right = s.borderRight * scale;
  float bottom = s.borderBottom * scale, top = s.borderTop * scale;
  if (left + right > rect.width) {
    float k = rect.width / (left + right);
    left *= k;
    right *= k;
  }
  if (bottom + top > rect.height) {
    float k = rect.height / (bottom + top);
    bottom *= k;
    top *= k;
  }
  ScreenRect uv = s.uv();
  float uvLeft = uv.width * s.borderLeft / s.width, uvRight = uv.width * s.borderRight / s.width;
  float uvBottom = uv.height * s.borderBottom / s.height, uvTop = uv.height * s.borderTop / s.height;
  const float xs[4] = {rect.x, rect.x + left, rect.x + rect.width - right, rect.x + rect.width};
  const float ys[4] = {rect.y, rect.y + bottom, rect.y + rect.height - top, rect.y + rect.height};
  const float us[4] = {uv.x, uv.x + uvLeft, uv.x + uv.width - uvRight, uv.x + uv.width};
  const float vs[4] = {uv.y, uv.y + uvBottom, uv.y + uv.height - uvTop, uv.y + uv.height};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i)
      batch.DrawQuad({xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, color, &atlas,
                     {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]});
}

void Image::DrawRadial(ScreenBatch& batch, const ScreenRect& rect, const ScreenRect& uv, float fill, Color color,
                       const Texture& atlas) {
  // A fan about the centre through points on the rectangle's edge, clockwise
  // from the top; points are in the unit square, mapped to rect and uv.
  auto edgePoint = [](float turn) {
    float a = turn * 2.0f * Mathf::PI;
    float dx = std::sin(a), dy = std::cos(a);
    float k = 0.5f / std::max(std::fabs(dx), std::fabs(dy));
    return Vector2{0.5f + dx * k, 0.5f + dy * k};
  };
  auto at = [&](Vector2 f) { return Vector2{rect.x + f.x * rect.width, rect.y + f.y * rect.height}; };
  auto uvAt = [&](Vector2 f) { return Vector2{uv.x + f.x * uv.width, uv.y + f.y * uv.height}; };
  // Corners sit at 1/8, 3/8, 5/8 and 7/8 of a turn; the fan passes through each one it reaches.
  float stops[6];
  int count = 0;
  stops[count++] = 0;
  for (float corner : {0.125f, 0.375f, 0.625f, 0.875f})
    if (corner < fill) stops[count++] = corner;
  stops[count++] = fill;
  const Vector2 centre{0.5f, 0.5f};
  for (int i = 0; i + 1 < count; ++i) {
    Vector2 a = edgePoint(stops[i]), b = edgePoint(stops[i + 1]);
    batch.DrawTriangle({at(centre), at(a), at(b)}, {uvAt(centre), uvAt(a), uvAt(b)}, color, &atlas);
  }
}
