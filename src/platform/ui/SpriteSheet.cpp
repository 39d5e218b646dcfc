/*
 * Keeps a fixed table of sprites and rasterises each into its atlas place from a signed distance.
 * The table is built at compile time, so lookups need no pixels. DrawInto walks it, asks Shape by
 * sprite name for the distance at each pixel centre, and turns that into alpha. A new sprite
 * therefore needs both a table entry and a branch in Shape; without the branch it comes out fully
 * transparent.
 */
#include "platform/ui/SpriteSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/ui/UiAtlas.h"

namespace {
// Sprites live in 64 x 64 cells below the font rows of the atlas.
constexpr int kCell = 64;
constexpr int kTop = UiAtlas::kFontRows;
constexpr int kCellsPerRow = UiAtlas::kSize / kCell;

// Cells count left to right, then down: with 16 per row, index 20 lies at x 256, y 832. The index
// must stay below 64 to remain inside the atlas.
constexpr Sprite Cell(std::string_view name, int index, float border = 0) {
  return {name, (index % kCellsPerRow) * kCell, kTop + (index / kCellsPerRow) * kCell, kCell, kCell,
          border, border, border, border};
}

// The pill-shaped bar is 64 x 24 in its cell; its round ends are its borders.
constexpr Sprite kBar{"Bar", 7 * kCell, kTop + 20, kCell, 24, 12, 0, 12, 0};

// A small opaque block in the middle of its cell, so filtering at its edges
// never reaches a neighbour.
constexpr Sprite kWhite{"White", 30, kTop + 30, 4, 4};

// kWhite must stay first, because White() returns element 0.
constexpr std::array kSprites{
    kWhite,      Cell("Panel", 1, 20),     Cell("PanelOutline", 2, 20), Cell("Circle", 3),
    Cell("Ring", 4),       Cell("Star", 5),          Cell("StarOutline", 6),      kBar,
    Cell("ArrowLeft", 8),  Cell("ArrowRight", 9),    Cell("ArrowUp", 10),         Cell("ArrowDown", 11),
    Cell("Play", 12),      Cell("Pause", 13),        Cell("Close", 14),           Cell("Check", 15),
    Cell("Lock", 16),      Cell("Coin", 17),         Cell("Heart", 18),           Cell("Missile", 19),
    Cell("Sound", 20),     Cell("Gear", 21),
};

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }
float Length(P a) { return std::sqrt(Dot(a, a)); }

// Signed distances in pixels (negative inside), about the sprite's centre, y up.
float RoundBox(P p, float halfW, float halfH, float radius) {
  // Measured from the box shrunk by the radius, which is subtracted again at the end, so halfW and
  // halfH already include the rounded corners.
  float qx = std::fabs(p.x) - halfW + radius, qy = std::fabs(p.y) - halfH + radius;
  float outside = Length({std::max(qx, 0.0f), std::max(qy, 0.0f)});
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}
float Circle(P p, float radius) { return Length(p) - radius; }
float Segment(P p, P a, P b, float halfThickness) {
  P pa = p - a, ba = b - a;
  // The nearest place along a to b, clamped so the ends come out round. The two points must
  // differ, or this divides by zero.
  float h = std::clamp(Dot(pa, ba) / Dot(ba, ba), 0.0f, 1.0f);
  return Length({pa.x - ba.x * h, pa.y - ba.y * h}) - halfThickness;
}
// Keeps the smallest squared distance to an edge and takes the root once at the end. The sign
// flips for each edge that a ray going right from p crosses, so an odd count means inside, for
// concave outlines and either winding. The list must not be empty.
float Polygon(P p, const std::vector<P>& v) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    float h = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
    P b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, Dot(b, b));
    // The test is half-open in y, so a ray through a corner does not count both edges that climb
    // through it.
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
// Turns an edge into a band on both sides of it: Ring, with radius 28 and half thickness 3, covers
// radii 25 to 31.
float Outline(float d, float halfThickness) { return std::fabs(d) - halfThickness; }

std::vector<P> StarPoints(float outer, float inner) {
  std::vector<P> v;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, starting straight up, with tips at even i and notches at odd i.
    float a = 3.14159265f / 2 + i * 3.14159265f / 5;
    float r = i % 2 == 0 ? outer : inner;
    v.push_back({r * std::cos(a), r * std::sin(a)});
  }
  return v;
}

float ArrowRight(P p) {
  // The smaller of two distances joins the shapes. The shaft runs from x -22 to 6, overlapping the
  // head that starts at 4.
  return std::min(Polygon(p, {{4, 20}, {24, 0}, {4, -20}}), RoundBox({p.x + 8, p.y}, 14, 6, 1));
}

float Shape(std::string_view name, P p) {
  if (name == "White") return -1000;
  if (name == "Panel") return RoundBox(p, 31.5f, 31.5f, 16);
  if (name == "PanelOutline") return Outline(RoundBox(p, 29.5f, 29.5f, 14), 2);
  if (name == "Circle") return Circle(p, 31);
  if (name == "Ring") return Outline(Circle(p, 28), 3);
  if (name == "Star") return Polygon(p, StarPoints(30, 13));
  if (name == "StarOutline") return Outline(Polygon(p, StarPoints(27, 11.5f)), 2.5f);
  if (name == "Bar") return RoundBox(p, 31.5f, 11.5f, 11.5f);
  if (name == "ArrowRight") return ArrowRight(p);
  if (name == "ArrowLeft") return ArrowRight({-p.x, p.y});
  // Swapping the axes lays the up direction onto the right arrow's; negating y as well does it for
  // down.
  if (name == "ArrowUp") return ArrowRight({p.y, p.x});
  if (name == "ArrowDown") return ArrowRight({-p.y, p.x});
  if (name == "Play") return Polygon(p, {{-16, 22}, {22, 0}, {-16, -22}});
  if (name == "Pause") return std::min(RoundBox({p.x + 10, p.y}, 6, 22, 2), RoundBox({p.x - 10, p.y}, 6, 22, 2));
  if (name == "Close") return std::min(Segment(p, {-18, -18}, {18, 18}, 5), Segment(p, {-18, 18}, {18, -18}, 5));
  if (name == "Check") return std::min(Segment(p, {-20, 0}, {-6, -14}, 5), Segment(p, {-6, -14}, {20, 14}, 5));
  if (name == "Lock") {
    float body = RoundBox({p.x, p.y + 10}, 20, 16, 4);
    // A ring above y 6 and two upright bars at x -13 and 13 below it; the max on the next line
    // cuts the bars off at y -10, within the body.
    float arch = p.y > 6 ? Outline(Circle({p.x, p.y - 6}, 13), 4) : Outline(std::fabs(p.x) - 13, 4);
    return std::min(body, std::max(arch, -p.y - 10));
  }
  // The larger of a distance and a negated one cuts the second shape out, here a groove from
  // radius 19.5 to 22.5.
  if (name == "Coin") return std::max(Circle(p, 28), -Outline(Circle(p, 21), 1.5f));
  if (name == "Heart") {
    float lobes = std::min(Circle({p.x + 12, p.y - 8}, 14), Circle({p.x - 12, p.y - 8}, 14));
    return std::min(lobes, Polygon(p, {{-25, 1}, {0, -26}, {25, 1}, {0, 10}}));
  }
  if (name == "Missile") {
    float body = RoundBox({p.x + 4, p.y}, 16, 6, 3);
    float nose = Polygon(p, {{12, 6}, {26, 0}, {12, -6}});
    float fins = Polygon(p, {{-20, 0}, {-10, 0}, {-22, 14}, {-26, 14}});
    float finsLow = Polygon({p.x, -p.y}, {{-20, 0}, {-10, 0}, {-22, 14}, {-26, 14}});
    return std::min({body, nose, fins, finsLow});
  }
  if (name == "Sound") {
    float speaker = Polygon(p, {{-24, 8}, {-14, 8}, {0, 20}, {0, -20}, {-14, -8}, {-24, -8}});
    float waves = std::min(Outline(Circle({p.x - 2, p.y}, 12), 2.5f), Outline(Circle({p.x - 2, p.y}, 21), 2.5f));
    // Keeps the part of the rings to the right of x 6.
    return std::min(speaker, std::max(waves, 6 - p.x));
  }
  if (name == "Gear") {
    float angle = std::atan2(p.y, p.x);
    // The cosine peaks eight times a turn, giving eight teeth out to radius 28 with gaps at 21.
    float teeth = std::cos(angle * 8) > 0.2f ? 28.0f : 21.0f;
    return std::max(Length(p) - teeth, -Circle(p, 9));
  }
  return 1000;
}
}  // namespace

ScreenRect Sprite::uv() const {
  constexpr float size = UiAtlas::kSize;
  // Rows count down but v counts up, so the lower edge is flipped: White ends at row 802, giving v
  // of about 0.217.
  return {x / size, 1.0f - (y + height) / size, width / size, height / size};
}

const Sprite* SpriteSheet::Find(std::string_view name) {
  for (const Sprite& s : kSprites)
    if (s.name == name) return &s;
  return nullptr;
}

std::span<const Sprite> SpriteSheet::All() { return kSprites; }

const Sprite& SpriteSheet::White() { return kSprites[0]; }

void SpriteSheet::DrawInto(std::span<std::uint8_t> rgba, int atlasWidth) {
  for (const Sprite& s : kSprites) {
    float cx = s.width / 2.0f, cy = s.height / 2.0f;
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        // Samples at the pixel's centre and flips y, since rows run down while the shapes have y
        // up.
        float d = Shape(s.name, {x + 0.5f - cx, cy - (y + 0.5f)});
        // Fades over one pixel across the edge: d of 0 gives half coverage, 0.25 gives a quarter.
        float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
        std::uint8_t* px = &rgba[(static_cast<size_t>(s.y + y) * atlasWidth + s.x + x) * 4];
        // White even where transparent, so filtering along an edge mixes in no dark colour.
        px[0] = px[1] = px[2] = 255;
        px[3] = static_cast<std::uint8_t>(coverage * 255.0f + 0.5f);
      }
  }
}
