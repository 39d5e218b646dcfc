/*
 * Small factories for materials, shapes and particle bursts, from which scene builders put their
 * scenery together. The object makers create a child, place it in the parent's space and return it
 * for further changes. Shape sizes a primitive by scaling its transform, while Solid builds the
 * mesh at full size and leaves the scale alone, so only a Solid can carry children measured in
 * metres.
 */
#include "scenes/SceneLooks.h"

#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/BevelledBox.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Texture.h"
#include "state/MConstants.h"

std::shared_ptr<Material> Colored(Color c) {
  auto m = std::make_shared<Material>();
  m->color = c;
  return m;
}

// Replaces the global skybox setting, so the last call wins.
void UseDaySky() {
  auto sky = std::make_shared<Material>();
  sky->name = "Sky";
  sky->color = {0.25f, 0.45f, 0.8f, 1};
  RenderSettings::skybox = sky;
}

std::shared_ptr<Material> Turf(Vector2 tiling) {
  auto turf = std::make_shared<Material>();
  turf->mainTexture = Texture::Checker(256, 8, {0.36f, 0.6f, 0.3f, 1}, {0.32f, 0.55f, 0.27f, 1});
  turf->mainTextureScale = tiling;
  return turf;
}

GameObject& Shape(const std::string& name, PrimitiveType shape, std::shared_ptr<Material> material, Vector3 position,
                  Vector3 scale, Transform& parent) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalScale(scale);
  o.AddComponent<MeshFilter>(Mesh::Primitive(shape));
  o.AddComponent<MeshRenderer>(std::move(material));
  return o;
}

GameObject& Solid(const std::string& name, Vector3 size, std::shared_ptr<Material> material, Vector3 position,
                  Vector3 euler, Transform& parent, bool collides) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(position);
  o.transform().SetLocalEulerAngles(euler);
  // The bevel is a fixed width cut into a mesh of the final size; scaling a unit box would stretch
  // it unevenly.
  o.AddComponent<MeshFilter>(BevelledBox(size, kSolidBevel));
  o.AddComponent<MeshRenderer>(std::move(material));
  if (collides) {
    o.SetLayer(Layers::GroundLayer);  // level geometry: what the AI's rays and every wheel see
    o.AddComponent<BoxCollider>(BoxColliderDef{.size = size});
  }
  return o;
}

GameObject& Ramp(Vector3 size, std::shared_ptr<Material> material, Vector3 position, Vector3 euler, Transform& parent) {
  GameObject& ramp = Solid("Ramp", size, material, position, euler, parent);
  // Deep enough to reach the ground from the raised end of any ramp a car can climb.
  constexpr float kBaseDepth = 4.0f;
  // The base is a child of the slab and tilts with it, its top face flush with the slab's
  // underside. For a slab 0.4 thick the centre is at -2.2, so the base runs from -0.2 down to
  // -4.2. The slab took a copy of the material pointer, so it can be moved from here.
  Solid("RampBase", {size.x, kBaseDepth, size.z}, std::move(material), {0, -(size.y + kBaseDepth) / 2, 0}, {},
        ramp.transform());
  return ramp;
}

// Overwrites the object's own tag and layer. Anything that needs another layer must be a separate
// child, as the sheet in Puddle is.
void MakeWaterVolume(GameObject& object, Vector3 center, Vector3 size) {
  object.tag = Tags::Water;
  object.SetLayer(Layers::WaterLayer);
  object.AddComponent<BoxCollider>(BoxColliderDef{.center = center, .size = size, .isTrigger = true});
}

GameObject& Puddle(Vector3 position, float radius, Transform& parent) {
  // Shared by all puddles, so a change to it shows on each of them.
  static const std::shared_ptr<Material> water = [] {
    auto m = std::make_shared<Material>();
    m->name = "Puddle";
    m->color = {0.22f, 0.32f, 0.45f, 0.75f};
    m->transparent = true;
    m->specular = 0.9f;  // the sky's glint on still water
    return m;
  }();
  GameObject& puddle = GameObject::Create("Puddle", &parent);
  puddle.transform().SetLocalPosition(position);
  // A few centimetres deep from the ground up: a wheel on the ground is in it.
  MakeWaterVolume(puddle, {0, 0.05f, 0}, {radius * 1.6f, 0.1f, radius * 1.6f});
  // The sheet is a disc 2 × radius across, while the trigger is a square of 1.6 × radius. For a
  // radius of 2 that is 4 m against 3.2 m, so a wheel just inside the rim along an axis is not yet
  // in the water.
  GameObject& sheet = Shape("Water", PrimitiveType::Cylinder, water, {0, 0.02f, 0}, {2 * radius, 0.005f, 2 * radius},
                            puddle.transform());
  sheet.SetLayer(Layers::PropsLayer);  // drawn near the camera only
  sheet.GetComponent<MeshRenderer>()->castShadows = false;
  return puddle;
}

ParticleEmitter& AddBurst(GameObject& object, const BurstLook& look) {
  ParticleEmitter& emitter = object.AddComponent<ParticleEmitter>();
  // Continuous emission is off, so the count set next is thrown only when a burst is asked for.
  emitter.emitting = false;
  emitter.burstCount = look.count;
  emitter.startLifetime = look.lifetime;
  emitter.startSpeed = look.speed;
  emitter.startSize = look.startSize;
  emitter.endSize = look.endSize;
  emitter.spreadAngle = look.spread;
  emitter.gravityModifier = look.gravity;
  emitter.startColor = look.startColor;
  emitter.endColor = look.endColor;
  emitter.additive = look.additive;
  return emitter;
}
