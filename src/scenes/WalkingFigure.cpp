/*
 * Builds a figure as a tree of empty pivots with primitive meshes hung from them, and the two
 * state machines whose clips move those pivots. Curves find a pivot by its path from the root, so
 * the names in BuildWalkingFigure and the paths in the clips have to change together. Both
 * controllers use the same walk and swipe; the menu's differs in the swipe's event and in what
 * starts it. Controllers and materials are made on first use and then shared between figures.
 */
#include "scenes/WalkingFigure.h"

#include <string>
#include <utility>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "presentation/BlobShadow.h"
#include "scenes/SceneLooks.h"

namespace {
// Arms reach forward in the walk: rotated up from hanging by this much.
constexpr float kArmsOut = -80.0f;
// Swings are degrees to either side of the base angle: legs go from -28 to 28, arms from -88 to
// -72.
constexpr float kLegSwing = 28.0f;
constexpr float kArmSwing = 8.0f;
// The menu's figure throws up its arms and roars once every this many strides.
constexpr float kMenuWalksPerRoar = 6.0f;

// One full swing about the x axis in five keys a quarter of the length apart. For the left leg
// over 1.1 s that is 0 at the start, 28 at 0.275, 0 at 0.55, -28 at 0.825 and 0 at 1.1. The last
// key equals the first, so the loop has no jump, and a negative amplitude gives the same swing
// half a cycle later.
AnimationCurve Swing(const char* path, float base, float amplitude, float length) {
  float q = length / 4.0f;
  return {.path = path,
          .property = AnimatedProperty::Rotation,
          .keys = {{0, {base, 0, 0}},
                   {q, {base + amplitude, 0, 0}},
                   {2 * q, {base, 0, 0}},
                   {3 * q, {base - amplitude, 0, 0}},
                   {4 * q, {base, 0, 0}}}};
}

AnimationClip WalkClip() {
  const float length = 1.1f;
  // The hips rise by 0.05 twice per cycle, once for each step. The low value of 0.95 is the height
  // at which BuildWalkingFigure places them, so the two must agree or the feet leave the ground.
  AnimationCurve bob{.path = "Hips",
                     .keys = {{0.0f, {0, 0.95f, 0}},
                              {length / 4, {0, 1.0f, 0}},
                              {length / 2, {0, 0.95f, 0}},
                              {3 * length / 4, {0, 1.0f, 0}},
                              {length, {0, 0.95f, 0}}}};
  // The opposite signs set the legs against each other, and each arm against the leg on its own
  // side.
  return {.length = length,
          .loop = true,
          .curves = {bob, Swing("Hips/LeftLeg", 0, kLegSwing, length), Swing("Hips/RightLeg", 0, -kLegSwing, length),
                     Swing("Hips/Body/LeftArm", kArmsOut, -kArmSwing, length),
                     Swing("Hips/Body/RightArm", kArmsOut, kArmSwing, length)}};
}

AnimationClip AttackClip() {
  // Wind up over the head, strike down at 0.5 s, settle back into the walk's reach.
  AnimationCurve arm{.property = AnimatedProperty::Rotation,
                     .keys = {{0.0f, {kArmsOut, 0, 0}},
                              {0.3f, {-160, 0, 0}},
                              {0.5f, {-40, 0, 0}},
                              {0.8f, {kArmsOut, 0, 0}}}};
  // Both arms play the same keys and differ just in path, so they strike together.
  AnimationCurve left = arm, right = arm;
  left.path = "Hips/Body/LeftArm";
  right.path = "Hips/Body/RightArm";
  AnimationCurve lean{.path = "Hips/Body",
                      .property = AnimatedProperty::Rotation,
                      .keys = {{0.0f, {0, 0, 0}}, {0.3f, {-10, 0, 0}}, {0.5f, {20, 0, 0}}, {0.8f, {0, 0, 0}}}};
  // The event's time is that of the strike keys, where the arms reach -40 and the body leans 20
  // forward; moving the strike means moving all three. The clip starts and ends in the walk's arm
  // pose, which keeps the blends in and out small.
  return {.length = 0.8f, .loop = false, .curves = {left, right, lean}, .events = {{.time = 0.5f, .operation = "Attack"}}};
}

// A pivot has no mesh and keeps its scale; sizes go to the Shape below it, so they don't stretch
// the limbs attached further down.
GameObject& Part(const char* name, Transform& parent, Vector3 localPosition) {
  GameObject& part = GameObject::Create(name, &parent);
  part.transform().SetLocalPosition(localPosition);
  return part;
}

std::shared_ptr<Material> SharedMaterial(const char* name, Color color) {
  auto material = std::make_shared<Material>();
  material->name = name;
  material->color = color;
  return material;
}

// Shared by every figure, so a crowd of them draws in a few batches.
struct Looks {
  std::shared_ptr<Material> skin = SharedMaterial("FigureSkin", {0.52f, 0.62f, 0.47f, 1});
  // Recolouring this material would recolour every figure that wears it. To dress one figure
  // differently, give its torso another material, as the enemy's BodyMaterials allow.
  std::shared_ptr<Material> shirt = SharedMaterial("FigureShirt", {0.36f, 0.3f, 0.46f, 1});
  std::shared_ptr<Material> trousers = SharedMaterial("FigureTrousers", {0.24f, 0.24f, 0.29f, 1});
  std::shared_ptr<Material> eyes = SharedMaterial("FigureEyes", {1.0f, 0.15f, 0.1f, 1});
};

}  // namespace

std::shared_ptr<const AnimatorController> WalkingFigureController() {
  // The walk is left when the trigger is set. The way back needs no parameter: an exit time of 1.0
  // means one complete play of the swipe, 0.8 s. "Attack" names the trigger, the state and the
  // clip's event, which are three separate things.
  static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
      .parameters = {{.name = "Attack", .type = AnimatorParameterType::Trigger}},
      .states = {{.name = "Walk", .clip = WalkClip()}, {.name = "Attack", .clip = AttackClip()}},
      .transitions = {{.from = "Walk", .to = "Attack", .conditions = {{.parameter = "Attack"}}, .duration = 0.1f},
                      {.from = "Attack", .to = "Walk", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.15f}}});
  return controller;
}

std::shared_ptr<const AnimatorController> MenuFigureController() {
  static const auto controller = [] {
    // A clip of its own, so replacing the event list leaves the fighting figure's swipe as it is
    // and keeps "Attack" from being called on the menu's figure.
    AnimationClip roar = AttackClip();
    roar.events = {{.time = 0.5f, .operation = "PlayRoarSound"}};
    // With no parameters, time alone drives this machine. The exit time counts plays of the walk
    // clip, so 6 plays of 1.1 s give about 6.6 s of walking before each roar.
    return std::make_shared<const AnimatorController>(AnimatorController{
        .states = {{.name = "Walk", .clip = WalkClip()}, {.name = "Roar", .clip = std::move(roar)}},
        .transitions = {{.from = "Walk", .to = "Roar", .hasExitTime = true, .exitTime = kMenuWalksPerRoar, .duration = 0.1f},
                        {.from = "Roar", .to = "Walk", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.15f}}});
  }();
  return controller;
}

void BuildWalkingFigure(GameObject& root, std::shared_ptr<const AnimatorController> controller) {
  static const Looks looks;
  Transform& hips = Part("Hips", root.transform(), {0, 0.95f, 0}).transform();
  Shape("Pelvis", PrimitiveType::Cube, looks.trousers, {0, 0, 0}, {0.42f, 0.22f, 0.25f}, hips);
  for (const auto& [name, x] : {std::pair{"LeftLeg", -0.12f}, std::pair{"RightLeg", 0.12f}}) {
    Transform& leg = Part(name, hips, {x, 0, 0}).transform();
    // Centred half its length below the pivot, the block hangs from the hip and turns about its
    // top end. Its length of 0.95 equals the hips' height, which puts the soles at the root's
    // origin.
    Shape("Mesh", PrimitiveType::Cube, looks.trousers, {0, -0.475f, 0}, {0.17f, 0.95f, 0.2f}, leg);
  }
  // The torso pivots at the waist, carrying the head and the arms when it leans.
  Transform& body = Part("Body", hips, {0, 0.05f, 0}).transform();
  // Spans 0.04 to 0.72 above the waist. The head's sphere starts at 0.69, so the two overlap
  // slightly and no gap shows at the neck.
  Shape("Torso", PrimitiveType::Cube, looks.shirt, {0, 0.38f, 0}, {0.5f, 0.68f, 0.28f}, body);
  Transform& head = Part("Head", body, {0, 0.85f, 0}).transform();
  Shape("Mesh", PrimitiveType::Sphere, looks.skin, {0, 0, 0}, {0.3f, 0.32f, 0.3f}, head);
  // Set forward along z to just inside the head's radius of 0.15, so that the eyes stick out of
  // the face.
  for (float x : {-0.06f, 0.06f})
    Shape("Eye", PrimitiveType::Sphere, looks.eyes, {x, 0.03f, 0.14f}, {0.05f, 0.05f, 0.05f}, head);
  for (const auto& [name, x] : {std::pair{"LeftArm", -0.32f}, std::pair{"RightArm", 0.32f}}) {
    Transform& arm = Part(name, body, {x, 0.63f, 0}).transform();
    // With the pivot at 0.32 and half a thickness of 0.065, the arm's inner face is at 0.255, just
    // clear of the torso's side at 0.25.
    Shape("Mesh", PrimitiveType::Cube, looks.skin, {0, -0.34f, 0}, {0.13f, 0.68f, 0.13f}, arm);
  }
  root.AddComponent<Animator>(std::move(controller));
  // A round patch under the hips where the scene's sun draws no shadow map.
  BlobShadow& shadow = root.AddComponent<BlobShadow>();
  shadow.outline = BlobShadow::Outline::Round;
  shadow.size = {0.8f, 0.8f};
  shadow.centre = {0, 0.95f, 0};
}
