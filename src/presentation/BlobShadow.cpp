#include "presentation/BlobShadow.h"

#include <cmath>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSystem.h"

namespace {
// Just above the surface: clear of it at the far end of the view, too little to see.
constexpr float kLift = 0.04f;

// One look per outline, shared by every patch, so that they go out in one
// draw each: black, solid in the middle, fading out towards the edge. A
// boxy outline is a rounded rectangle (|x|^4 + |y|^4 = 1), a car's footprint.
std::shared_ptr<Material> PatchMaterial(BlobShadow::Outline outline) {
  static std::weak_ptr<Material> shared[2];
  std::weak_ptr<Material>& slot = shared[outline == BlobShadow::Outline::Boxy ? 1 : 0];
  if (auto m = slot.lock()) return m;
  constexpr int kSize = 64;
  auto texture = std::make_shared<Texture>(kSize, kSize);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const float dx = std::fabs((x + 0.5f) / (kSize / 2) - 1.0f), dy = std::fabs((y + 0.5f) / (kSize / 2) - 1.0f);
      const float r = outline == BlobShadow::Outline::Boxy ? std::sqrt(std::sqrt(dx * dx * dx * dx + dy * dy * dy * dy))
                                                           : std::sqrt(dx * dx + dy * dy);
      const float a = Mathf::Clamp01((1.0f - r) / 0.3f);
      texture->SetPixel(x, y, {1, 1, 1, 0.6f * a * a * (3 - 2 * a)});
    }
  texture->wrap = Texture::Wrap::Clamp;
  texture->Apply();
  auto m = std::make_shared<Material>();
  m->name = "BlobShadow";
  m->color = Color::black();
  m->mainTexture = texture;
  m->transparent = true;
  m->lit = false;
  slot = m;
  return m;
}
}  // namespace

void BlobShadow::Start() {
  GameObject& patch = GameObject::Create("BlobShadow", &transform());
  patch.AddComponent<MeshFilter>(Mesh::Primitive(PrimitiveType::Quad));
  patch.AddComponent<MeshRenderer>(PatchMaterial(outline)).castShadows = false;
  patch_ = patch;
}

void BlobShadow::LateUpdate() {
  GameObject* patch = patch_.get();
  if (!patch || !RenderSystem::drawing()) return;
  const Light* sun = Light::Sun();
  const Vector3 down = sun ? sun->transform().forward() : Vector3::down();
  const Vector3 from = transform().TransformPoint(centre);
  RaycastHit hit;
  // A sun at or above the horizon has nothing below it to light; then straight down.
  const Vector3 ray = down.y < -0.05f ? down : Vector3::down();
  const bool shown = !(sun && sun->shadows) &&
                     Physics::Raycast(from, ray, hit, reach / -ray.y, groundMask, QueryTriggers::Ignore);
  patch->SetActive(shown);

  if (!shown) return;
  // Heading: the object's nose laid flat on the surface.
  Vector3 ahead = transform().forward() - hit.normal * Vector3::Dot(transform().forward(), hit.normal);
  if (ahead.sqrMagnitude() < 1e-6f) ahead = Vector3::Cross(transform().right(), hit.normal);
  const float height = hit.distance * -ray.y;
  const float shrink = 1.0f - 0.5f * Mathf::Clamp01(height / reach);
  Transform& t = patch->transform();
  // The quad faces -Z: turned a quarter about X it faces up along the normal, its height along the heading.
  t.SetPositionAndRotation(hit.point + hit.normal * kLift,
                           Quaternion::LookRotation(ahead.normalized(), hit.normal) * Quaternion::Euler(90, 0, 0));
  const Vector3 parentScale = transform().lossyScale();
  t.SetLocalScale({size.x * shrink / parentScale.x, size.y * shrink / parentScale.y, 1.0f / parentScale.z});
}
