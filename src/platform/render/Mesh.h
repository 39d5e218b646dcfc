// Triangle mesh data held on the CPU: vertices with optional normals,
// tangents, colours and texture coordinates, and triangles as index triples.
// Each array is replaced whole; the render system uploads the mesh again after
// a change. Arrays other than the vertices are used only when their length
// matches the vertex count (a mesh being refilled array by array is therefore
// drawn with defaults for the arrays not yet set). Triangles are wound
// clockwise as seen from their front.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/core/Vector4.h"
#include "platform/render/Bounds.h"
#include "platform/render/GpuLink.h"

enum class PrimitiveType {
  Cube,      // 1 x 1 x 1, centred
  Sphere,    // diameter 1, centred
  Cylinder,  // diameter 1, height 2 along Y, centred
  Capsule,   // diameter 1, height 2 along Y, centred
  Plane,     // 10 x 10 in XZ, facing up
  Quad,      // 1 x 1 in XY, facing -Z (towards a camera looking along +Z)
};

class Mesh {
 public:
  Mesh() = default;
  Mesh(const Mesh&) = default;
  Mesh& operator=(const Mesh&) = default;
  ~Mesh() { gpu_.Release(GpuLink::Kind::Mesh); }

  /// The shared, read-only mesh of a primitive shape; every user draws the same
  /// data, so repeated primitives batch together. Copy it to edit it.
  static std::shared_ptr<const Mesh> Primitive(PrimitiveType type);
  /// A fresh, editable mesh of a primitive shape.
  static Mesh CreatePrimitive(PrimitiveType type);

  const std::vector<Vector3>& vertices() const { return vertices_; }
  const std::vector<Vector3>& normals() const { return normals_; }
  const std::vector<Vector4>& tangents() const { return tangents_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<Vector2>& uv() const { return uv_; }
  const std::vector<int>& triangles() const { return triangles_; }

  // Each setter replaces its array whole. Copying into the existing storage
  // means a mesh rebuilt every frame at a steady size allocates nothing.
  void SetVertices(std::span<const Vector3> v);
  void SetNormals(std::span<const Vector3> n);
  void SetTangents(std::span<const Vector4> t);
  void SetColors(std::span<const Color> c);
  void SetUVs(std::span<const Vector2> uv);
  /// Index triples into the vertex array; a mesh with an index out of range
  /// is not drawn.
  void SetTriangles(std::span<const int> indices);
  /// Empties every array.
  void Clear();
  /// Fills the normals from the triangles (each vertex: the mean of its faces').
  void RecalculateNormals();

  /// The box around all vertices, in the mesh's own frame.
  Bounds bounds() const { return bounds_; }
  std::uint32_t version() const { return version_; }
  int vertexCount() const { return static_cast<int>(vertices_.size()); }

 private:
  friend class GpuResources;
  void Changed() { version_ = GpuLink::NextVersion(); }
  void UpdateBounds();

  std::vector<Vector3> vertices_;
  std::vector<Vector3> normals_;
  std::vector<Vector4> tangents_;
  std::vector<Color> colors_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
  Bounds bounds_;
  std::uint32_t version_ = GpuLink::NextVersion();
  mutable GpuLink gpu_;
};
