// The game's scenes and the services that outlive them.
#pragma once

/// Registers the builders of "UIScene" and "Stadium" (and the two extra track
/// scenes) with the scene manager.
void RegisterScenes();

/// Creates the objects that survive every scene load. Runs once per process,
/// before the first scene is built.
void CreateSurvivingServices();
