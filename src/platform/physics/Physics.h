// World-wide physics: gravity, the layer collision matrix and queries. Queries
// see colliders of objects deactivated or being destroyed as gone at once;
// a collider or body moved by a script is seen at its new place from the next
// physics step on. Results of the "All" queries are ordered by distance, ties
// by creation order, each collider once. Ray and sphere casts can skip the
// colliders of one rigid body (a car looking around past its own body) and
// triggers; the NonAlloc forms fill the caller's buffer instead of
// allocating, keeping the nearest hits when there are more than it holds.
#pragma once

#include <span>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"

class Collider;
class Rigidbody;

class Physics {
 public:
  static constexpr float kMaxQueryDistance = 100000.0f;
  /// Each game step runs as this many substeps.
  static constexpr int kSubsteps = 2;

  static Vector3 gravity();
  static void SetGravity(Vector3 g);

  /// Colliders on these two layers stop colliding (or, with false, collide again).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);

  /// The closest hit along a ray of `maxDistance` (clamped to kMaxQueryDistance).
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kMaxQueryDistance,
                      int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit,
                      const Rigidbody* ignoreBody = nullptr);
  static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = kMaxQueryDistance,
                      int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit,
                      const Rigidbody* ignoreBody = nullptr);
  /// Raycast for each of `rays` (as many as `hits`), with one filter for all;
  /// `hits[i].collider` is null where ray i hits nothing. The broadphase is
  /// walked once, round all of them: cheaper than a Raycast each for rays that
  /// start close together (a car's obstacle feelers).
  static void RaycastEach(std::span<const Ray> rays, std::span<RaycastHit> hits, int layerMask = LayerMask::kAll,
                          QueryTriggers triggers = QueryTriggers::Hit, const Rigidbody* ignoreBody = nullptr);
  static std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = kMaxQueryDistance,
                                            int layerMask = LayerMask::kAll, QueryTriggers triggers = QueryTriggers::Hit,
                                            const Rigidbody* ignoreBody = nullptr);
  /// RaycastAll into `results`; returns the number of hits written.
  static int RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results,
                             float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                             QueryTriggers triggers = QueryTriggers::Hit, const Rigidbody* ignoreBody = nullptr);
  /// Every collider a sphere meets when swept along the ray; one already
  /// overlapping at the start is reported at distance 0.
  static std::vector<RaycastHit> SphereCastAll(Vector3 origin, float radius, Vector3 direction,
                                               float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                                               QueryTriggers triggers = QueryTriggers::Hit,
                                               const Rigidbody* ignoreBody = nullptr);
  /// SphereCastAll into `results`; returns the number of hits written.
  static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance = kMaxQueryDistance, int layerMask = LayerMask::kAll,
                                QueryTriggers triggers = QueryTriggers::Hit, const Rigidbody* ignoreBody = nullptr);
  /// Colliders touching or inside a sphere, each once.
  static std::vector<Collider*> OverlapSphere(Vector3 position, float radius, int layerMask = LayerMask::kAll,
                                              QueryTriggers triggers = QueryTriggers::Hit);
};
