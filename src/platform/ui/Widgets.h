// Builders for UI trees from plain data, for scene builders and prefabs:
// each creates an object under `parent` with its RectTransform and widget
// components set from the def, and returns the widget. A typical screen:
//
//   Canvas& hud = CreateCanvas("HUD");
//   Image& bar = CreateImage(hud.transform(), "HealthBar",
//       {.anchorMin = {0, 1}, .anchorMax = {0, 1}, .pivot = {0, 1}, .position = {20, -20}, .size = {300, 24}},
//       {.color = Color::green(), .sprite = SpriteSheet::Find("Bar"), .type = Image::Type::Filled});
#pragma once

#include <string>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class Transform;

struct RectDef {
  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 position;        // anchoredPosition
  Vector2 size{100, 100};  // sizeDelta

  /// Fills the parent, inset by `inset` on every side.
  static RectDef Stretch(float inset = 0) {
    return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-2 * inset, -2 * inset}};
  }
};

struct ImageDef {
  Color color = Color::white();
  const Sprite* sprite = nullptr;
  Image::Type type = Image::Type::Simple;
  Image::FillMethod fillMethod = Image::FillMethod::Horizontal;
  float fillAmount = 1;
  bool raycastTarget = true;
};

struct TextDef {
  std::string text;
  float fontSize = 24;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::MiddleCenter;  // built labels are centred; a bare Text starts top-left
  bool wrap = true;
};

struct ButtonDef {
  ImageDef image{.sprite = nullptr};  // nullptr sprite: the rounded panel
  TextDef label;                      // no label child when its text is empty
};

struct SliderDef {
  Color background{0.2f, 0.2f, 0.2f, 1};
  Color fill{0.3f, 0.7f, 1.0f, 1};
  Color handle = Color::white();
  float value = 0;
  bool withHandle = true;  // off for display-only bars (health bars): not usable, and presses pass through
};

struct ToggleDef {
  Color box = Color::white();
  Color check{0.1f, 0.6f, 0.2f, 1};
  bool isOn = true;
  TextDef label;  // placed to the right of the box when its text is not empty
};

/// A root object with a Canvas (and a RectTransform filling the screen).
Canvas& CreateCanvas(std::string name, int sortingOrder = 0);
/// An object with only a RectTransform: a group to lay children out in.
RectTransform& CreateRect(Transform& parent, std::string name, const RectDef& rect);
Image& CreateImage(Transform& parent, std::string name, const RectDef& rect, const ImageDef& image = {});
Text& CreateText(Transform& parent, std::string name, const RectDef& rect, const TextDef& text = {});
/// An image that is the button's target graphic, with an optional label child "Text".
Button& CreateButton(Transform& parent, std::string name, const RectDef& rect, const ButtonDef& button = {});
/// A background, a fill child "Fill" and an optional handle child "Handle".
Slider& CreateSlider(Transform& parent, std::string name, const RectDef& rect, const SliderDef& slider = {});
/// A box image, its check mark child "Checkmark" and an optional label child "Label".
Toggle& CreateToggle(Transform& parent, std::string name, const RectDef& rect, const ToggleDef& toggle = {});


