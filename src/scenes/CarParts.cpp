#include "scenes/CarParts.h"

#include "combat/ExplosionController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleEmitter.h"
#include "scenes/SceneLooks.h"

namespace {
constexpr int kDebrisPieces = 6;
}  // namespace

CarLooks LooksOf(Color paint) {
  return {Colored(paint), Colored({0.12f, 0.16f, 0.22f, 1}), Colored({0.08f, 0.08f, 0.08f, 1}),
          Colored({0.8f, 0.8f, 0.82f, 1}), Colored({paint.r * 0.6f, paint.g * 0.6f, paint.b * 0.6f, 1})};
}

void BuildCarExplosion(GameObject& root, Vector3 bodySize, const CarLooks& looks) {
  ExplosionController& explosion = root.AddComponent<ExplosionController>();
  GameObject& blast = GameObject::Create("Blast", &root.transform());
  ParticleEmitter& fire = blast.AddComponent<ParticleEmitter>();
  fire.burstCount = 25;
  fire.rateOverTime = 6.0f;
  fire.startLifetime = 1.0f;
  fire.startSpeed = 5.0f;
  fire.startSize = 0.8f;
  fire.endSize = 2.2f;
  fire.spreadAngle = 70.0f;
  fire.startColor = {1.0f, 0.5f, 0.1f, 0.5f};
  fire.endColor = {0.3f, 0.1f, 0.05f, 0};
  fire.additive = true;
  blast.SetActive(false);
  explosion.particle = blast;

  const Vector3 half = bodySize * 0.5f;
  for (int i = 0; i < kDebrisPieces; ++i) {
    const float x = (i % 2 ? 1.0f : -1.0f) * half.x * 0.5f;
    const float z = (static_cast<float>(i / 2) - 1.0f) * half.z * 0.6f;
    GameObject& piece = Shape("Debris", PrimitiveType::Cube, i < 4 ? looks.debris : looks.tyre, {x, 0.2f, z},
                              {bodySize.x * 0.45f, 0.25f, bodySize.z * 0.28f}, root.transform());
    piece.AddComponent<BoxCollider>();
    piece.AddComponent<Rigidbody>(RigidbodyDef{.mass = 40.0f, .angularDrag = 0.5f});
    piece.SetActive(false);
    explosion.partsToExplode.push_back(piece);
  }
}

GameObject& BuildWheelModel(const std::string& name, Transform& car, Vector3 place, float radius, float width,
                            bool left, const CarLooks& looks) {
  GameObject& model = GameObject::Create(name, &car);
  model.transform().SetLocalPosition(place);
  const float d = 2.0f * radius;
  GameObject& tyre = Shape("Tyre", PrimitiveType::Cylinder, looks.tyre, {}, {d, width * 0.5f, d}, model.transform());
  tyre.transform().SetLocalEulerAngles({0, 0, 90});
  const float outside = (left ? -1.0f : 1.0f) * width * 0.52f;
  Shape("Rim", PrimitiveType::Cube, looks.rim, {outside, 0, 0}, {0.04f, d * 0.8f, d * 0.22f}, model.transform());
  return model;
}

void BuildCarLights(Transform& parent, Vector3 bodySize, float bodyY) {
  const auto headlight = Colored({1.0f, 0.97f, 0.8f, 1});
  const auto taillight = Colored({0.9f, 0.05f, 0.05f, 1});
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * bodySize.x * 0.32f;
    Shape("Headlight", PrimitiveType::Cube, headlight, {x, bodyY + 0.1f, bodySize.z * 0.5f}, {0.35f, 0.15f, 0.05f},
          parent);
    Shape("Taillight", PrimitiveType::Cube, taillight, {x, bodyY + 0.1f, -bodySize.z * 0.5f}, {0.35f, 0.15f, 0.05f},
          parent);
  }
}
