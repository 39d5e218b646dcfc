// The magnet variant of the ball. Every car carries a magnet zone (a trigger
// tagged "Magnet") in front of its bumper; when the ball touches one it is
// captured and pulled towards that zone every game step until it is kicked
// out of it, or until another car's zone takes it. The holder is told: the
// player's car shows its kick button, an AI car learns it carries the ball.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/GameObject.h"

class Rigidbody;

class MagnetBallController final : public Component {
 public:
  float magnetStrength = 5.0f;
  /// The pull's factor over distance; with the defaults the pull is 50 N at any distance.
  float distanceStretch = 10.0f;
  /// +1 pulls the ball towards the magnet, -1 would push it away.
  int magnetDirection = 1;
  /// The ball leaves its holder when it leaves the holder's zone (a kick); when
  /// false only another magnet can take it.
  bool looseMagnet = false;

  /// The ball itself (its transform is the ball's pose).
  Handle<GameObject> trans;
  Handle<Rigidbody> thisRd;
  /// The magnet zone holding the ball, while magnetInZone; its transform is the pull point.
  Handle<GameObject> magnetTrans;
  bool magnetInZone = false;

  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(Collider& other) override;
  void OnTriggerExit(Collider& other) override;
};
