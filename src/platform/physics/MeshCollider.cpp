/*
 * Filters a mesh's indices once at construction, then gives Bullet a scaled copy whenever a shape
 * is wanted. The other methods index the vertex list without tests, because the constructor keeps
 * only triangles whose three indices are in range. The copy lives inside the shape object, so the
 * shape does not depend on the collider's own lists.
 */
#include "platform/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include <utility>

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace {

// Bullet's mesh shape reads the triangles in place, so the scaled copy lives with it.
struct MeshData {
  std::vector<btScalar> vertices;
  std::vector<int> triangles;
  btTriangleIndexVertexArray array;
  MeshData(std::vector<btScalar> v, std::vector<int> t) : vertices(std::move(v)), triangles(std::move(t)) {
    // Bullet keeps these raw addresses, so they are taken after the vectors have moved into the
    // members, and the vectors must not grow afterwards.
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(triangles.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(triangles.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(vertices.size() / 3);
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
    mesh.m_vertexStride = 3 * sizeof(btScalar);
    array.addIndexedMesh(mesh, PHY_INTEGER);
  }
};

// MeshData comes first among the bases, so its arrays exist before Bullet's constructor builds the
// tree from them and are freed after the shape is gone.
class OwnedMeshShape final : private MeshData, public btBvhTriangleMeshShape {
 public:
  OwnedMeshShape(std::vector<btScalar> v, std::vector<int> t)
      : MeshData(std::move(v), std::move(t)), btBvhTriangleMeshShape(&array, true) {}
};

}  // namespace

MeshCollider::MeshCollider(MeshColliderDef def)
    : Collider({}, def.isTrigger), vertices_(std::move(def.vertices)), triangles_(std::move(def.triangles)) {
  // Triangles that point outside the vertex list are dropped rather than read out of bounds.
  std::vector<int> valid;
  valid.reserve(triangles_.size());
  const int count = static_cast<int>(vertices_.size());
  for (size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    valid.insert(valid.end(), {a, b, c});
  }
  if (valid.size() != triangles_.size())
    Debug::LogError("MeshCollider: " + std::to_string(triangles_.size() / 3 - valid.size() / 3) +
                    " triangles with bad vertex indices were dropped");
  triangles_ = std::move(valid);
}

std::unique_ptr<btCollisionShape> MeshCollider::MakeShape(Vector3 scale) const {
  // A mesh without triangles still needs a shape to register with, so it gets one that touches
  // nothing.
  if (triangles_.empty()) return std::make_unique<btEmptyShape>();
  std::vector<btScalar> scaled;
  scaled.reserve(vertices_.size() * 3);
  for (const Vector3& v : vertices_) scaled.insert(scaled.end(), {v.x * scale.x, v.y * scale.y, v.z * scale.z});
  return std::make_unique<OwnedMeshShape>(std::move(scaled), triangles_);
}

void MeshCollider::AppendLocalTriangles(std::vector<Vector3>& out) const {
  for (int index : triangles_) out.push_back(vertices_[static_cast<size_t>(index)]);
}
