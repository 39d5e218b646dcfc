// The five drivable cars of the garage: each its own shell (CarBody) over a
// body and a cabin collider, four wheels that spin and steer, the tags and
// colliders the game looks for ("Player" on the root, a "PlayerCollider"
// body collider, a "PlayerTrigger" volume), a nitrous flame, and an
// explosion object that breaks the car into debris. A display car wears the
// same look with nothing that drives, for the menus.
#pragma once

#include <string>
#include <vector>

class GameObject;
class Prefab;
class Transform;

/// Registers the car prefabs (again after a runtime reset; the prefabs stay
/// the same objects) and returns them in garage order: entry k is vehicle
/// number k + 1.
std::vector<const Prefab*> PlayerCarPrefabs();

/// How many cars there are, and the name of car `number` (1-based; empty for none).
int PlayerCarCount();
const std::string& PlayerCarName(int number);

/// The looks of car `number` without its physics, driving or effects: the
/// garage's display car, at the parent's origin.
GameObject& BuildDisplayCar(int number, Transform& parent);
