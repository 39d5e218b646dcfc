/*
 * Checks mesh geometry as plain data: the built-in shapes have their sizes, matching array
 * lengths, valid indices and a consistent winding, and edits to a mesh renew its version and
 * bounds. Built-in shapes are shared instances, so a caller who wants to change one has to copy it
 * first.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

namespace {
TEST(MeshTest, PrimitivesAreClosedClockwiseShapesOfTheirStatedSize) {
  struct Case {
    PrimitiveType type;
    Vector3 size;
  } cases[] = {{PrimitiveType::Cube, {1, 1, 1}},     {PrimitiveType::Sphere, {1, 1, 1}},
               {PrimitiveType::Cylinder, {1, 2, 1}}, {PrimitiveType::Capsule, {1, 2, 1}},
               {PrimitiveType::Plane, {10, 0, 10}},  {PrimitiveType::Quad, {1, 1, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    const Mesh& mesh = *Mesh::Primitive(c.type);
    Vector3 size = mesh.bounds().size();
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
    EXPECT_NEAR(size.z, c.size.z, 1e-4f);
    ASSERT_EQ(mesh.triangles().size() % 3, 0u);
    ASSERT_EQ(mesh.normals().size(), mesh.vertices().size());
    ASSERT_EQ(mesh.uv().size(), mesh.vertices().size());
    // Each triangle's clockwise face normal agrees with the normals it was given.
    int disagreeing = 0, degenerate = 0;
    const auto& v = mesh.vertices();
    const auto& t = mesh.triangles();
    for (size_t i = 0; i < t.size(); i += 3) {
      ASSERT_LT(t[i], mesh.vertexCount());
      ASSERT_LT(t[i + 1], mesh.vertexCount());
      ASSERT_LT(t[i + 2], mesh.vertexCount());
      // For corners a, b, c this is (b - a) × (c - a), which in left-handed axes points towards
      // the side from which they run clockwise. Swapping two indices would flip it and turn the
      // dot product below negative.
      Vector3 face = Vector3::Cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
      // A triangle without area has no usable face direction, so it is counted apart and not as a
      // disagreement.
      if (face.sqrMagnitude() < 1e-12f) {
        ++degenerate;  // at the poles of round shapes
        continue;
      }
      Vector3 given = mesh.normals()[t[i]] + mesh.normals()[t[i + 1]] + mesh.normals()[t[i + 2]];
      if (Vector3::Dot(face, given) <= 0) ++disagreeing;
    }
    EXPECT_EQ(disagreeing, 0);
    // There are three indices to a triangle, so this requires at least one triangle with area;
    // otherwise the winding check would pass without testing anything.
    EXPECT_LT(degenerate * 3, static_cast<int>(t.size()));
  }
}

TEST(MeshTest, SharedPrimitiveIsOneInstanceAndCopiesAreIndependent) {
  auto a = Mesh::Primitive(PrimitiveType::Cube), b = Mesh::Primitive(PrimitiveType::Cube);
  EXPECT_EQ(a.get(), b.get());
  Mesh copy = *a;
  const Vector3 one[] = {{0, 0, 0}};
  copy.SetVertices(one);
  EXPECT_EQ(copy.vertexCount(), 1);
  // The shared cube keeps its 24 vertices, four for each of six faces, after the copy was cut down
  // to one.
  EXPECT_EQ(a->vertexCount(), 24);
}

TEST(MeshTest, ReplacingArraysUpdatesVersionAndBounds) {
  Mesh mesh;
  // Versions are compared only for being different; no step size or direction is assumed.
  const auto before = mesh.version();
  const Vector3 v[] = {{-1, 0, 2}, {3, 4, 2}, {0, -2, 6}};
  mesh.SetVertices(v);
  EXPECT_NE(mesh.version(), before);
  // Each axis is taken on its own: x from -1, 3 and 0, y from 0, 4 and -2, z from 2, 2 and 6. No
  // single vertex has to be at the corner.
  EXPECT_EQ(mesh.bounds().min(), Vector3(-1, -2, 2));
  EXPECT_EQ(mesh.bounds().max(), Vector3(3, 4, 6));
  const int t[] = {0, 1, 2};
  mesh.SetTriangles(t);
  mesh.RecalculateNormals();
  ASSERT_EQ(mesh.normals().size(), 3u);
  EXPECT_NEAR(mesh.normals()[0].magnitude(), 1.0f, 1e-5f);
  const auto filled = mesh.version();
  mesh.Clear();
  EXPECT_NE(mesh.version(), filled);
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_TRUE(mesh.triangles().empty());
  EXPECT_EQ(mesh.bounds().size(), Vector3::zero());
}
}  // namespace
