// Looks the scene builders share: plain colours, the day sky, the turf,
// primitive shapes wearing them and bevelled solids.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

class GameObject;
class ParticleEmitter;
class Transform;

/// A plain lit material of one colour.
std::shared_ptr<Material> Colored(Color c);
/// Makes a blue day sky the scene's sky.
void UseDaySky();
/// Checkered grass, its texture repeated `tiling` times across the surface.
std::shared_ptr<Material> Turf(Vector2 tiling);
/// A new object under `parent` showing a primitive in `material`, at
/// `position` and `scale` in the parent's space.
GameObject& Shape(const std::string& name, PrimitiveType shape, std::shared_ptr<Material> material, Vector3 position,
                  Vector3 scale, Transform& parent);

/// How far the edges of the scenery's solids are cut back, metres.
inline constexpr float kSolidBevel = 0.12f;

/// A new object under `parent` showing a bevelled box of `size` in
/// `material`, at `position` and Euler angles `euler` in the parent's space;
/// with `collides` a static box collider of the same size.
GameObject& Solid(const std::string& name, Vector3 size, std::shared_ptr<Material> material, Vector3 position,
                  Vector3 euler, Transform& parent, bool collides = true);
/// A ramp: a tilted Solid slab with a solid base under it down into the
/// ground, so that no car can drive under its raised end and wedge there.
GameObject& Ramp(Vector3 size, std::shared_ptr<Material> material, Vector3 position, Vector3 euler, Transform& parent);

/// Makes `object` a "Water" volume: a trigger box of `size` round `center`
/// in its frame, which the player's wheels splash through.
void MakeWaterVolume(GameObject& object, Vector3 center, Vector3 size);
/// A puddle of `radius` on the ground under `parent` at `position`: a flat
/// sheet of still water over a thin "Water" volume.
GameObject& Puddle(Vector3 position, float radius, Transform& parent);

/// How a one-shot particle effect looks: `count` particles thrown at once,
/// within `spread` degrees, each living `lifetime` seconds.
struct BurstLook {
  int count;
  float lifetime, speed, startSize, endSize, spread;
  Color startColor, endColor;
  float gravity = 0.0f;
  bool additive = false;
};
/// Adds to `object` an emitter that stays idle until told to burst, looking as `look`.
ParticleEmitter& AddBurst(GameObject& object, const BurstLook& look);
