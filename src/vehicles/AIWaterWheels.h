// A wheel that looks different in water: while it is inside a "Water"
// trigger its normal mesh hides and its water mesh shows.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class MeshRenderer;
class TavikSmartAICar;

class AIWaterWheels final : public Component {
 public:
  Handle<GameObject> WheelTransform;
  Handle<GameObject> WaterWheelTransform;
  float ParticleSize = 4.0f;
  /// The car this wheel belongs to, found at start.
  Handle<TavikSmartAICar> zelkV3;

  void Start() override;
  void OnTriggerStay(Collider& other) override;
  void OnTriggerExit(Collider& other) override;

 private:
  void ShowWater(bool inWater);

  // Every renderer of each model: the game's wheels are tyre, rim and spokes.
  std::vector<Handle<MeshRenderer>> wheelRenderers, waterWheelRenderers;
};
