// Parts the car builders share, for the player's cars and the AI's alike:
// the debris colours, the explosion with its debris, tyre smoke and a
// spinning wheel model (the body's look is CarBody's).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"

class Prefab;
class Transform;
class WheelCollider;

struct CarLooks {
  std::shared_ptr<Material> tyre, debris;
};

CarLooks LooksOf(Color paint);
/// An ExplosionController on `root` with a hidden blast effect and hidden
/// debris pieces cut from a body of `bodySize`.
void BuildCarExplosion(GameObject& root, Vector3 bodySize, const CarLooks& looks);
/// The tyre smoke a wheel throws, one emitter per copy.
const Prefab& WheelSmokePrefab();
/// A burst of tyre smoke from `wheels` and a screech fading out, each time
/// the car (`root`) comes onto the field: when it is created and when it
/// comes back after a respawn.
void BuildArrivalSmoke(GameObject& root, const std::vector<Handle<WheelCollider>>& wheels);
/// Sparks thrown where the car (the rigid body on `root`) hits something hard.
void BuildImpactSparks(GameObject& root);
/// The object that spins and steers with a wheel collider, under `car` at
/// `place`, wearing a tyre and a spoked rim (its child "Wheel"); `left` puts
/// the rim on the outer side.
GameObject& BuildWheelModel(const std::string& name, Transform& car, Vector3 place, float radius, float width,
                            bool left);
/// The parts of a wheel's look in water.
struct WaterWheelParts {
  GameObject& sensor;  // the trigger that feels "Water" volumes
  GameObject& wheel;   // the dry look
  GameObject& wet;     // the look in water
};
/// Gives a wheel model of BuildWheelModel its look in water (the child
/// "WaterWheel", hidden until then) and, under `car` at the wheel, the sensor
/// that feels "Water" volumes.
WaterWheelParts BuildWaterWheel(Transform& car, GameObject& model, float radius, float width, bool left);
/// BuildWaterWheel with the component that switches between the two looks on
/// the sensor: WaterWheel on the player's cars, AIWaterWheels on the AI's.
template <class Splash>
Splash& AddWaterWheel(Transform& car, GameObject& model, float radius, float width, bool left) {
  const WaterWheelParts parts = BuildWaterWheel(car, model, radius, width, left);
  Splash& splash = parts.sensor.AddComponent<Splash>();
  splash.WheelTransform = parts.wheel;
  splash.WaterWheelTransform = parts.wet;
  return splash;
}
