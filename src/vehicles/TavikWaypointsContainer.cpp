/*
 * Offsets each waypoint's position in place when the component starts, passing over empty handles.
 */
#include "vehicles/TavikWaypointsContainer.h"

void TavikWaypointsContainer::Start() {
  for (const Handle<GameObject>& waypoint : waypoints)
    if (waypoint) waypoint->transform().SetPosition(waypoint->transform().position() + Vector3{-8.0f, 0.0f, 0.0f});
}
