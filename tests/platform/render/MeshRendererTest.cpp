/*
 * Checks the world-space box a MeshRenderer reports for its object's pose and scale, and how it
 * finds its mesh through a MeshFilter on the same object. The list of enabled renderers is shared
 * by the whole runtime, so the fixture's fresh start matters to the count.
 */
#include "platform/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include "RenderTestScene.h"
#include "RuntimeFixture.h"

namespace {
class MeshRendererTest : public RuntimeFixture {};

TEST_F(MeshRendererTest, WorldBoundsFollowPoseAndScale) {
  struct Case {
    const char* what;
    Vector3 position, euler, scale;
    // The box stays aligned with the world axes, so turning a shape can enlarge it: a unit cube at
    // 45 degrees spans cos 45° + sin 45° = 1.414 in x and z.
    Vector3 centre, size;
  } cases[] = {
      {"unit cube at a place", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 2, 3}, {1, 1, 1}},
      {"scaled", {0, 0, 0}, {0, 0, 0}, {2, 1, 4}, {0, 0, 0}, {2, 1, 4}},
      {"turned a quarter about up: width and depth swap", {0, 0, 0}, {0, 90, 0}, {2, 1, 4}, {0, 0, 0}, {4, 1, 2}},
      {"turned 45 degrees: the box around the turned cube", {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0},
       {1.41421f, 1, 1.41421f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& o = AddShape(PrimitiveType::Cube, c.position, Unlit(Color::white()), c.scale);
    o.transform().SetEulerAngles(c.euler);
    // Read with no frame in between, so the bounds have to reflect the rotation just set.
    Bounds b = o.GetComponent<MeshRenderer>()->bounds();
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(b.center[i], c.centre[i], 1e-4f);
      EXPECT_NEAR(b.size()[i], c.size[i], 1e-4f);
    }
  }
}

TEST_F(MeshRendererTest, WithoutAMeshFilterThereIsNothingToDraw) {
  GameObject& o = GameObject::Create("Bare");
  MeshRenderer& r = o.AddComponent<MeshRenderer>();
  EXPECT_EQ(r.mesh(), nullptr);
  o.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Sphere));
  EXPECT_EQ(r.mesh(), Mesh::Primitive(PrimitiveType::Sphere).get()) << "a filter added later is found";
  // Looking up the mesh is separate from being listed: the renderer is listed while enabled and
  // leaves the list at once when disabled.
  EXPECT_EQ(MeshRenderer::enabledRenderers().size(), 1u);
  r.SetEnabled(false);
  EXPECT_TRUE(MeshRenderer::enabledRenderers().empty());
}
}  // namespace
