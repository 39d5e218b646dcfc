/*
 * Checks a script that gives the camera on its own object a cull distance per layer: 120 m for
 * layer 14, 80 m for 16, 60 m for 21 and 0 for the rest. One test reads the table directly; the
 * other places a cube ahead of the camera, draws offscreen and counts the mesh instances.
 */
#include "presentation/LayerCullingScript.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "../platform/render/OffscreenRenderFixture.h"

namespace {
class LayerCullingScriptTest : public OffscreenRenderFixture<RuntimeFixture, 160, 90> {
 protected:
  /// A cube on `layer`, `distance` metres straight ahead of the camera.
  static void Cube(int layer, float distance) {
    GameObject& cube = GameObject::Create("Cube");
    cube.SetLayer(layer);
    cube.transform().SetPosition({0, 0, distance});
    cube.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Cube));
    cube.AddComponent<MeshRenderer>();
  }
};

TEST_F(LayerCullingScriptTest, TheStartSetsTheTableOnTheCameraOfItsOwnObjectOnly) {
  GameObject& view = GameObject::Create("Main Camera");
  Camera& camera = view.AddComponent<Camera>();
  view.AddComponent<LayerCullingScript>();
  Camera& other = GameObject::Create("Other").AddComponent<Camera>();
  GameObject::Create("NoCamera").AddComponent<LayerCullingScript>();  // nothing to set, nothing breaks
  Frames(1);
  for (int layer = 0; layer < 32; ++layer) {
    // Zero sets no limit for a layer, which is why the next test still sees a layer 0 cube at 400
    // m.
    const float expected = layer == 14 ? 120.0f : layer == 16 ? 80.0f : layer == 21 ? 60.0f : 0.0f;
    EXPECT_EQ(camera.layerCullDistances[layer], expected) << "layer " << layer;
    EXPECT_EQ(other.layerCullDistances[layer], 0.0f) << "layer " << layer;
  }
}

TEST_F(LayerCullingScriptTest, ALayerStopsBeingDrawnPastItsDistance) {
  struct Case {
    int layer;
    float distance;
    bool drawn;
  };
  // The limited layers are tried 5 m inside and 5 m beyond their distance, well clear of the
  // cube's own size.
  for (Case c : {Case{21, 55, true}, Case{21, 65, false}, Case{16, 75, true}, Case{16, 85, false},
                 Case{14, 115, true}, Case{14, 125, false}, Case{0, 400, true}}) {
    Runtime::Get().Reset();
    GameObject& view = GameObject::Create("Main Camera");
    view.tag = Camera::kMainCameraTag;
    // The far plane lies beyond the farthest cube, so a missing cube is down to its layer.
    view.AddComponent<Camera>().farClipPlane = 500.0f;
    view.AddComponent<LayerCullingScript>();
    Cube(c.layer, c.distance);
    Frames(1);
    render_->DrawFrame();
    EXPECT_EQ(render_->stats().meshInstances, c.drawn ? 1 : 0) << "layer " << c.layer << " at " << c.distance << " m";
  }
}
}  // namespace
