/*
 * Turns the game mode into an opening height and gives it to a new object that carries both a
 * camera and the minimap.
 */
#include "scenes/MatchMinimap.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Minimap.h"

float MinimapStartHeight(MConstants::GAME_MODES mode) {
  switch (mode) {
    case MConstants::GAME_MODES::LEVEL: return 100.0f;
    case MConstants::GAME_MODES::SOCCER_MODE: return 70.0f;
    // Leaves the switch for the shared 90 m below.
    case MConstants::GAME_MODES::FREE: break;
  }
  return 90.0f;
}

Minimap& CreateMatchMinimap() {
  GameObject& object = GameObject::Create("MiniMap");
  object.AddComponent<Camera>();
  Minimap& minimap = object.AddComponent<Minimap>();
  minimap.startHeight = MinimapStartHeight(MConstants::CurrentGameMode);
  return minimap;
}
