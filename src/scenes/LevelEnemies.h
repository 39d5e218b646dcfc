// A level's opponents, built from its level data: its waypoint loops, a
// spawn marker for each AI car (the cars themselves are created when the
// match starts), and its walking enemies. Also the scene's ramming damage,
// which the AI cars and the walking enemies take from the player's car.
#pragma once

class GameObject;
class Level;
struct LevelData;

/// Builds the level's enemies under its object. A marker naming a prefab
/// that does not exist is reported once and creates no car.
void BuildLevelEnemies(Level& level, const LevelData& data);

/// The scene's one PlayerDamage, with the player's base ramming damage.
GameObject& BuildPlayerDamage();
