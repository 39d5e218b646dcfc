// An axis-aligned box given by its centre and half extents.
#pragma once

#include "platform/core/Vector3.h"

struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size along each axis

  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
};
