// The menu scene "UIScene": a showroom with the garage's five display cars on
// a turntable behind the menus, the menus themselves (main menu, garage, mode
// choice, level grid with the arenas), their popups, and the profile
// controller that reads the save file again on every load.
#pragma once

#include <string>

/// Builds "UIScene" into the scene being loaded.
void BuildMenuScene();

/// Opens a menu of the loaded menu scene as the player would reach it: "main",
/// "garage", "modes", or "levels" (the grid of the session's mode when that is
/// level mode, else of soccer mode).
void OpenMenuScreen(const std::string& screen);
