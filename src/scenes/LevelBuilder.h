// Turns one level of the level file into its scene object: the Level
// component with its values, the marker objects its poses name (spawn pose,
// kick-off, intro cameras, spawn points, reset poses) and the level's own
// static scenery (track pieces in its theme, the volumes that keep the ball
// in). The object is left inactive; the level set-up activates it.
#pragma once

#include <string>

#include "scenes/LevelData.h"

class Level;
class Transform;

Level& BuildLevel(const LevelData& data, const std::string& name, Transform& parent);
