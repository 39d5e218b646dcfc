// The object pool's templates for missiles, their impact and the pickups:
// "Missile" (the player's homing missile), "AIMissile" (the AI's straight
// shot), "Explosion" (the impact blast), "HealthPack" and "MissilePack".
// Each call registers the template afresh; the pool names its copies after them.
#pragma once

class Prefab;

const Prefab& MissilePrefab();
const Prefab& AIMissilePrefab();
const Prefab& ExplosionPrefab();
const Prefab& HealthPackPrefab();
const Prefab& MissilePackPrefab();

/// Registers all five, for the pool to find by name.
void RegisterMissilesAndPickups();
