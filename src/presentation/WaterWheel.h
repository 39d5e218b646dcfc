// A wheel that splashes through water: while a "Water" volume is in the
// wheel's trigger, the splash variant of the wheel shows instead of the
// normal one.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/MeshRenderer.h"

class Collider;

class WaterWheel final : public Component {
 public:
  /// The two models, held by their objects (a transform is reached through its object).
  Handle<GameObject> WheelTransform, WaterWheelTransform;

  /// Every renderer of a model, so that a wheel of several parts hides whole.
  static std::vector<Handle<MeshRenderer>> RenderersOf(const Handle<GameObject>& model);
  static void Show(const std::vector<Handle<MeshRenderer>>& renderers, bool shown);

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ShowWater(bool water);

  std::vector<Handle<MeshRenderer>> WheelMeshRendrer, WaterWheelMeshRendrer;
};
