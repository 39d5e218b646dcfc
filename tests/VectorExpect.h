// Component-wise comparison of vectors within a tolerance, for tests.
#pragma once

#include <gtest/gtest.h>

#include <string_view>

#include "platform/core/Vector3.h"

inline void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f, std::string_view what = {}) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

/// The ball at a kick-off: on the level's spot, moved at most `spread` metres across the pitch (x).
inline void ExpectAtKickOff(Vector3 actual, Vector3 spot, float tolerance, float spread = 3.0f) {
  EXPECT_NEAR(actual.x, spot.x, spread + tolerance) << "across the pitch";
  EXPECT_NEAR(actual.y, spot.y, tolerance);
  EXPECT_NEAR(actual.z, spot.z, tolerance);
}
