// The floating health bar over an AI car (and over a walking enemy): a
// slider inside `healthPanel` showing HP / maxHP, kept on the screen above
// its owner wherever the camera looks, so it always faces the player, and
// hidden while its owner is behind the camera or off the screen. Whether
// the panel shows at all (after a hit) is its owner's choice. Where nothing
// is drawn, the bar is left as it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class Canvas;
class EnemyScript;
class RectTransform;
class Slider;
class TavikSmartAICar;

class EnemyScreenSpaceUIScript final : public Component {
 public:
  /// Draws after the cameras have moved for the frame.
  static constexpr int executionOrder = 120;

  /// The AI car on this object, found at start.
  Handle<TavikSmartAICar> enemyScript;
  /// The bar's panel: a RectTransform in a screen canvas of its own.
  Handle<GameObject> healthPanel;
  /// The slider inside healthPanel, found at start.
  Handle<Slider> healthSlider;
  /// The bar floats this far above its owner's origin, metres.
  float heightAboveOwner = 2.2f;
  /// A badge that tells the owner's side by its shape (an AI car's), kept
  /// just above the bar and shown whether or not the bar is; may be empty.
  Handle<RectTransform> sideMarker;
  static constexpr float kMarkerLift = 22;  // canvas units above the bar's place

  void Start() override;
  void LateUpdate() override;

 private:
  /// HP / maxHP of the owner, 0..1; nothing (−1) without an owner.
  float HealthFraction() const;

  Handle<EnemyScript> walkingEnemy;
  Handle<Canvas> canvas;
  Handle<RectTransform> panelRect;
};
