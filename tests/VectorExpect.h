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
