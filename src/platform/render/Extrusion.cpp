/*
 * Turns a convex outline into a closed solid: it finds an outward normal for each edge, moves the
 * corners inward by the bevel, then emits two end caps from the moved corners and the side faces
 * from the original ones, with chamfers joining them. The bevel is limited before any corner
 * moves, because the inset and the side faces both depend on it. RegularOutline supplies outlines
 * for round shapes.
 */
#include "platform/render/Extrusion.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Mathf.h"
#include "platform/render/MeshBuilder.h"

namespace {
// The outline's first coordinate becomes Z and its second Y.
Vector3 At(float x, Vector2 p) { return {x, p.y, p.x}; }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
Vector2 Unit(Vector2 a) {
  const float length = std::sqrt(Dot(a, a));
  // A repeated corner gives an edge of no length, and so a zero normal instead of a division by
  // zero.
  return length > 1e-6f ? a / length : Vector2{};
}
}  // namespace

Mesh CreateExtrusion(std::span<const Vector2> outline, float width, float bevel) {
  const int count = static_cast<int>(outline.size());
  if (count < 3) return {};
  Vector2 centre;
  for (Vector2 p : outline) centre = centre + p;
  centre = centre * (1.0f / count);
  // Each edge's outward normal in the outline's plane.
  std::vector<Vector2> normals(count);
  float thinnest = 1e9f;
  for (int i = 0; i < count; ++i) {
    const Vector2 a = outline[i], b = outline[(i + 1) % count];
    Vector2 e = b - a;
    Vector2 nrm = Unit({e.y, -e.x});
    // Turning the normal away from the centre is what lets the outline run either way round; it
    // relies on the outline being convex.
    if (Dot(nrm, (a + b) * 0.5f - centre) < 0) nrm = nrm * -1.0f;
    normals[i] = nrm;
    // The distance from the centre to the nearest edge, which limits how far the edges may move
    // in.
    thinnest = std::min(thinnest, Dot(nrm, a - centre));
  }
  bevel = std::clamp(bevel, 0.0f, std::min(width * 0.45f, thinnest * 0.9f));
  // The outline moved in by the bevel: each corner along its bisector.
  std::vector<Vector2> inset(count);
  for (int i = 0; i < count; ++i) {
    const Vector2 before = normals[(i + count - 1) % count], after = normals[i];
    const Vector2 bisector = Unit(before + after);
    // Moving along the bisector takes more than the bevel to shift both edges by it: at a square
    // corner the dot product is 0.707, so the corner moves 1.41 bevels. The floor of 0.2 caps the
    // move at 5 bevels on very sharp corners.
    const float along = std::max(Dot(bisector, after), 0.2f);
    inset[i] = outline[i] - bisector * (bevel / along);
  }

  MeshBuilder b;
  const float h = width * 0.5f;
  std::vector<Vector3> left, right;
  for (int i = 0; i < count; ++i) {
    left.push_back(At(-h, inset[i]));
    right.push_back(At(h, inset[i]));
  }
  b.Polygon(left, Vector3::left(), Vector3::forward(), Vector3::up());
  b.Polygon(right, Vector3::right(), Vector3::forward(), Vector3::up());
  for (int i = 0; i < count; ++i) {
    const int j = (i + 1) % count;
    const Vector3 side{0, normals[i].y, normals[i].x};
    const Vector3 along = At(0, outline[j] - outline[i]).normalized();
    // At least a tenth of the width remains between the two chamfers, because the bevel is at most
    // 0.45 of it.
    b.Polygon({At(-h + bevel, outline[i]), At(h - bevel, outline[i]), At(h - bevel, outline[j]),
               At(-h + bevel, outline[j])},
              side, Vector3::right(), along);
    if (bevel <= 0.0f) continue;
    b.Polygon({At(-h, inset[i]), At(-h + bevel, outline[i]), At(-h + bevel, outline[j]), At(-h, inset[j])},
              (side + Vector3::left()).normalized(), Vector3::right(), along);
    b.Polygon({At(h, inset[i]), At(h - bevel, outline[i]), At(h - bevel, outline[j]), At(h, inset[j])},
              (side + Vector3::right()).normalized(), Vector3::right(), along);
  }
  return b.Finish();
}

std::vector<Vector2> RegularOutline(int sides, float radius) {
  sides = std::max(sides, 3);
  std::vector<Vector2> points;
  for (int i = 0; i < sides; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / static_cast<float>(sides);
    // Sine comes first because points are (z, y), which puts corner 0 at (0, radius).
    points.push_back({radius * std::sin(a), radius * std::cos(a)});
  }
  return points;
}
