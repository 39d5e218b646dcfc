// A car breaking up: the intact body is hidden, the debris pieces fly off
// from the blast and the blast effect shows; ten seconds later the debris
// and the effect are cleared away, one piece every half second. A car that
// comes back after being destroyed explodes a fresh copy each time instead.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class ExplosionController final : public Component {
 public:
  /// Hidden at the moment of the explosion (the intact car).
  std::vector<Handle<GameObject>> partsToDeactive;
  /// Debris, each with a rigid body; kept hidden on the intact car and shown when thrown.
  std::vector<Handle<GameObject>> partsToExplode;
  /// Blast effect.
  Handle<GameObject> particle;

  void Explode();
  /// Explodes a detached copy of this explosion object, made at its pose, in
  /// place of this one, so that the car keeps an intact explosion for the
  /// next time. The copy hides this one's partsToDeactive (the car itself,
  /// outside the explosion object). Returns the copy's controller, or
  /// nullptr when this object was not made from a prefab.
  ExplosionController* ExplodeCopy();
  void DeactiveteObjects();

  const OperationTable& operations() const override;
};
