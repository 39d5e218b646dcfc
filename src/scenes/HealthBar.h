// The floating health bar of an AI car or a walking enemy: a screen canvas
// of its own under the owner, holding a hidden panel with a display-only
// slider, and the script that fills it and keeps it over the owner.
#pragma once

#include "platform/core/Color.h"

class EnemyScreenSpaceUIScript;
class GameObject;

/// Builds the bar under `owner`, floating `height` metres over its origin.
EnemyScreenSpaceUIScript& BuildHealthBar(GameObject& owner, float height, Color fill);
