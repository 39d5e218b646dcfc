// The level geometry the navigation mesh is built from.
#pragma once

#include <vector>

#include "platform/core/Vector3.h"

/// World-space triangles (three vertices each) of every static collider on an
/// active object: colliders without a rigid body or with a kinematic one, and
/// not triggers.
std::vector<Vector3> CollectStaticLevelGeometry();
