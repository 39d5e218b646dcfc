// Connects the car simulation's hooks to the match: a car's damage event
// costs the player 100 health, and every car's speed goes to the HUD's
// PlayerSpeed after each game step.
#pragma once

/// Sets the car simulation's hooks; safe to call more than once.
void InstallCarHooks();
