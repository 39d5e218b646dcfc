// Collects flat-shaded polygons into a mesh: the procedural solids (bevelled
// boxes, extrusions) are built from it face by face.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

class MeshBuilder {
 public:
  /// A flat convex polygon facing `normal`, wound the way the renderer draws
  /// front faces (clockwise seen from the front) whatever the points' order;
  /// its texture coordinates are the points' positions along `u` and `w`.
  void Polygon(std::vector<Vector3> points, Vector3 normal, Vector3 u, Vector3 w) {
    const Vector3 turn = Vector3::Cross(points[1] - points[0], points[2] - points[0]);
    if (Vector3::Dot(turn, normal) < 0) std::reverse(points.begin(), points.end());
    const int first = static_cast<int>(vertices_.size());
    for (const Vector3& p : points) {
      vertices_.push_back(p);
      normals_.push_back(normal);
      uv_.push_back({Vector3::Dot(p, u), Vector3::Dot(p, w)});
    }
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i)
      triangles_.insert(triangles_.end(), {first, first + i, first + i + 1});
  }

  Mesh Finish() const {
    Mesh mesh;
    mesh.SetVertices(vertices_);
    mesh.SetNormals(normals_);
    mesh.SetUVs(uv_);
    mesh.SetTriangles(triangles_);
    return mesh;
  }

 private:
  std::vector<Vector3> vertices_, normals_;
  std::vector<Vector2> uv_;
  std::vector<int> triangles_;
};
