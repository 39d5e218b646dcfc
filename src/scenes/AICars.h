// The computer-driven cars, built from primitives: opponents in red with a
// pair of horns on the roof, the player's team-mates in cyan with a flag.
// Each carries the AI car component with its data (wheels, torque curves,
// gears, sounds, smoke, leaning chassis), an "AICarCollider" body, a
// proximity volume that tells it the player is near, and an explosion that
// breaks it into debris.
#pragma once

class Prefab;

enum class AICarKind { Opponent, TeamMate };

/// Registers both AI car prefabs (again after a runtime reset; the prefabs
/// stay the same objects) and returns one of them.
const Prefab& AICarPrefab(AICarKind kind);
