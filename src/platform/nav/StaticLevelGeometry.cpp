#include "platform/nav/StaticLevelGeometry.h"

std::vector<Vector3> CollectStaticLevelGeometry() { return {}; }
