// A box with chamfered edges and corners, the basic solid of the game's
// low-poly look: six faces, twelve edge strips and eight corner triangles,
// flat-shaded. Built at its real size (not scaled from a unit box) so that
// every box has the same bevel whatever its proportions.
#pragma once

#include <memory>

#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

/// A fresh mesh of a box of `size` (full extents, centred) whose edges are cut
/// back by `bevel` metres (at most 0.45 of its smallest side). Texture
/// coordinates are the face's own coordinates in metres, so a texture repeats
/// once per metre times the material's scale.
Mesh CreateBevelledBox(Vector3 size, float bevel);

/// The shared, read-only mesh for this size and bevel: boxes of one size batch together.
std::shared_ptr<const Mesh> BevelledBox(Vector3 size, float bevel);
