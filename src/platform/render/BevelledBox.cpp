/*
 * Builds the box as separate flat polygons handed to a MeshBuilder: the faces first, then the edge
 * strips, then the corner triangles. All three passes take their points from the same two sets of
 * half extents, the outer and the inner one, so neighbouring pieces meet exactly. BevelledBox
 * wraps this in a cache that lives as long as the program and hands out shared meshes.
 */
#include "platform/render/BevelledBox.h"

#include <algorithm>
#include <array>
#include <map>
#include <tuple>
#include <vector>

#include "platform/render/MeshBuilder.h"

namespace {
float& Axis(Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
float Axis(const Vector3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
Vector3 Unit(int axis, float sign) {
  Vector3 e;
  Axis(e, axis) = sign;
  return e;
}
}  // namespace

Mesh CreateBevelledBox(Vector3 size, float bevel) {
  const Vector3 h = size * 0.5f;
  // The upper limit keeps every inner extent positive: for a size of 2, 1, 4 and a bevel of 1, b
  // becomes 0.45 and the inner half extents 0.55, 0.05 and 1.55.
  const float b = std::clamp(bevel, 0.0f, 0.45f * std::min({size.x, size.y, size.z}));
  const Vector3 inner = h - Vector3::one() * b;  // half extents of the flat part of each face
  MeshBuilder out;

  // Faces: on axis a at sign s, spanning the inner extents of the other two axes.
  for (int a = 0; a < 3; ++a)
    for (float s : {-1.0f, 1.0f}) {
      const int u = (a + 1) % 3, w = (a + 2) % 3;
      std::vector<Vector3> points;
      for (auto [su, sw] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        Vector3 p;
        Axis(p, a) = s * Axis(h, a);
        Axis(p, u) = su * Axis(inner, u);
        Axis(p, w) = sw * Axis(inner, w);
        points.push_back(p);
      }
      out.Polygon(points, Unit(a, s), Unit(u, 1), Unit(w, 1));
    }
  // Without a bevel the inner and outer extents coincide, so the strips and corners would have no
  // area.
  if (b <= 0.0f) return out.Finish();

  // Edges: between the faces on axes a and c, running along the third axis d.
  for (int a = 0; a < 3; ++a)
    for (int c = a + 1; c < 3; ++c) {
      // The axis numbers add up to 3, so the remaining one follows: axes 0 and 2 leave 1.
      const int d = 3 - a - c;
      for (float sa : {-1.0f, 1.0f})
        for (float sc : {-1.0f, 1.0f}) {
          std::vector<Vector3> points;
          for (float sd : {-1.0f, 1.0f}) {
            Vector3 onA, onC;
            Axis(onA, a) = sa * Axis(h, a);
            Axis(onA, c) = sc * Axis(inner, c);
            Axis(onA, d) = sd * Axis(inner, d);
            Axis(onC, a) = sa * Axis(inner, a);
            Axis(onC, c) = sc * Axis(h, c);
            Axis(onC, d) = sd * Axis(inner, d);
            points.push_back(onA);
            points.push_back(onC);
          }
          // The loop pushed A-, C-, A+, C+, an order whose outline would cross itself.
          std::swap(points[2], points[3]);  // around the strip: A-, C-, C+, A+
          const Vector3 normal = (Unit(a, sa) + Unit(c, sc)).normalized();
          out.Polygon(points, normal, Unit(d, 1), Vector3::Cross(normal, Unit(d, 1)));
        }
    }

  // Corners: one triangle joining the three faces' inner corners.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        const Vector3 signs{sx, sy, sz};
        std::vector<Vector3> points;
        for (int a = 0; a < 3; ++a) {
          Vector3 p{signs.x * inner.x, signs.y * inner.y, signs.z * inner.z};
          // Each point lies on one face and stays inside on the other two axes: for a cube of size
          // 2 and bevel 0.1, the all-positive corner joins (1, 0.9, 0.9), (0.9, 1, 0.9) and (0.9,
          // 0.9, 1).
          Axis(p, a) = Axis(signs, a) * Axis(h, a);
          points.push_back(p);
        }
        out.Polygon(points, signs.normalized(), Vector3::right(), Vector3::forward());
      }
  return out.Finish();
}

std::shared_ptr<const Mesh> BevelledBox(Vector3 size, float bevel) {
  static std::map<std::tuple<float, float, float, float>, std::shared_ptr<const Mesh>> cache;
  // The key holds the bevel as asked for, before clamping, so two oversized bevels that give equal
  // meshes still get an entry each.
  auto& slot = cache[{size.x, size.y, size.z, bevel}];
  if (!slot) slot = std::make_shared<const Mesh>(CreateBevelledBox(size, bevel));
  return slot;
}
