#include "scenes/GameLayers.h"

#include "platform/nav/Navigation.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "state/MConstants.h"

void SetUpGameLayers() {
  LayerMask::SetLayerName(Layers::GroundLayer, Layers::Ground);
  LayerMask::SetLayerName(Layers::CarLayer, Layers::Car);
  LayerMask::SetLayerName(Layers::PlayerCarLayer, Layers::PlayerCar);
  LayerMask::SetLayerName(Layers::BallLayer, Layers::Ball);
  LayerMask::SetLayerName(Layers::WheelLayer, Layers::Wheel);
  LayerMask::SetLayerName(Layers::MagnetZoneLayer, Layers::MagnetZone);
  LayerMask::SetLayerName(Layers::BallFenceLayer, Layers::BallFence);
  LayerMask::SetLayerName(Layers::ProximityLayer, Layers::Proximity);
  LayerMask::SetLayerName(Layers::PlayerProximityLayer, Layers::PlayerProximity);
  LayerMask::SetLayerName(Layers::BallSensorLayer, Layers::BallSensor);
  // Wheels stand on the ground and on other cars but not on the ball, which
  // the car's body pushes instead of climbing it.
  Physics::IgnoreLayerCollision(Layers::WheelLayer, Layers::BallLayer);
  Physics::IgnoreLayerCollision(Layers::WheelLayer, Layers::WheelLayer);
  // Missiles hit car bodies and the level, not the wheels under a car, the
  // ball they fly past, nor each other (the copies of a split start side by side).
  LayerMask::SetLayerName(Layers::MissileLayer, Layers::MissileLayerName);
  Physics::IgnoreLayerCollision(Layers::MissileLayer, Layers::WheelLayer);
  Physics::IgnoreLayerCollision(Layers::MissileLayer, Layers::BallLayer);
  Physics::IgnoreLayerCollision(Layers::MissileLayer, Layers::MissileLayer);
  // An AI car's proximity volume feels the player's car and its
  // "PlayerTrigger" only: were it to touch a brake zone, a checkpoint or the
  // edge of the world, its car would take that for its own body doing so, and
  // the other AI cars' bodies, which nothing reads there, would cost a contact
  // test each substep all match.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != Layers::PlayerCarLayer && layer != Layers::PlayerProximityLayer)
      Physics::IgnoreLayerCollision(Layers::ProximityLayer, layer);
  // Of what the "PlayerTrigger" volume touches, the AI cars' proximity volumes
  // read it, and it keeps meeting the level's own volumes (checkpoints,
  // pickups, brake zones, on the default layer); the ground, the ball, the
  // cars and the ball's zones read nothing from it.
  for (int layer = 1; layer < 32; ++layer)
    if (layer != Layers::ProximityLayer) Physics::IgnoreLayerCollision(Layers::PlayerProximityLayer, layer);
  // A magnet zone is there for the ball alone; sweeping it against the ground
  // and every car it passes would cost a contact test each substep for nothing.
  // The fence above the arena walls is there for the ball alone as well.
  // So is the stadium's sphere, which turns for the ball alone.
  for (int layer = 0; layer < 32; ++layer) {
    if (layer == Layers::BallLayer) continue;
    Physics::IgnoreLayerCollision(Layers::MagnetZoneLayer, layer);
    Physics::IgnoreLayerCollision(Layers::BallFenceLayer, layer);
    Physics::IgnoreLayerCollision(Layers::BallSensorLayer, layer);
  }
  // Water is felt by the wheels' splash sensors alone, and they feel nothing else.
  LayerMask::SetLayerName(Layers::WaterLayer, Layers::WaterName);
  LayerMask::SetLayerName(Layers::WheelSplashLayer, Layers::WheelSplash);
  LayerMask::SetLayerName(Layers::PropsLayer, Layers::Props);
  for (int layer = 0; layer < 32; ++layer) {
    if (layer != Layers::WheelSplashLayer) Physics::IgnoreLayerCollision(Layers::WaterLayer, layer);
    if (layer != Layers::WaterLayer) Physics::IgnoreLayerCollision(Layers::WheelSplashLayer, layer);
  }
  // Apart from the proximity volumes, the player's car meets what an AI car meets.
  for (int layer = 0; layer < 32; ++layer)
    if (layer != Layers::ProximityLayer && layer != Layers::PlayerCarLayer)
      Physics::IgnoreLayerCollision(Layers::PlayerCarLayer, layer,
                                    Physics::GetIgnoreLayerCollision(Layers::CarLayer, layer));
  // Cars and the ball move: a car frozen for a moment must not become a hole in the mesh.
  // The ball's fence is no ground to drive on either.
  Navigation::Get().SetDynamicLayers((1 << Layers::CarLayer) | (1 << Layers::PlayerCarLayer) | (1 << Layers::BallLayer) |
                                     (1 << Layers::WheelLayer) | (1 << Layers::BallFenceLayer) |
                                     (1 << Layers::MissileLayer) | (1 << Layers::WaterLayer));
}
