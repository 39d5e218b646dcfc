// Base of the controls the player uses (Button, Slider, Toggle): whether it
// can be used, the look of its states as a tint over its target graphic, and
// the pointer, submit and move events the UI system sends it. A control is
// usable when `interactable` is set, it is enabled and active, and no canvas
// group above it forbids it.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Graphic.h"

class RectTransform;

class Selectable : public Component {
 public:
  enum class State { Normal, Highlighted, Pressed, Disabled };
  enum class MoveDirection { Left, Right, Up, Down };

  struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
  };

  bool interactable = true;
  /// Reached by the arrow keys and the d-pad. Turn it off for on-screen
  /// driving controls and HUD buttons: in a match those keys drive the car,
  /// and the gamepad's A (which uses the selection) jumps.
  bool navigable = true;
  /// The control a screen starts with selected: when the selection is gone
  /// (a screen or popup opened, the selected control was hidden or covered),
  /// the UI system selects the first usable default control, else the first
  /// usable navigable one.
  bool defaultFocus = false;
  Handle<Graphic> targetGraphic;  // tinted by the state; usually the control's own image
  ColorBlock colors;

  bool IsInteractable() const;
  State state() const;
  /// Held down by at least one finger or the mouse.
  bool isHeld() const { return heldBy_ > 0; }
  /// How many pointers hold it (two fingers can hold one button).
  int heldCount() const { return heldBy_; }
  /// Chosen for the keyboard and gamepad (Enter or A uses it).
  bool isSelected() const { return selected_; }

  void OnDisable() override;

 protected:
  friend class UiSystem;
  friend class Canvas;

  // Events from the UI system; points are in canvas units.
  virtual void OnPointerDown(Vector2 /*point*/) {}
  virtual void OnDrag(Vector2 /*point*/) {}
  /// `inside`: the pointer was released over this control.
  virtual void OnPointerUp(bool /*inside*/) {}
  virtual void OnSubmit() {}
  /// A direction key while selected; true when the control used it itself.
  virtual bool OnMove(MoveDirection /*direction*/) { return false; }
  /// Before each layout: brings dependent graphics up to date with the state.
  virtual void Refresh();

  RectTransform* rectTransform() const;

 private:
  int heldBy_ = 0;
  bool hovered_ = false;
  bool selected_ = false;
};
