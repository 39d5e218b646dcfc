// A soft dark patch on the ground under a car or the ball, where the sun
// falls on the surface below it: the shadow of a scene whose sun draws no
// shadow map (software-rendered matches keep their frame time that way). The
// patch is a flat child object laid each frame on the ground the sun's ray
// from the object's centre meets, turned with the object's heading and
// shrinking as the object rises. While the sun does draw a shadow map, the
// patch hides, so nothing is shadowed twice. Where nothing is drawn, the patch
// is left where it is.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "state/MConstants.h"

class BlobShadow final : public Component {
 public:
  enum class Outline { Round, Boxy };
  /// Round for the ball, boxy for a car; read when the patch is made (Start).
  Outline outline = Outline::Boxy;
  /// Across and along the object's heading, in metres, on the ground.
  Vector2 size{2.0f, 4.0f};
  /// Where the sun's ray starts, in the object's own space: the middle of its body.
  Vector3 centre{0, 0, 0};
  /// Above this height the object throws no patch; on the way up to it the patch shrinks to half.
  float reach = 12.0f;
  /// What the patch lies on: the pitch (default layer) and the level's ground, walls and ramps.
  int groundMask = 1 | (1 << Layers::GroundLayer);

  void Start() override;
  void LateUpdate() override;

 private:
  Handle<GameObject> patch_;
};
