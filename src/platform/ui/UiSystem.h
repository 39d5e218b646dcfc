// Turns the frame's input into UI events, in the input phase of the frame
// (add it after the InputSystem, so it reads this frame's snapshot). The mouse
// and every finger are separate pointers: each press goes to the topmost
// control under it, so the gas and a steering button can be held together.
// Arrow keys, the d-pad and the left stick move a selection between the
// controls that are visible and not covered, Enter or the gamepad's A uses
// the selected one. Every screen starts with one selected (see
// Selectable::defaultFocus); a press on a menu control selects it too.
// Works the same headless: injected input events press the same controls.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector2.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Selectable.h"

class UiSystem : public Subsystem {
 public:
  void BeginFrame() override;

  /// Set while a screen waits for a key to bind: the keys and pad buttons
  /// then move and use nothing (the pointer still works).
  static inline bool holdNavigation = false;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { holdNavigation = false; });

  /// The control chosen for the keyboard and gamepad, or nullptr.
  Selectable* selected() const { return selected_.get(); }
  void Select(Selectable* selectable);
  /// The control a press at this screen point would reach, or nullptr (also
  /// when the topmost graphic there belongs to no control, or to one that
  /// cannot be used).
  static Selectable* ControlAt(Vector2 screenPoint);

 private:
  // A mouse button or finger that is down; `holding` while its control holds it.
  struct Pointer {
    bool mouse = false;
    long long fingerId = 0;
    Handle<Selectable> target;
    bool holding = false;
  };

  static void LayoutAll();
  /// The control is laid out and nothing else is on top at its centre.
  static bool IsUncovered(const Selectable& s);
  /// Navigable, usable and uncovered at its centre, in the last layout.
  static bool IsReachable(const Canvas::Control& c);
  void KeepSelection();
  void ReleaseUnusable();
  void Press(bool mouse, long long fingerId, Vector2 point);
  void Drag(Pointer& pointer, Vector2 point);
  void Release(bool mouse, long long fingerId, Vector2 point);
  Pointer* Find(bool mouse, long long fingerId);
  void UpdateHover();
  void Navigate();
  void Move(Selectable::MoveDirection direction);

  std::vector<Pointer> pointers_;
  Handle<Selectable> hovered_;
  Handle<Selectable> selected_;
  static constexpr float kStickStep = 0.5f;
  Vector2 lastStick_;
  // Selections covered by popups, the latest last; each comes back when it is uncovered.
  static constexpr size_t kCoveredKept = 8;
  std::vector<Handle<Selectable>> covered_;
  Vector2 lastMouse_;
  bool mouseSeen_ = false;
};
