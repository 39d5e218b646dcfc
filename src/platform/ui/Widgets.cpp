/*
 * Builds small UI object trees out of plain definition structs. Each public builder creates a
 * GameObject under the parent, gives it a RectTransform first, then adds graphics, the control
 * component and any child parts, and returns a reference to the widget component. The child parts
 * go through the same CreateImage and CreateText that callers use. Default looks come from named
 * sprites looked up in SpriteSheet.
 */
#include "platform/ui/Widgets.h"

#include "platform/core/GameObject.h"
#include "platform/ui/SpriteSheet.h"

namespace {
RectTransform& AddRect(GameObject& object, const RectDef& def) {
  auto& rt = object.AddComponent<RectTransform>();
  rt.anchorMin = def.anchorMin;
  rt.anchorMax = def.anchorMax;
  rt.pivot = def.pivot;
  rt.anchoredPosition = def.position;
  rt.sizeDelta = def.size;
  return rt;
}

Image& AddImage(GameObject& object, const ImageDef& def) {
  auto& image = object.AddComponent<Image>();
  image.color = def.color;
  image.sprite = def.sprite;
  image.type = def.type;
  image.fillMethod = def.fillMethod;
  image.fillAmount = def.fillAmount;
  image.raycastTarget = def.raycastTarget;
  return image;
}

Text& AddText(GameObject& object, const TextDef& def) {
  auto& text = object.AddComponent<Text>();
  text.text = def.text;
  text.fontSize = def.fontSize;
  text.color = def.color;
  text.alignment = def.alignment;
  text.wrap = def.wrap;
  return text;
}

// The sheet must hold a sprite named "Panel", since the lookup result is dereferenced here.
const Sprite& Panel() { return *SpriteSheet::Find("Panel"); }
}  // namespace

Canvas& CreateCanvas(std::string name, int sortingOrder) {
  GameObject& object = GameObject::Create(std::move(name));
  AddRect(object, RectDef::Stretch());
  auto& canvas = object.AddComponent<Canvas>();
  canvas.SetSortingOrder(sortingOrder);
  return canvas;
}

RectTransform& CreateRect(Transform& parent, std::string name, const RectDef& rect) {
  return AddRect(GameObject::Create(std::move(name), &parent), rect);
}

Image& CreateImage(Transform& parent, std::string name, const RectDef& rect, const ImageDef& image) {
  return AddImage(CreateRect(parent, std::move(name), rect).gameObject(), image);
}

Text& CreateText(Transform& parent, std::string name, const RectDef& rect, const TextDef& text) {
  return AddText(CreateRect(parent, std::move(name), rect).gameObject(), text);
}

Button& CreateButton(Transform& parent, std::string name, const RectDef& rect, const ButtonDef& def) {
  GameObject& object = CreateRect(parent, std::move(name), rect).gameObject();
  // Works on a copy so the default sprite can be filled in while the caller's def stays as it was.
  // Without a sprite the def's own type is replaced by Sliced too.
  ImageDef imageDef = def.image;
  if (!imageDef.sprite) {
    imageDef.sprite = &Panel();
    imageDef.type = Image::Type::Sliced;
  }
  Image& image = AddImage(object, imageDef);
  auto& button = object.AddComponent<Button>();
  button.targetGraphic = image;
  // The inset of 8 on each side makes the label 16 smaller than the button both ways: 184 x 44 in
  // a 200 x 60 button.
  if (!def.label.text.empty()) CreateText(object.transform(), "Text", RectDef::Stretch(8), def.label);
  return button;
}

Slider& CreateSlider(Transform& parent, std::string name, const RectDef& rect, const SliderDef& def) {
  GameObject& object = CreateRect(parent, std::move(name), rect).gameObject();
  // A display-only bar (a health bar floating over the field) must not swallow presses meant for the controls.
  AddImage(object, {.color = def.background, .sprite = SpriteSheet::Find("Bar"), .type = Image::Type::Sliced,
                    .raycastTarget = def.withHandle});
  auto& slider = object.AddComponent<Slider>();
  // The fill ignores raycasts, so a press over it falls to the background, which sits on the
  // slider's own object.
  Image& fill = CreateImage(object.transform(), "Fill", RectDef::Stretch(),
                            {.color = def.fill, .sprite = SpriteSheet::Find("Bar"), .type = Image::Type::Sliced,
                             .raycastTarget = false});
  slider.fillRect = fill.gameObject().GetComponent<RectTransform>();
  if (def.withHandle) {
    // Handle proportions follow the def's height, so a size.y of 20 gives a size of 28 x 8. The
    // rect should therefore carry a real height, not a stretch offset.
    float h = rect.size.y;
    Image& handle = CreateImage(object.transform(), "Handle", {.size = {h * 1.4f, h * 0.4f}},
                                {.color = def.handle, .sprite = SpriteSheet::Find("Circle")});
    slider.handleRect = handle.gameObject().GetComponent<RectTransform>();
    slider.targetGraphic = handle;
  } else {
    slider.interactable = false;
  }
  slider.SetValueWithoutNotify(def.value);
  return slider;
}

Toggle& CreateToggle(Transform& parent, std::string name, const RectDef& rect, const ToggleDef& def) {
  GameObject& object = CreateRect(parent, std::move(name), rect).gameObject();
  // The box is a square on the left of the toggle's rectangle.
  Image& box = CreateImage(object.transform(), "Background",
                           {.anchorMin = {0, 0.5f}, .anchorMax = {0, 0.5f}, .pivot = {0, 0.5f},
                            .size = {rect.size.y, rect.size.y}},
                           {.color = def.box, .sprite = &Panel(), .type = Image::Type::Sliced});
  // The inset is 15% of the box side: a 40 high toggle gets a 40 x 40 box and a 28 x 28 mark.
  Image& check = CreateImage(box.transform(), "Checkmark", RectDef::Stretch(rect.size.y * 0.15f),
                             {.color = def.check, .sprite = SpriteSheet::Find("Check"), .raycastTarget = false});
  auto& toggle = object.AddComponent<Toggle>();
  toggle.targetGraphic = box;
  toggle.graphic = check;
  // Set after `graphic` is assigned, so the mark can follow the state. A new Toggle starts on, so
  // only a def with isOn false changes anything.
  toggle.SetIsOnWithoutNotify(def.isOn);
  if (!def.label.text.empty()) {
    TextDef label = def.label;
    label.alignment = TextAnchor::MiddleLeft;
    // The label starts 1.3 box sides from the left and is narrower by the same amount, so it ends
    // at the toggle's right edge. In a 200 x 40 toggle it runs from 52 to 200.
    CreateText(object.transform(), "Label",
               {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f}, .position = {rect.size.y * 1.3f, 0},
                .size = {-rect.size.y * 1.3f, 0}},
               label);
  }
  return toggle;
}

