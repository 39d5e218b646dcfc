// The match HUD, built from plain data at the 1280 x 720 reference: pause and
// clock, health, missile count, scores and mission progress down the top-left
// corner (clear of the advert banner at the top centre and the minimap at the
// top right), the fire, jump and kick buttons above the driving pedals, hint labels under
// the banner, and in the middle the countdown pictures, the mission panel,
// the tutorial and the overlays. The widgets are handed to the HUD's state
// keeper, the match clock and the start countdown, which live on the HUD
// canvas's object. The results, revive and pause screens are empty named
// objects, filled in by their own builders.
#pragma once

#include <string>

class CarControls;
class Canvas;
class HudMenuManager;
class Level;
class ReadyToGO;
class Timer;
class Zelk_Demo;

struct MatchHudDef {
  /// The mission panel's heading ("SOCCER  LEVEL 3").
  std::string missionTitle;
  /// The level's mission text.
  std::string missionText;
};

struct MatchHud {
  Canvas& canvas;
  HudMenuManager& hud;
  Timer& timer;
  ReadyToGO& countdown;
};

/// The mission panel's texts for the level about to be played (the session's
/// mode and number); the level's own mission text wins where it has one.
MatchHudDef MissionOf(const Level* level);

/// Builds the HUD into the scene being loaded; its buttons act on `director`
/// (pause, kick) and the countdown holds `controls` back until the start.
MatchHud BuildMatchHud(const MatchHudDef& def, CarControls& controls, Zelk_Demo& director);
