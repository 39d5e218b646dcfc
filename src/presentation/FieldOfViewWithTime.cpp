/*
 * Narrows the camera's view a little at each physics step, restarting from the opening angle on
 * every enable.
 */
#include "presentation/FieldOfViewWithTime.h"

#include <algorithm>

#include "platform/core/Time.h"

namespace {
constexpr float kNarrowingPerSecond = 15.0f;
constexpr float kNarrowest = 40.0f;
}  // namespace

void FieldOfViewWithTime::OnEnable() {
  currentFieldOfView = StartFielOfView;
  if (camera) camera->fieldOfView = currentFieldOfView;
}

void FieldOfViewWithTime::FixedUpdate() {
  // From 60 degrees the narrowing takes (60 - 40) / 15, about 1.33 seconds.
  currentFieldOfView = std::max(currentFieldOfView - kNarrowingPerSecond * Time::fixedDeltaTime(), kNarrowest);
  if (camera) camera->fieldOfView = currentFieldOfView;
}
