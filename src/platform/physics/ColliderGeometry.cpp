#include "platform/physics/ColliderGeometry.h"

#include <cmath>

#include "platform/core/Mathf.h"

namespace {
constexpr int kSegments = 8;  // around the axis
constexpr int kRings = 4;     // from pole to pole, per half
}  // namespace

void AppendBoxTriangles(Vector3 center, Vector3 size, std::vector<Vector3>& out) {
  const Vector3 h = size * 0.5f;
  auto corner = [&](int i) {
    return center + Vector3{i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z};
  };
  // Each face as two triangles, wound outwards.
  static constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 5, 7, 3}, {0, 4, 5, 1}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 6, 7, 5}};
  for (const auto& f : kFaces) {
    out.insert(out.end(), {corner(f[0]), corner(f[1]), corner(f[2])});
    out.insert(out.end(), {corner(f[0]), corner(f[2]), corner(f[3])});
  }
}

void AppendCapsuleTriangles(Vector3 center, float radius, float halfStraight, int axis, std::vector<Vector3>& out) {
  // Built along Y, then the axes are swapped to the capsule's direction.
  auto place = [&](float x, float y, float z) {
    Vector3 p = axis == 0 ? Vector3{y, z, x} : axis == 2 ? Vector3{x, z, y} : Vector3{x, y, z};
    return center + p;
  };
  auto point = [&](int ring, int segment) {
    // Rings 0..2*kRings from the top pole to the bottom pole; the band from
    // the equator ring down to the next one spans the straight part.
    const float polar = Mathf::PI * static_cast<float>(ring) / static_cast<float>(2 * kRings);
    const float around = 2.0f * Mathf::PI * static_cast<float>(segment) / static_cast<float>(kSegments);
    const float r = radius * std::sin(polar);
    float y = radius * std::cos(polar);
    y += ring <= kRings ? halfStraight : -halfStraight;
    return place(r * std::cos(around), y, r * std::sin(around));
  };
  auto quad = [&](Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
    out.insert(out.end(), {a, b, c});
    out.insert(out.end(), {a, c, d});
  };
  for (int ring = 0; ring < 2 * kRings; ++ring)
    for (int s = 0; s < kSegments; ++s) {
      const int next = (s + 1) % kSegments;
      quad(point(ring, s), point(ring, next), point(ring + 1, next), point(ring + 1, s));
    }
}
