// The menu scene "UIScene": a showroom with the garage's five display cars on
// a turntable behind the menus, the menus themselves (main menu, garage, mode
// choice, level grid with the arenas), their popups, and the profile
// controller that reads the save file again on every load.
#pragma once

class Transform;

#include <string>

/// Builds "UIScene" into the scene being loaded.
void BuildMenuScene();

/// Opens a menu of the loaded menu scene as the player would reach it: "main",
/// "garage", "modes", "levels" (the grid of the session's mode when that is
/// level mode, else of soccer mode), or "settings" and "controls" (the
/// settings popup on its first page or on its key bindings).
void OpenMenuScreen(const std::string& screen);

/// The garage's turntable, `diameter` metres across, with its gold rim under
/// `parent`; returns the stand on its top that the cars are put on.
Transform& BuildTurntable(Transform& parent, float diameter);
