#include "scenes/CarBody.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "platform/core/GameObject.h"
#include "platform/render/Extrusion.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/BlobShadow.h"
#include "presentation/LightsController.h"

namespace {
// How each silhouette cuts the body's box and the cabin's, as fractions of
// their heights and lengths.
struct Silhouette {
  float noseDrop, noseRun;    // bonnet slope: height lost, length it runs over
  float tailDrop, tailRun;    // boot slope
  float screenRake, rearRake; // cabin: front and rear glass pulled in at the top
  bool spoiler, wing, roofBars, bullBar;
  bool stripes;  // racing stripes over the bonnet and roof
};

Silhouette SilhouetteOf(CarShape shape) {
  switch (shape) {
    case CarShape::Hatch: return {0.35f, 0.10f, 0.12f, 0.03f, 0.30f, 0.06f, false, false, false, false, false};
    case CarShape::Coupe: return {0.40f, 0.14f, 0.25f, 0.08f, 0.35f, 0.35f, true, false, false, false, true};
    case CarShape::Truck: return {0.15f, 0.04f, 0.05f, 0.02f, 0.15f, 0.03f, false, false, true, true, false};
    case CarShape::Sports: return {0.40f, 0.22f, 0.30f, 0.10f, 0.45f, 0.35f, false, true, false, false, false};
    case CarShape::Super: return {0.45f, 0.28f, 0.35f, 0.12f, 0.50f, 0.42f, false, true, false, false, true};
  }
  return {};
}

/// One material per look, shared by every car that wears it, so that cars batch.
std::shared_ptr<Material> Look(Color c, float specular = 0.0f, bool lit = true) {
  static std::map<std::tuple<float, float, float, float, bool>, std::shared_ptr<Material>> cache;
  auto& slot = cache[{c.r, c.g, c.b, specular, lit}];
  if (!slot) {
    slot = std::make_shared<Material>();
    slot->name = "CarLook";
    slot->color = c;
    slot->specular = specular;
    slot->lit = lit;
  }
  return slot;
}

/// The extruded mesh of this outline and width, made once per process.
std::shared_ptr<const Mesh> Extruded(const std::vector<Vector2>& outline, float width, float bevel) {
  static std::map<std::string, std::shared_ptr<const Mesh>> cache;
  std::string key;
  char number[32];
  for (Vector2 p : outline) {
    std::snprintf(number, sizeof number, "%.3f,%.3f;", p.x, p.y);
    key += number;
  }
  std::snprintf(number, sizeof number, "%.3f/%.3f", width, bevel);
  key += number;
  auto& slot = cache[key];
  if (!slot) slot = std::make_shared<const Mesh>(CreateExtrusion(outline, width, bevel));
  return slot;
}

/// An outline of a box of `length` (along the car) and `height`, centred.
std::vector<Vector2> Slab(float length, float height) {
  const float l = length * 0.5f, h = height * 0.5f;
  return {{l, h}, {-l, h}, {-l, -h}, {l, -h}};
}

GameObject& Piece(const char* name, std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material,
                  Vector3 position, Transform& parent) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(position);
  o.AddComponent<MeshFilter>(std::move(mesh));
  o.AddComponent<MeshRenderer>(std::move(material));
  return o;
}

const Color kTrim{0.1f, 0.1f, 0.11f, 1};
const Color kGlass{0.22f, 0.32f, 0.42f, 1};
const Color kHeadlight{1.0f, 0.96f, 0.78f, 1};
const Color kTaillight{0.45f, 0.04f, 0.04f, 1};
const Color kBrakeLight{1.0f, 0.12f, 0.08f, 1};
}  // namespace

GameObject& BuildCarBody(Transform& car, const CarBodyDef& def) {
  const Silhouette s = SilhouetteOf(def.shape);
  GameObject& shell = GameObject::Create("Shell", &car);
  Transform& parent = shell.transform();
  const auto paint = Look(def.paint, 0.45f);
  const auto trim = Look(kTrim, 0.1f);

  // The body seen from the side: a box with its bottom corners rounded off
  // and the bonnet and boot sloping down to the bumpers.
  const float L = def.bodySize.z * 0.5f, H = def.bodySize.y * 0.5f, W = def.bodySize.x;
  const float corner = std::min(0.12f, H * 0.4f);
  const float noseTop = H - s.noseDrop * def.bodySize.y, tailTop = H - s.tailDrop * def.bodySize.y;
  const std::vector<Vector2> body{{L, -H + corner},
                                  {L - corner, -H},
                                  {-L + corner, -H},
                                  {-L, -H + corner},
                                  {-L, tailTop},
                                  {-L + s.tailRun * def.bodySize.z, H},
                                  {L - s.noseRun * def.bodySize.z, H},
                                  {L, noseTop}};
  Piece("BodyShell", Extruded(body, W, 0.07f), paint, {0, def.bodyY, 0}, parent);

  // The cabin: glass all round under a painted roof.
  const float CL = def.cabinSize.z * 0.5f, CH = def.cabinSize.y * 0.5f;
  const float front = CL - s.screenRake * def.cabinSize.z, back = -CL + s.rearRake * def.cabinSize.z;
  const float cabinY = def.bodyY + (def.bodySize.y + def.cabinSize.y) * 0.5f;
  const std::vector<Vector2> cabin{{CL, -CH}, {-CL, -CH}, {back, CH}, {front, CH}};
  Piece("CabinGlass", Extruded(cabin, def.cabinSize.x * 0.96f, 0.05f), Look(kGlass, 0.9f),
        {0, cabinY, def.cabinOffset}, parent);
  const std::vector<Vector2> roof{{front + 0.04f, -0.03f}, {back - 0.04f, -0.03f}, {back + 0.03f, 0.05f},
                                  {front - 0.03f, 0.05f}};
  Piece("Roof", Extruded(roof, def.cabinSize.x, 0.02f), paint, {0, cabinY + CH, def.cabinOffset}, parent);

  // Bumpers along the bottom of the nose and the tail, a little wider than
  // the body; low noses get slim ones, so the lights above them still show.
  const float bumperHeight = std::clamp((std::min(noseTop, tailTop) + H) * 0.4f, 0.08f, 0.2f);
  const float bumperTop = -H + bumperHeight + 0.02f;
  for (float end : {1.0f, -1.0f})
    Piece("Bumper", Extruded(Slab(0.22f, bumperHeight), W * 1.03f, 0.04f), trim,
          {0, def.bodyY + bumperTop - bumperHeight * 0.5f, end * (L + 0.02f)}, parent);

  // Lights between the bumpers and the bonnet's and boot's edges.
  const float frontHeight = std::clamp((noseTop - bumperTop) * 0.7f, 0.05f, 0.12f);
  const float backHeight = std::clamp((tailTop - bumperTop) * 0.7f, 0.05f, 0.12f);
  const float lightsFront = def.bodyY + (bumperTop + noseTop) * 0.5f;
  const float lightsBack = def.bodyY + (bumperTop + tailTop) * 0.5f;
  std::vector<Handle<GameObject>> brakeLights;
  for (float side : {-1.0f, 1.0f}) {
    const float x = side * W * 0.32f;
    GameObject& head = Piece("Headlight", Extruded(Slab(0.06f, frontHeight), W * 0.22f, 0.02f),
                             Look(kHeadlight, 0, false), {x, lightsFront, L + 0.005f}, parent);
    head.GetComponent<MeshRenderer>()->castShadows = false;
    Piece("Taillight", Extruded(Slab(0.06f, backHeight), W * 0.2f, 0.02f), Look(kTaillight, 0.3f),
          {x, lightsBack, -L - 0.005f}, parent);
    GameObject& brake = Piece("BrakeLight", Extruded(Slab(0.06f, backHeight + 0.02f), W * 0.22f, 0.02f),
                              Look(kBrakeLight, 0, false), {x, lightsBack, -L - 0.02f}, parent);
    brake.GetComponent<MeshRenderer>()->castShadows = false;
    brake.SetActive(false);
    brakeLights.push_back(brake);
  }

  if (s.stripes) {  // two stripes from the nose over the roof, in white or, on dark paint, orange
    const bool dark = def.paint.r + def.paint.g + def.paint.b < 0.8f;
    const auto stripe = Look(dark ? Color{1.0f, 0.55f, 0.1f, 1} : Color{0.96f, 0.96f, 0.94f, 1}, 0.45f);
    const float bonnetFrom = L - s.noseRun * def.bodySize.z, bonnetTo = def.cabinOffset + CL;
    for (float side : {-1.0f, 1.0f}) {
      const float x = side * W * 0.09f;
      Piece("Stripe", Extruded(Slab(bonnetFrom - bonnetTo, 0.02f), W * 0.1f, 0.005f), stripe,
            {x, def.bodyY + H + 0.005f, (bonnetFrom + bonnetTo) * 0.5f}, parent);
      Piece("Stripe", Extruded(Slab(front - back, 0.02f), W * 0.1f, 0.005f), stripe,
            {x, cabinY + CH + 0.06f, def.cabinOffset + (front + back) * 0.5f}, parent);
    }
  }
  if (s.spoiler) {  // a lip on the boot's edge
    Piece("Spoiler", Extruded({{0.12f, 0}, {-0.12f, 0}, {-0.14f, 0.08f}}, W * 0.9f, 0.02f), paint,
          {0, def.bodyY + tailTop, -L + 0.12f}, parent);
  }
  if (s.wing) {  // a wing on two struts over the boot
    const float wingY = def.bodyY + tailTop + 0.28f;
    for (float side : {-1.0f, 1.0f})
      Piece("WingStrut", Extruded(Slab(0.12f, 0.3f), 0.05f, 0.01f), trim, {side * W * 0.3f, wingY - 0.14f, -L + 0.25f},
            parent);
    Piece("Wing", Extruded({{0.2f, 0.02f}, {-0.2f, 0.06f}, {-0.2f, -0.02f}, {0.18f, -0.03f}}, W * 0.95f, 0.02f), trim,
          {0, wingY, -L + 0.22f}, parent);
  }
  if (s.roofBars) {
    for (float along : {-0.3f, 0.3f})
      Piece("RoofBar", Extruded(Slab(0.06f, 0.06f), def.cabinSize.x * 1.02f, 0.01f), trim,
            {0, cabinY + CH + 0.1f, def.cabinOffset + along * def.cabinSize.z}, parent);
  }
  if (s.bullBar) {
    Piece("BullBar", Extruded(Slab(0.08f, def.bodySize.y * 0.5f), W * 0.7f, 0.02f), trim,
          {0, def.bodyY - H * 0.2f, L + 0.12f}, parent);
  }
  shell.AddComponent<LightsController>().Lights = std::move(brakeLights);
  BlobShadow& shadow = car.gameObject().AddComponent<BlobShadow>();
  // The whole car's middle, cabin included, so the patch falls as far off
  // the car's side as its shadow would; a little wider than the body, so
  // that it shows round the wheels.
  shadow.size = {def.bodySize.x * 1.4f, def.bodySize.z * 1.2f};
  shadow.centre = {0, def.bodyY + def.bodySize.y * 0.5f + def.cabinSize.y * 0.5f, 0};
  return shell;
}

void BuildWheelLook(Transform& model, float radius, float width, bool left) {
  const float outside = left ? -1.0f : 1.0f;
  Piece("Tyre", Extruded(RegularOutline(14, radius), width, std::min(0.06f, width * 0.25f)), Look({0.07f, 0.07f, 0.08f, 1}),
        {}, model);
  // The rim stands a little proud of the tyre's outer wall; its spokes show the spin.
  const auto metal = Look({0.78f, 0.79f, 0.82f, 1}, 0.6f);
  Piece("Rim", Extruded(RegularOutline(8, radius * 0.62f), 0.05f, 0.015f), metal, {outside * width * 0.5f, 0, 0}, model);
  for (float turn : {0.0f, 60.0f, 120.0f}) {
    GameObject& spoke = Piece("Spoke", Extruded(Slab(radius * 1.1f, 0.06f), 0.03f, 0.005f),
                              Look({0.35f, 0.35f, 0.38f, 1}, 0.3f), {outside * (width * 0.5f + 0.03f), 0, 0}, model);
    spoke.transform().SetLocalEulerAngles({turn, 0, 0});
  }
}

void BuildWaterWheelLook(Transform& model, float radius, float width, bool left) {
  BuildWheelLook(model, radius, width, left);
  static const std::shared_ptr<Material> spray = [] {
    auto m = std::make_shared<Material>();
    m->name = "WheelSpray";
    m->color = {0.85f, 0.93f, 1.0f, 0.4f};
    m->transparent = true;
    return m;
  }();
  // Round in section, so that it looks the same however far the wheel has turned.
  Piece("Spray", Extruded(RegularOutline(14, radius * 1.2f), width * 1.6f, std::min(0.08f, width * 0.3f)), spray, {},
        model);
}
