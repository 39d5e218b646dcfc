// The match scene's content for now: a walled arena with ramps, the level
// objects the car director needs (every level of every mode starts the car
// at the same place), the ball, the HUD state, the chase camera, the
// on-screen controls and the player's car created by the director.
#pragma once

struct LevelSet;

/// Builds the arena into the scene being loaded. With `autopilot` a built-in
/// driver drives the player's car. With `levels`, each level gets the
/// enemies its data names.
void BuildDrivingArena(bool autopilot, const LevelSet* levels = nullptr);
