// Scene-wide look: the sky and the ambient light. Scene builders and effects
// set them; they are not reset by scene loads, so each scene sets its own.
#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"

struct RenderSettings {
  static constexpr Color kDefaultAmbientLight{0.38f, 0.4f, 0.45f, 1};
  static constexpr float kDefaultShadowDistance = 70.0f;

  /// Drawn behind everything by cameras that clear to the sky; none: the
  /// camera's background colour.
  static inline std::shared_ptr<Material> skybox;
  /// Light that reaches every surface from all sides.
  static inline Color ambientLight = kDefaultAmbientLight;
  /// Distance fog of the scene's camera, in the sky's horizon colour (the
  /// camera's background colour where it has no sky): a surface d metres
  /// away keeps exp(-(d * fogDensity)^2) of its own colour. 0: no fog.
  static inline float fogDensity = 0.0f;
  /// How far ahead of the scene's camera the sun's shadows reach, metres.
  static inline float shadowDistance = kDefaultShadowDistance;

  /// Every setting as a fresh process has it.
  static void Reset() {
    skybox.reset();
    ambientLight = kDefaultAmbientLight;
    fogDensity = 0.0f;
    shadowDistance = kDefaultShadowDistance;
  }
  // In the header, so that every program that sets these also resets them with the runtime.
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset(&Reset);
};
