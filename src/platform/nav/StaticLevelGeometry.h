// The level geometry the navigation mesh is built from.
#pragma once

#include <vector>

#include "platform/core/Vector3.h"

/// World-space triangles (three vertices each) of every static collider on an
/// active object: colliders without a rigid body or with a kinematic one, and
/// not triggers, leaving out those on the layers of `excludedLayers` (a
/// layer mask: things that move, such as cars frozen for a moment).
std::vector<Vector3> CollectStaticLevelGeometry(int excludedLayers = 0);
