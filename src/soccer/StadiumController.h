// The soccer arena's aim points and its turn. Smart opponents push the ball
// along AiHitPoint's forward axis; the player's side aims at PlayerAiHitPoint.
// When the ball enters the stadium's trigger, the stadium turns to look at it
// and the player's team-mate starts chasing the player.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class TavikSmartAICar;

class StadiumController final : public Component {
 public:
  static inline Handle<StadiumController> instance;

  Handle<GameObject> AiHitPoint;
  Handle<GameObject> PlayerAiHitPoint;
  /// The player's AI team-mate; may be unset.
  Handle<TavikSmartAICar> playerAICar;
  /// Half the pitch inside the walls (x across, z along), metres, round the
  /// world's origin; unbounded until the arena sets them.
  float pitchHalfWidth = 1e6f;
  float pitchHalfLength = 1e6f;

  void Awake() override;
  void OnTriggerEnter(Collider& other) override;
};
