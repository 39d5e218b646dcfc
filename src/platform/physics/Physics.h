// World-wide physics: gravity, the layer collision matrix and queries. Queries
// see colliders of objects deactivated or being destroyed as gone at once;
// a collider or body moved by a script is seen at its new place from the next
// physics step on. Results of the "All" queries are ordered by distance, ties
// by creation order, each collider once.
#pragma once

#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class Collider;

class Physics {
 public:
  static constexpr float kMaxQueryDistance = 100000.0f;
  /// Each game step runs as this many substeps.
  static constexpr int kSubsteps = 4;

  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  /// Colliders on these two layers stop colliding (or, with false, collide again).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  /// The closest hit along a ray of `maxDistance` (clamped to kMaxQueryDistance).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                      int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxQueryDistance,
                      int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxQueryDistance,
                                            int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit);
  /// Every collider a sphere meets when swept along the ray; one already
  /// overlapping at the start is reported at distance 0.
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                                               QueryTriggers triggers = QueryTriggers::Hit);
  /// Colliders touching or inside a sphere, each once.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = LayerMask::kAll,
                                              QueryTriggers triggers = QueryTriggers::Hit);
};
