/*
 * Puts a static front on the one PhysicsWorld: arguments go in as a QueryFilter, raw hits come
 * back, and what callers are promised about order and duplicates is made here. The world gathers
 * hits in the order its broadphase tree yields them, so the multi-hit casts pass through SortHits
 * before anything is returned. The NonAlloc forms share one static buffer and copy the nearest
 * hits out of it. Layer numbers are checked here because the world uses them unchecked as array
 * indices and shift counts.
 */
#include "platform/physics/Physics.h"

#include <algorithm>

#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace {
// NameToLayer returns -1 for an unknown name, so a mistyped layer ends up here: it is logged with
// the calling function's name and refused before it can be used as an index or a shift count.
bool ValidLayer(int layer, const char* what) {
  if (layer >= 0 && layer < 32) return true;
  Debug::LogError(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
  return false;
}

// Nearest first, and each collider once (a mesh is crossed at several
// triangles). Distance then creation order is a total order over colliders,
// so an in-place sort gives the same result as a stable one without its buffer.
void SortHits(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider->id() < b.collider->id();
  });
  // The kept hits are packed at the front while the scan runs on. Hits A at 2 m, B at 3 m and A at
  // 5 m become A at 2 m and B at 3 m; because the list is already sorted, the one kept per
  // collider is its nearest.
  size_t kept = 0;
  for (size_t i = 0; i < hits.size(); ++i) {
    const bool seen = std::any_of(hits.begin(), hits.begin() + static_cast<std::ptrdiff_t>(kept),
                                  [&](const RaycastHit& h) { return h.collider == hits[i].collider; });
    if (!seen) hits[kept++] = hits[i];
  }
  hits.resize(kept);
}

// The NonAlloc queries gather here; it keeps its capacity between calls.
std::vector<RaycastHit>& ScratchHits() {
  // Both NonAlloc casts use this list, so the reference is good only until the next of those
  // calls; the hits must be copied out first.
  static std::vector<RaycastHit> hits;
  hits.clear();
  return hits;
}

// Needs sorted input: with five hits and room for three, the three nearest are written and 3 is
// returned, with no sign that two were left out.
int CopyHits(const std::vector<RaycastHit>& hits, std::span<RaycastHit> results) {
  const size_t n = std::min(hits.size(), results.size());
  std::copy_n(hits.begin(), n, results.begin());
  return static_cast<int>(n);
}
}  // namespace

Vector3 Physics::gravity() { return PhysicsWorld::Get().gravity(); }
void Physics::SetGravity(Vector3 g) { PhysicsWorld::Get().SetGravity(g); }

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
  if (!ValidLayer(layer1, "IgnoreLayerCollision") || !ValidLayer(layer2, "IgnoreLayerCollision")) return;
  PhysicsWorld::Get().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
  // A bad layer reads as not ignored, after the error is logged.
  if (!ValidLayer(layer1, "GetIgnoreLayerCollision") || !ValidLayer(layer2, "GetIgnoreLayerCollision")) return false;
  return !PhysicsWorld::Get().LayersCollide(layer1, layer2);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggers triggers, const Rigidbody* ignoreBody) {
  return PhysicsWorld::Get().RaycastClosest(origin, direction, maxDistance, {layerMask, triggers, ignoreBody}, hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask, QueryTriggers triggers,
                      const Rigidbody* ignoreBody) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, triggers, ignoreBody);
}

void Physics::RaycastEach(std::span<const Ray> rays, std::span<RaycastHit> hits, int layerMask, QueryTriggers triggers,
                          const Rigidbody* ignoreBody) {
  PhysicsWorld::Get().RaycastEach(rays, {layerMask, triggers, ignoreBody}, hits);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                                            QueryTriggers triggers, const Rigidbody* ignoreBody) {
  std::vector<RaycastHit> hits;
  PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, {layerMask, triggers, ignoreBody}, hits);
  SortHits(hits);
  return hits;
}

int Physics::RaycastNonAlloc(Vector3 origin, Vector3 direction, std::span<RaycastHit> results, float maxDistance,
                             int layerMask, QueryTriggers triggers, const Rigidbody* ignoreBody) {
  std::vector<RaycastHit>& hits = ScratchHits();
  PhysicsWorld::Get().RaycastAll(origin, direction, maxDistance, {layerMask, triggers, ignoreBody}, hits);
  SortHits(hits);
  return CopyHits(hits, results);
}

std::vector<RaycastHit> Physics::SphereCastAll(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                               int layerMask, QueryTriggers triggers, const Rigidbody* ignoreBody) {
  std::vector<RaycastHit> hits;
  PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, {layerMask, triggers, ignoreBody}, hits);
  SortHits(hits);
  return hits;
}

int Physics::SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, std::span<RaycastHit> results,
                                float maxDistance, int layerMask, QueryTriggers triggers, const Rigidbody* ignoreBody) {
  std::vector<RaycastHit>& hits = ScratchHits();
  PhysicsWorld::Get().SphereCastAll(origin, radius, direction, maxDistance, {layerMask, triggers, ignoreBody}, hits);
  SortHits(hits);
  return CopyHits(hits, results);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask, QueryTriggers triggers) {
  std::vector<Collider*> found;
  PhysicsWorld::Get().OverlapSphere(position, radius, {layerMask, triggers, nullptr}, found);
  // The tree's order shifts as objects come and go; ids give callers an order that does not.
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->id() < b->id(); });
  return found;
}
