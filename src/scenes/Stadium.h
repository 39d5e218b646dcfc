// The match scene "Stadium": every level of every mode side by side, built
// from the level file. It holds the soccer arena in each of the three themes
// (walls, goals, stands), the walled field the missions are driven on, the
// free-drive scenery, the ball, the levels themselves with their markers and
// track pieces, and the match's shared objects: the levels manager, the HUD
// state, the chase camera, the on-screen controls, the minimap and the
// player-car director. The levels manager picks and dresses the level the
// session asks for when the scene wakes.
#pragma once

#include "match/MatchSeat.h"
#include "scenes/LevelData.h"

/// Builds the scene into the scene being loaded.
void BuildStadium(const LevelSet& levels, MatchSeat seat);
