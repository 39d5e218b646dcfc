// The profile controller with the template of a new profile: the starting
// gold and cash and the garage's five cars and three environments. The menu
// scene holds one, and every start creates one before the first scene, so a
// match started from the command line has a profile too.
#pragma once

#include "platform/core/GameObject.h"

/// Builds the "PlayerDataController" object with its template child
/// "DefaultPlayerData". The controller wakes (and reads the save file) when
/// the surrounding scene build ends, or at once outside one.
GameObject& CreatePlayerDataController();
