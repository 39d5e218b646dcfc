#include "scenes/WalkingFigure.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

namespace {
// Arms reach forward in the walk: rotated up from hanging by this much.
constexpr float kArmsOut = -80.0f;
constexpr float kLegSwing = 28.0f;
constexpr float kArmSwing = 8.0f;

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
  AnimationCurve bob{.path = "Hips",
                     .keys = {{0.0f, {0, 0.95f, 0}},
                              {length / 4, {0, 1.0f, 0}},
                              {length / 2, {0, 0.95f, 0}},
                              {3 * length / 4, {0, 1.0f, 0}},
                              {length, {0, 0.95f, 0}}}};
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
  AnimationCurve left = arm, right = arm;
  left.path = "Hips/Body/LeftArm";
  right.path = "Hips/Body/RightArm";
  AnimationCurve lean{.path = "Hips/Body",
                      .property = AnimatedProperty::Rotation,
                      .keys = {{0.0f, {0, 0, 0}}, {0.3f, {-10, 0, 0}}, {0.5f, {20, 0, 0}}, {0.8f, {0, 0, 0}}}};
  return {.length = 0.8f, .loop = false, .curves = {left, right, lean}, .events = {{.time = 0.5f, .operation = "Attack"}}};
}

GameObject& Part(const char* name, Transform& parent, Vector3 localPosition) {
  GameObject& part = GameObject::Create(name, &parent);
  part.transform().SetLocalPosition(localPosition);
  return part;
}
}  // namespace

std::shared_ptr<const AnimatorController> WalkingFigureController() {
  static const auto controller = std::make_shared<const AnimatorController>(AnimatorController{
      .parameters = {{.name = "Attack", .type = AnimatorParameterType::Trigger}},
      .states = {{.name = "Walk", .clip = WalkClip()}, {.name = "Attack", .clip = AttackClip()}},
      .transitions = {{.from = "Walk", .to = "Attack", .conditions = {{.parameter = "Attack"}}, .duration = 0.1f},
                      {.from = "Attack", .to = "Walk", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.15f}}});
  return controller;
}

void BuildWalkingFigure(GameObject& root) {
  Transform& hips = Part("Hips", root.transform(), {0, 0.95f, 0}).transform();
  Part("LeftLeg", hips, {-0.13f, 0, 0});
  Part("RightLeg", hips, {0.13f, 0, 0});
  // The torso pivots at the waist, carrying the head and the arms when it leans.
  Transform& body = Part("Body", hips, {0, 0.05f, 0}).transform();
  Part("Head", body, {0, 0.85f, 0});
  Part("LeftArm", body, {-0.33f, 0.63f, 0});
  Part("RightArm", body, {0.33f, 0.63f, 0});
  root.AddComponent<Animator>(WalkingFigureController());
}
