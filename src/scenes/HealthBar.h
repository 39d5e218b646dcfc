// The floating health bar of an AI car or a walking enemy: a screen canvas
// of its own under the owner, holding a hidden panel with a display-only
// slider, and the script that fills it and keeps it over the owner.
#pragma once

#include "platform/core/Color.h"

class EnemyScreenSpaceUIScript;
class GameObject;

/// Builds the bar under `owner`, floating `height` metres over its origin.
EnemyScreenSpaceUIScript& BuildHealthBar(GameObject& owner, float height, Color fill);
/// Adds the side badge over the bar: `glyph` (a sprite's name) in `color` on
/// a dark disc, so the side reads by shape as well as by colour.
void AddSideMarker(EnemyScreenSpaceUIScript& bar, const char* glyph, Color color);
