// Per-layer draw distances for the camera on its object, set when the scene
// starts: small scenery layers stop being drawn well before the far plane.
#pragma once

#include <array>

#include "platform/core/Component.h"

class LayerCullingScript final : public Component {
 public:
  /// Metres per layer; 0 means the camera's far plane.
  static std::array<float, 32> Distances();

  void Start() override;
};
