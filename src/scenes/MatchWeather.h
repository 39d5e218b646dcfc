// The match's weather: the weather manager with the theme's clear sky and a
// bad-weather one, and what falls on a bad day, riding above the camera: rain
// streaks drawn from a procedural texture, or drifting snowflakes where the
// theme is snowy.
#pragma once

#include "platform/core/Color.h"
#include "state/MConstants.h"

class Camera;
class Transform;

/// The ambient light of every theme on a clear day.
inline constexpr Color kClearDayAmbientLight{0.42f, 0.44f, 0.5f, 1};

/// Builds the weather under `parent` for a match of `theme` seen by `camera`.
void BuildMatchWeather(Transform& parent, Camera& camera, EnvSetting theme);
