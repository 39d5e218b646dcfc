// The match's weather, chosen when the scene starts: one start in four is a
// rainy day (its sky, its rain effect and a grey ambient light), the others a
// clear day. The ambient light outlives scene loads, so the clear day puts
// back the scene's own ambient light: one rainy match must not darken every
// clear one after it.
#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"

class WeatherEffcetManager final : public Component {
 public:
  std::shared_ptr<Material> clearDaySkyBox, rainyDaySkyBox;
  Handle<GameObject> rainEffect, clearDayEffect;
  /// Forces a clear day.
  bool isRainMode = false;
  /// The scene's ambient light on a clear day.
  Color clearDayAmbientLight{0.38f, 0.4f, 0.45f, 1};

  static constexpr Color kRainyAmbientLight{0.3088235f, 0.2997405f, 0.2997405f, 1};

  void Start() override;
  /// The weather for a draw of 0..19: below 15 (or with isRainMode) clear, else rain.
  void ApplyWeather(int draw);
};
