// Materials the scene builders share: plain colours, the day sky and the turf.
#pragma once

#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Material.h"

/// A plain lit material of one colour.
std::shared_ptr<Material> Colored(Color c);
/// Makes a blue day sky the scene's sky.
void UseDaySky();
/// Checkered grass, its texture repeated `tiling` times across the surface.
std::shared_ptr<Material> Turf(Vector2 tiling);
