/*
 * Turns positions, colours and names into widget definitions and passes them to the widget
 * factories, so that the menus' shared look is set in one place. Larger pieces are composed from
 * smaller ones: a popup is a shield holding a panel, a rim and a label, and a coin figure is an
 * icon beside a label. Each builder attaches its result under the given parent and returns a
 * reference for the caller to fill or wire up.
 */
#include "scenes/UiKit.h"

#include "platform/core/GameObject.h"
#include "platform/ui/SpriteSheet.h"

namespace ui {
namespace {
const Sprite* Sheet(const char* name) { return SpriteSheet::Find(name); }

// Brighter under the pointer and the selection, darker when pressed: the
// tint multiplies the colour, so the resting tint leaves room above it.
void StyleStates(Button& button) {
  // For `kBlue`, whose blue channel is 0.95, the button rests at about 0.80, rises to the full
  // 0.95 when highlighted and drops to about 0.55 when pressed. Disabling also lowers the opacity.
  button.colors.normalColor = {0.84f, 0.84f, 0.84f, 1};
  button.colors.highlightedColor = Color::white();
  button.colors.pressedColor = {0.58f, 0.58f, 0.58f, 1};
  button.colors.disabledColor = {0.45f, 0.45f, 0.45f, 0.6f};
}
}  // namespace

// With both anchors on one point, the size is absolute and does not follow the parent's;
// `position` runs from that point to the pivot.
RectDef At(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
  return {.anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .position = position, .size = size};
}
// The pivot equals the anchor, so a rectangle anchored to a corner or edge lies inside the parent.
// With anchor {1, 1} and position {-10, -10}, its top right corner sits 10 units in from the
// parent's.
RectDef At(Vector2 anchor, Vector2 position, Vector2 size) { return At(anchor, position, size, anchor); }
RectDef Centred(Vector2 position, Vector2 size) { return At({0.5f, 0.5f}, position, size); }

Image& Panel(Transform& parent, const std::string& name, const RectDef& rect, Color color) {
  return CreateImage(parent, name, rect, {.color = color, .sprite = Sheet("Panel"), .type = Image::Type::Sliced});
}

// The object is named after its sprite. It ignores the pointer, so an icon laid over a button does
// not take the button's clicks.
Image& Icon(Transform& parent, const char* sprite, const RectDef& rect, Color color) {
  return CreateImage(parent, sprite, rect, {.color = color, .sprite = Sheet(sprite), .raycastTarget = false});
}

Text& Label(Transform& parent, const std::string& name, const RectDef& rect, std::string text, float size, Color color,
            TextAnchor alignment) {
  return CreateText(parent, name, rect,
                    {.text = std::move(text), .fontSize = size, .color = color, .alignment = alignment});
}

Button& TextButton(Transform& parent, const std::string& label, const RectDef& rect, Color color, float fontSize) {
  Button& button = CreateButton(parent, label, rect, {.image = {.color = color}, .label = {.text = label, .fontSize = fontSize}});
  StyleStates(button);
  // This is an exact colour comparison: a slightly different green does not make the button the
  // starting focus.
  button.defaultFocus = color == kGo;
  return button;
}

Button& PlainButton(Transform& parent, const std::string& name, const RectDef& rect, Color color) {
  Button& button = CreateButton(parent, name, rect, {.image = {.color = color}});
  StyleStates(button);
  button.defaultFocus = color == kGo;
  return button;
}

Button& IconButton(Transform& parent, const std::string& name, const char* sprite, const RectDef& rect, Color color) {
  Button& button = CreateButton(parent, name, rect, {.image = {.color = color, .sprite = Sheet("Circle")}});
  StyleStates(button);
  // The inset comes from the width alone, so the rectangle is expected to be square: a button 100
  // wide gets an inset of 22.
  Icon(button.transform(), sprite, RectDef::Stretch(rect.size.x * 0.22f), kInk);
  return button;
}

GameObject& Shield(Transform& parent, const std::string& name) {
  GameObject& shield = CreateImage(parent, name, RectDef::Stretch(), {.color = kShade}).gameObject();
  shield.SetActive(false);
  return shield;
}

// The caller fills the returned card but shows and hides the whole popup through `root`, since the
// shield starts inactive and the card is its child.
Transform& Popup(Transform& parent, const std::string& name, const std::string& title, Vector2 size, GameObject** root) {
  GameObject& shield = Shield(parent, name);
  if (root) *root = &shield;
  Image& card = Panel(shield.transform(), "Card", Centred({}, size), {0.1f, 0.13f, 0.22f, 0.98f});
  CreateImage(card.transform(), "Rim", RectDef::Stretch(), {.color = {1, 1, 1, 0.12f}, .sprite = Sheet("PanelOutline"),
                                                            .type = Image::Type::Sliced, .raycastTarget = false});
  // The title hangs 22 below the card's top edge and is 56 high, so content should start at least
  // 78 down. Its width leaves 20 free on each side.
  Label(card.transform(), "Title", At({0.5f, 1}, {0, -22}, {size.x - 40, 56}, {0.5f, 1}), title, 40, kGold);
  return card.transform();
}

Text& CoinFigure(Transform& parent, const std::string& name, const RectDef& rect, Color color, float fontSize) {
  RectTransform& box = CreateRect(parent, name, rect);
  Icon(box.transform(), "Coin", At({0, 0.5f}, {0, 0}, {rect.size.y * 0.8f, rect.size.y * 0.8f}, {0, 0.5f}), color);
  // The label stretches with the box but gives up a square's width on the left for the coin. In a
  // 200 by 40 box the coin is 32 across, and the label starts at 40 and is 160 wide, ending at the
  // box's right edge.
  return Label(box.transform(), "Value", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .pivot = {0, 0.5f},
                                          .position = {rect.size.y, 0}, .size = {-rect.size.y, 0}},
               "0", fontSize, kInk, TextAnchor::MiddleLeft);
}
}  // namespace ui
