#include "platform/render/Mesh.h"

#include <array>
#include <cmath>

namespace {
// Builders of the primitive shapes. A face seen from its front has `right`
// and `up` as screen axes; corners bottom-left, top-left, top-right,
// bottom-right then wind clockwise.
struct Builder {
  std::vector<Vector3> v, n;
  std::vector<Vector2> uv;
  std::vector<int> t;

  int Add(Vector3 p, Vector3 normal, Vector2 texcoord) {
    v.push_back(p);
    n.push_back(normal);
    uv.push_back(texcoord);
    return static_cast<int>(v.size()) - 1;
  }
  void Quad(int bl, int tl, int tr, int br) { t.insert(t.end(), {bl, tl, tr, bl, tr, br}); }

  // A grid of cells on a flat face centred at `c`, spanning +-`right` and +-`up`.
  void Face(Vector3 c, Vector3 normal, Vector3 right, Vector3 up, int cells) {
    int first = static_cast<int>(v.size());
    for (int j = 0; j <= cells; ++j)
      for (int i = 0; i <= cells; ++i) {
        float a = static_cast<float>(i) / cells, b = static_cast<float>(j) / cells;
        Add(c + right * (a * 2 - 1) + up * (b * 2 - 1), normal, {a, b});
      }
    for (int j = 0; j < cells; ++j)
      for (int i = 0; i < cells; ++i) {
        int bl = first + j * (cells + 1) + i;
        Quad(bl, bl + cells + 1, bl + cells + 2, bl + 1);
      }
  }

  // A surface of revolution about Y from a profile of (radius, height) points
  // listed bottom to top, with their (radial, vertical) normals.
  void Revolve(const std::vector<std::array<float, 4>>& profile, int segments) {
    int first = static_cast<int>(v.size());
    int rings = static_cast<int>(profile.size());
    for (int k = 0; k < rings; ++k)
      for (int s = 0; s <= segments; ++s) {
        float phi = 2.0f * Mathf::PI * s / segments;
        float sx = std::sin(phi), cz = -std::cos(phi);
        auto [r, y, nr, ny] = profile[k];
        Add({r * sx, y, r * cz}, Vector3{nr * sx, ny, nr * cz}.normalized(),
            {static_cast<float>(s) / segments, static_cast<float>(k) / (rings - 1)});
      }
    for (int k = 0; k + 1 < rings; ++k)
      for (int s = 0; s < segments; ++s) {
        int bl = first + k * (segments + 1) + s;
        Quad(bl, bl + segments + 1, bl + segments + 2, bl + 1);
      }
  }

  // A flat disc at height y; facing up or down.
  void Disc(float radius, float y, bool facingUp, int segments) {
    Vector3 normal = facingUp ? Vector3::up() : Vector3::down();
    int centre = Add({0, y, 0}, normal, {0.5f, 0.5f});
    int first = static_cast<int>(v.size());
    for (int s = 0; s <= segments; ++s) {
      float phi = 2.0f * Mathf::PI * s / segments;
      Add({radius * std::sin(phi), y, -radius * std::cos(phi)}, normal,
          {0.5f + 0.5f * std::sin(phi), 0.5f - 0.5f * std::cos(phi)});
    }
    for (int s = 0; s < segments; ++s) {
      // Angles grow counter-clockwise as seen from above.
      if (facingUp)
        t.insert(t.end(), {centre, first + s + 1, first + s});
      else
        t.insert(t.end(), {centre, first + s, first + s + 1});
    }
  }

  Mesh Finish() {
    Mesh mesh;
    mesh.SetVertices(v);
    mesh.SetNormals(n);
    mesh.SetUVs(uv);
    mesh.SetTriangles(t);
    return mesh;
  }
};

constexpr int kSegments = 24;

std::vector<std::array<float, 4>> SphereProfile(float radius, float yOffsetBelow, float yOffsetAbove, int rings) {
  // Lower half shifted down by yOffsetBelow, upper half up by yOffsetAbove (a capsule when non-zero).
  std::vector<std::array<float, 4>> profile;
  for (int k = 0; k <= rings; ++k) {
    float theta = -Mathf::PI / 2 + Mathf::PI * k / rings;
    float c = std::cos(theta), s = std::sin(theta);
    float shift = k * 2 < rings ? -yOffsetBelow : (k * 2 > rings ? yOffsetAbove : 0.0f);
    if (k * 2 == rings && yOffsetAbove > 0.0f) {
      profile.push_back({radius * c, -yOffsetBelow, c, 0});
      profile.push_back({radius * c, yOffsetAbove, c, 0});
      continue;
    }
    profile.push_back({radius * c, radius * s + shift, c, s});
  }
  return profile;
}
}  // namespace

Mesh Mesh::CreatePrimitive(PrimitiveType type) {
  Builder b;
  switch (type) {
    case PrimitiveType::Cube: {
      struct FaceAxes {
        Vector3 normal, up;
      };
      const FaceAxes faces[] = {{Vector3::up(), Vector3::forward()},   {Vector3::down(), Vector3::back()},
                                {Vector3::right(), Vector3::up()},     {Vector3::left(), Vector3::up()},
                                {Vector3::forward(), Vector3::up()},   {Vector3::back(), Vector3::up()}};
      for (const auto& f : faces) b.Face(f.normal * 0.5f, f.normal, Vector3::Cross(f.normal, f.up) * 0.5f, f.up * 0.5f, 1);
      break;
    }
    case PrimitiveType::Sphere: b.Revolve(SphereProfile(0.5f, 0, 0, 16), kSegments); break;
    case PrimitiveType::Cylinder:
      b.Revolve({{0.5f, -1, 1, 0}, {0.5f, 1, 1, 0}}, kSegments);
      b.Disc(0.5f, 1, true, kSegments);
      b.Disc(0.5f, -1, false, kSegments);
      break;
    case PrimitiveType::Capsule: b.Revolve(SphereProfile(0.5f, 0.5f, 0.5f, 16), kSegments); break;
    case PrimitiveType::Plane: b.Face({}, Vector3::up(), Vector3::right() * 5.0f, Vector3::forward() * 5.0f, 10); break;
    case PrimitiveType::Quad: b.Face({}, Vector3::back(), Vector3::right() * 0.5f, Vector3::up() * 0.5f, 1); break;
  }
  return b.Finish();
}

std::shared_ptr<const Mesh> Mesh::Primitive(PrimitiveType type) {
  static std::array<std::shared_ptr<const Mesh>, 6> cache;
  auto& slot = cache[static_cast<size_t>(type)];
  if (!slot) slot = std::make_shared<const Mesh>(CreatePrimitive(type));
  return slot;
}

void Mesh::SetVertices(std::span<const Vector3> v) {
  vertices_.assign(v.begin(), v.end());
  UpdateBounds();
  Changed();
}

void Mesh::SetNormals(std::span<const Vector3> n) {
  normals_.assign(n.begin(), n.end());
  Changed();
}

void Mesh::SetTangents(std::span<const Vector4> t) {
  tangents_.assign(t.begin(), t.end());
  Changed();
}

void Mesh::SetColors(std::span<const Color> c) {
  colors_.assign(c.begin(), c.end());
  Changed();
}

void Mesh::SetUVs(std::span<const Vector2> uv) {
  uv_.assign(uv.begin(), uv.end());
  Changed();
}

void Mesh::SetTriangles(std::span<const int> indices) {
  triangles_.assign(indices.begin(), indices.end());
  Changed();
}

void Mesh::Clear() {
  vertices_.clear();
  normals_.clear();
  tangents_.clear();
  colors_.clear();
  uv_.clear();
  triangles_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::RecalculateNormals() {
  normals_.assign(vertices_.size(), Vector3::zero());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    int n = vertexCount();
    if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
    // Clockwise winding in a left-handed frame: this cross product points out of the front.
    Vector3 face = Vector3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    normals_[a] += face;
    normals_[b] += face;
    normals_[c] += face;
  }
  for (Vector3& n : normals_) n = n.normalized();
  Changed();
}

void Mesh::UpdateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Plain comparisons rather than Vector3::Min and Max: those call the C
  // library's fmin and fmax, which made this loop the bulk of a mesh rebuilt
  // every frame (skid marks). A NaN coordinate is skipped either way.
  Vector3 lo = vertices_[0], hi = vertices_[0];
  for (const Vector3& p : vertices_) {
    lo = {p.x < lo.x ? p.x : lo.x, p.y < lo.y ? p.y : lo.y, p.z < lo.z ? p.z : lo.z};
    hi = {p.x > hi.x ? p.x : hi.x, p.y > hi.y ? p.y : hi.y, p.z > hi.z ? p.z : hi.z};
  }
  bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}
