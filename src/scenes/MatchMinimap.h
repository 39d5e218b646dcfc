// The match's minimap, created with the match scene. How high it opens
// depends on the game mode: the level-mode missions spread over large tracks,
// the soccer pitch is compact.
#pragma once

#include "state/MConstants.h"

class Minimap;

/// Metres above the car at which a match of this mode opens the minimap
/// (before the height the player chose, if any, replaces it).
float MinimapStartHeight(MConstants::GAME_MODES mode);

/// Creates the object "MiniMap" (camera and minimap) for MConstants::CurrentGameMode.
/// The player's car director points it at the car.
Minimap& CreateMatchMinimap();
