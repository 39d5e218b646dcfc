// The game's scenes and the services that outlive them.
#pragma once

#include <string>

#include "match/MatchSeat.h"

/// Registers the builders of "UIScene" and "Stadium" (and the two extra track
/// scenes) with the scene manager.
void RegisterScenes();

/// Reads the level file beside the binary for every match scene built from
/// now on. On failure returns false and sets `error` to the file's message;
/// the game does not start then.
bool LoadMatchLevels(std::string& error);

/// Whether the match scenes built from now on get a built-in driver for the
/// player's car. The driver presses START on the mission panel as a player would.
void SetMatchAutopilot(bool on);

/// Whether the match scenes built from now on start as if START had been
/// pressed on the mission panel: nobody is there to press it.
void SetMatchStartsItself(bool on);
/// The seat the match scenes built from now on get.
MatchSeat SessionSeat();

/// Creates the objects that survive every scene load. Runs once per process,
/// before the first scene is built.
void CreateSurvivingServices();
