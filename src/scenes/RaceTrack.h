// What a level-mode level adds to its track from its level data: the
// checkpoint gates of a checkpoint race (the live one glowing, a start
// gantry that clears when driven through, a view of the finish), the finish
// line and arming trigger of a lap race, the AI cars' brake zones, and the
// pickups laid out when the level starts.
#pragma once

class Level;
struct LevelData;

void BuildRaceTrack(Level& level, const LevelData& data);
