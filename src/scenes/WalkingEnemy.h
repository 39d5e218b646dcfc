// The walking enemy: the walking figure with a body that cars knock about, a
// trigger volume that notices the player's car running into it, the ray
// point of its ranged attack, a blood burst, a floating health bar, and the
// components that make it fight.
#pragma once

class Prefab;

/// The prefab "WalkingEnemy" (registered once per process); its feet stand at the copy's position.
const Prefab& WalkingEnemyPrefab();
