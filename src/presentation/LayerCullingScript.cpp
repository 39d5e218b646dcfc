/*
 * Builds a table of distances by layer and hands it to the camera once, at Start.
 */
#include "presentation/LayerCullingScript.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

std::array<float, 32> LayerCullingScript::Distances() {
  // The braces zero the array, so layers not set below keep 0.
  std::array<float, 32> distances{};
  distances[14] = 120.0f;
  distances[16] = 80.0f;
  distances[21] = 60.0f;
  return distances;
}

void LayerCullingScript::Start() {
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->layerCullDistances = Distances();
}
