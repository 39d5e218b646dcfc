// The three visual themes of the match scene as palettes of materials and a
// sky each: WOOD (warm browns and greens under a bright sky), SCIFI (dark
// blue with glowing cyan and magenta trims under a night sky) and METAL
// (greys with orange and yellow hazard stripes under an overcast sky, where
// bad weather comes as snow).
#pragma once

#include <memory>

#include "platform/core/Vector2.h"
#include "platform/render/Material.h"
#include "state/MConstants.h"

struct ThemeLooks {
  /// Ground texture colours, for GroundMaterial.
  Color groundA, groundB;
  std::shared_ptr<Material> wall;       // arena walls and track barriers
  std::shared_ptr<Material> trim;       // strips along wall tops and kerbs
  std::shared_ptr<Material> accent;     // second trim, seats, lamp heads
  std::shared_ptr<Material> road;
  std::shared_ptr<Material> ramp;
  std::shared_ptr<Material> goalFrame;  // posts and crossbars
  std::shared_ptr<Material> net;        // see-through goal walls
  std::shared_ptr<Material> stand;      // spectator stands
  std::shared_ptr<Material> marking;    // pitch lines
  std::shared_ptr<Material> sky;
  /// Bad weather brings snow here rather than rain.
  bool snowy = false;
};

/// The theme's palette, made once and shared by every scene built after.
const ThemeLooks& LooksOf(EnvSetting theme);

/// A fresh ground material of the theme, its texture repeated `tiling` times.
std::shared_ptr<Material> GroundMaterial(EnvSetting theme, Vector2 tiling);
