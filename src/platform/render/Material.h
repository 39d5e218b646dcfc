// How a surface looks: a colour, an optional texture and whether it blends.
// Materials are shared: renderers that hold the same material draw alike and
// batch together, and a change to it shows on all of them. As the scene's sky
// (RenderSettings::skybox), a material is drawn as a vertical gradient from
// `groundColor` below the horizon through `horizonColor` to `color` overhead.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

class Material {
 public:
  std::string name;
  /// Tints the texture and the vertex colours; alpha is used when transparent.
  Color color = Color::white();
  std::shared_ptr<Texture> mainTexture;  // none: plain colour
  Vector2 mainTextureScale{1, 1};
  Vector2 mainTextureOffset{0, 0};
  /// Blended over what is behind it, drawn after all opaque surfaces.
  bool transparent = false;
  /// Lit by the scene's light and ambient colour; unlit shows the colour as it is.
  bool lit = true;
  /// Strength of the sun's highlight on lit surfaces (paint, glass); 0: matt.
  float specular = 0.0f;

  // Sky gradient; read only while the material is the scene's sky.
  Color horizonColor{0.85f, 0.9f, 0.95f, 1};
  Color groundColor{0.35f, 0.33f, 0.3f, 1};
};
