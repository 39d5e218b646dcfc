// Solids made by pushing a flat outline across the X axis: car bodies drawn
// as a side view, cabins, tyres and rims (a regular polygon), posts. Every
// edge is chamfered and every face flat-shaded, for the game's low-poly look.
#pragma once

#include <span>

#include "platform/core/Vector2.h"
#include "platform/render/Mesh.h"

/// A fresh mesh of the convex `outline` (points (z, y), in either turning
/// order) pushed across X from -width / 2 to +width / 2, its edges cut back
/// by `bevel` metres (at most 0.45 of the width, and less than the outline's
/// own thickness). Texture coordinates are in metres along each face.
Mesh CreateExtrusion(std::span<const Vector2> outline, float width, float bevel);

/// The outline of a regular polygon of `sides` corners (at least 3) round a
/// circle of `radius`, one corner straight up: a tyre or a rim when extruded.
std::vector<Vector2> RegularOutline(int sides, float radius);
