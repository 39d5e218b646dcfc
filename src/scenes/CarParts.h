// Parts the car builders share, for the player's cars and the AI's alike:
// the paint set, the explosion with its debris, a spinning wheel model and
// the head and tail lights.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"

class GameObject;
class Transform;

struct CarLooks {
  std::shared_ptr<Material> paint, glass, tyre, rim, debris;
};

CarLooks LooksOf(Color paint);
/// An ExplosionController on `root` with a hidden blast effect and hidden
/// debris pieces cut from a body of `bodySize`.
void BuildCarExplosion(GameObject& root, Vector3 bodySize, const CarLooks& looks);
/// A tyre turned to roll about the axle, with a rim bar so the spin shows,
/// under `car` at `place`; `left` puts the rim on the outer side.
GameObject& BuildWheelModel(const std::string& name, Transform& car, Vector3 place, float radius, float width,
                            bool left, const CarLooks& looks);
/// Two bright blocks at the front and two red at the back of a body of
/// `bodySize` whose centre is `bodyY` above the parent's origin.
void BuildCarLights(Transform& parent, Vector3 bodySize, float bodyY);
