#include "scenes/GameLayers.h"

#include "platform/nav/Navigation.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "state/MConstants.h"

void SetUpGameLayers() {
  LayerMask::SetLayerName(Layers::GroundLayer, Layers::Ground);
  LayerMask::SetLayerName(Layers::CarLayer, Layers::Car);
  LayerMask::SetLayerName(Layers::BallLayer, Layers::Ball);
  LayerMask::SetLayerName(Layers::WheelLayer, Layers::Wheel);
  LayerMask::SetLayerName(Layers::ProximityLayer, Layers::Proximity);
  // Wheels stand on the ground and on other cars but not on the ball, which
  // the car's body pushes instead of climbing it.
  Physics::IgnoreLayerCollision(Layers::WheelLayer, Layers::BallLayer);
  Physics::IgnoreLayerCollision(Layers::WheelLayer, Layers::WheelLayer);
  // An AI car's proximity volume feels cars only: were it to touch a brake
  // zone, a checkpoint or the edge of the world, its car would take that for
  // its own body doing so.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != Layers::CarLayer) Physics::IgnoreLayerCollision(Layers::ProximityLayer, layer);
  // Cars and the ball move: a car frozen for a moment must not become a hole in the mesh.
  Navigation::Get().SetDynamicLayers((1 << Layers::CarLayer) | (1 << Layers::BallLayer) | (1 << Layers::WheelLayer));
}
