// Coarse triangle surfaces of the primitive shapes, for navigation-mesh
// building and debugging. Points are appended three per triangle.
#pragma once

#include <vector>

#include "platform/core/Vector3.h"

/// A box of full extents `size` around `center`.
void AppendBoxTriangles(Vector3 center, Vector3 size, std::vector<Vector3>& out);
/// A capsule around `center` along axis 0 (X), 1 (Y) or 2 (Z): a straight part
/// of half length `halfStraight` and round ends of `radius`. A sphere has no straight part.
void AppendCapsuleTriangles(Vector3 center, float radius, float halfStraight, int axis, std::vector<Vector3>& out);
