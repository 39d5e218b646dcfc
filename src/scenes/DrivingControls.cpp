/*
 * Builds the canvas a player drives with: buttons tied to input actions, a steering wheel, and a
 * small glyph that leans with the turn button held. Each button is made by one local helper, which
 * looks up the key for its cap in the input bindings, so the caps follow the bindings. The
 * finished widgets are stored in CarControls, which is returned to the caller. The glyph is driven
 * by an animator whose states, bools and child names have to match the objects built here.
 */
#include "scenes/DrivingControls.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/CarControls.h"
#include "platform/vehicle/ControlButton.h"
#include "platform/vehicle/SteeringWheel.h"
#include "presentation/LeftRightAnimation.h"

namespace {
// How far the steering glyph turns while a turn button is held, degrees.
constexpr float kGlyphTurn = 35.0f;
// The whole of the glyph's movement happens in this time, since the poses themselves stand still.
constexpr float kGlyphBlendSeconds = 0.12f;

/// The glyph's three poses, one state each, and a blend into whichever one's
/// bool the steering animation sets.
std::shared_ptr<const AnimatorController> SteeringGlyphController() {
  // Built on the first call and shared from then on; it is const, so no user can change it for
  // another.
  static const auto controller = [] {
    struct Pose {
      const char* state;
      float turn;  // about the screen's axis, anticlockwise
    };
    // Each name serves both as a state and as the bool that leads to it, so renaming one here also
    // means renaming it where the bool is set. Positive is anticlockwise, hence the plus for left.
    const Pose poses[] = {{"ideal", 0}, {"leftturn", kGlyphTurn}, {"rightturn", -kGlyphTurn}};
    AnimatorController c;
    for (const Pose& pose : poses) {
      // Only the upright pose has a turn of 0, so "ideal" starts true and the other two false.
      c.parameters.push_back({.name = pose.state, .defaultBool = pose.turn == 0});
      // A single key at time 0 makes the clip a fixed pose. Its path "Glyph" must stay the name of
      // the child made in BuildSteeringGlyph.
      c.states.push_back({.name = pose.state,
                          .clip = {.length = 0.1f,
                                   .curves = {{.path = "Glyph",
                                               .property = AnimatedProperty::Rotation,
                                               .keys = {{0, {0, 0, pose.turn}}}}}}});
    }
    // Every ordered pair of different poses gets a transition, six in all, so a change from left
    // to right blends straight across 70 degrees without stopping upright. Comparing addresses
    // works because both loops walk the same array.
    for (const Pose& from : poses)
      for (const Pose& to : poses)
        if (&from != &to)
          c.transitions.push_back({.from = from.state, .to = to.state, .conditions = {{.parameter = to.state}},
                                   .duration = kGlyphBlendSeconds});
    return std::make_shared<const AnimatorController>(std::move(c));
  }();
  return controller;
}

/// Over the turn buttons: a small wheel that turns with the one held.
void BuildSteeringGlyph(Button& leftButton) {
  // An offset of 75 is half the 150 units between the two turn buttons, which puts the glyph
  // midway between them.
  GameObject& hint = CreateRect(leftButton.transform(), "SteeringHint",
                                {.position = {75, 110}, .size = {76, 76}}).gameObject();
  // The mark below is a child of this ring, so it turns with it and makes the turn of a round
  // shape visible. Neither takes raycasts, so touches reach the buttons.
  Image& glyph = CreateImage(hint.transform(), "Glyph", RectDef::Stretch(),
                             {.color = {1, 1, 1, 0.55f}, .sprite = SpriteSheet::Find("Ring"), .raycastTarget = false});
  CreateImage(glyph.transform(), "Mark", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -10}, .size = {22, 22}},
              {.color = {1, 1, 1, 0.75f}, .sprite = SpriteSheet::Find("ArrowUp"), .raycastTarget = false});
  // Both components sit on the hint, the parent of "Glyph", because the clip's path starts from
  // here.
  hint.AddComponent<Animator>(SteeringGlyphController());
  hint.AddComponent<LeftRightAnimation>();
}
}  // namespace

CarControls& BuildDrivingControls() {
  Canvas& canvas = CreateCanvas("DrivingControls");
  CarControls& controls = canvas.gameObject().AddComponent<CarControls>();
  Transform& parent = canvas.transform();
  // Makes one button and returns the handle of its control. `sign` is the direction along the
  // action: -1 and 1 are the two ends, as for steering left and right, and 0 means a button with
  // no key.
  auto button = [&](const char* name, const char* sprite, InputAction binding, float sign, Vector2 anchor,
                    Vector2 position, Vector2 size = {120, 120}) {
    // The cap names the first key bound to the button's direction.
    const ActionBinding& bound = BindingOf(binding);
    // Steering left, with -1, reads the negative keys; the other buttons read the positive ones.
    const std::vector<KeyCode>& keyList = sign < 0 ? bound.negativeKeys : bound.keys;
    // Left empty for a sign of 0 or an action without keys, and then no cap is made. The list is
    // tested before front(), which is undefined on an empty vector.
    const std::string keys = sign == 0 || keyList.empty() ? "" : std::string(KeyCapName(keyList.front()));
    Button& widget = CreateButton(parent, name, {.anchorMin = anchor, .anchorMax = anchor, .position = position, .size = size},
                                  {.image = {.color = {1, 1, 1, 0.45f}, .sprite = SpriteSheet::Find(sprite)}});
    if (!keys.empty()) {
      // The cap widens with its text: one letter gives 46 units, "Shift" gives 110.
      Image& cap = CreateImage(widget.transform(), "Key",
                               {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .pivot = {0.5f, 0}, .position = {0, -6},
                                .size = {30.0f + 16.0f * static_cast<float>(keys.size()), 40}},
                               {.color = {0.05f, 0.06f, 0.08f, 0.7f}, .sprite = SpriteSheet::Find("Panel"),
                                .type = Image::Type::Sliced, .raycastTarget = false});
      CreateText(cap.transform(), "Text", RectDef::Stretch(), {.text = keys, .fontSize = 28, .wrap = false});
    }
    widget.navigable = false;  // the arrow keys drive the car, not the selection
    ControlButton& control = widget.gameObject().AddComponent<ControlButton>(binding, sign);
    // BuildSteeringGlyph is later given the left button through this field.
    control.widget = widget;
    return Handle<ControlButton>(control);
  };
  const Vector2 bottomLeft{0, 0}, bottomRight{1, 0};
  controls.leftButton = button("Left", "ArrowLeft", InputAction::Steer, -1, bottomLeft, {100, 100});
  controls.rightButton = button("Right", "ArrowRight", InputAction::Steer, 1, bottomLeft, {250, 100});
  BuildSteeringGlyph(*controls.leftButton->widget);
  controls.brakeButton = button("Brake", "ArrowDown", InputAction::Brake, 1, bottomRight, {-250, 100});
  controls.gasButton = button("Gas", "ArrowUp", InputAction::Throttle, 1, bottomRight, {-100, 100});
  controls.NOSButton = button("Nitro", "Play", InputAction::Nitro, 1, bottomRight, {-100, 250}, {100, 100});
  controls.handbrakeButton =
      button("Handbrake", "Pause", InputAction::Handbrake, 1, bottomRight, {-250, 250}, {100, 100});
  // Gears are automatic: no key holds the gear button.
  controls.gearButton = button("Gear", "Gear", InputAction::Submit, 0, bottomRight, {-380, 100}, {90, 90});
  // Shares the bottom left corner with the turn buttons and overlaps them.
  Image& wheel = CreateImage(parent, "SteeringWheel",
                             {.anchorMin = bottomLeft, .anchorMax = bottomLeft, .position = {180, 160}, .size = {240, 240}},
                             {.color = {1, 1, 1, 0.35f}, .sprite = SpriteSheet::Find("Ring")});
  SteeringWheel& steering = wheel.gameObject().AddComponent<SteeringWheel>();
  steering.targetGraphic = wheel;
  // A mark at the top of the rim shows how far the wheel is turned.
  CreateImage(wheel.transform(), "Mark", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -20}, .size = {40, 40}},
              {.color = {1, 1, 1, 0.6f}, .sprite = SpriteSheet::Find("ArrowUp"), .raycastTarget = false});
  controls.steeringWheel = steering;
  // As the start countdown leaves them: the handbrake and gear buttons hidden.
  controls.disableControlles();
  // Comes after all the fields above are filled, since the two calls set the state of those
  // controls.
  controls.enableControlles();
  return controls;
}
