// The walking enemy: the walking figure with a body that cars knock about, a
// trigger volume that notices the player's car running into it, the ray
// point of its ranged attack, a blood burst, a floating health bar, and the
// components that make it fight; and the effect its strikes leave on the car.
#pragma once

class Prefab;

/// The prefab "WalkingEnemy" (registered once per process); its feet stand at the copy's position.
const Prefab& WalkingEnemyPrefab();
/// The prefab "HitEffect": the flash where a walking enemy's strike lands,
/// taken from the object pool and back in it a second later.
const Prefab& HitEffectPrefab();
