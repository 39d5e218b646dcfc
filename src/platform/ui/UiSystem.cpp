#include "platform/ui/UiSystem.h"

#include <cmath>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace {
Canvas* CanvasOf(const Component& c) { return c.gameObject().GetComponentInParent<Canvas>(); }

Vector2 ToCanvas(const Component& c, Vector2 screen) {
  Canvas* canvas = CanvasOf(c);
  return canvas ? canvas->ScreenToCanvasPoint(screen) : screen;
}
}  // namespace

void UiSystem::LayoutAll() {
  for (Canvas* c : Canvas::enabledCanvases()) c->Layout(Screen::width(), Screen::height());
}

// A hit on a child graphic, such as a button's icon, counts for the control above it in the
// hierarchy. An unusable control on top still blocks: the search does not go on to what lies
// beneath.
Selectable* UiSystem::ControlAt(Vector2 screenPoint) {
  Graphic* g = Canvas::RaycastAll(screenPoint);
  if (!g) return nullptr;
  Selectable* s = g->gameObject().GetComponentInParent<Selectable>();
  return s && s->IsInteractable() ? s : nullptr;
}

// The old flag is cleared before the new one is set, so selecting the same control again leaves it
// selected.
void UiSystem::Select(Selectable* selectable) {
  if (Selectable* old = selected_.get()) old->selected_ = false;
  selected_ = selectable;
  if (selectable) selectable->selected_ = true;
}

void UiSystem::BeginFrame() {
  LayoutAll();
  ReleaseUnusable();

  const InputState& in = Input::state();
  Vector2 mouse = Input::mousePosition();
  // Stays set once the mouse has moved or been pressed; until then UpdateHover highlights nothing,
  // as on a touch-only device.
  if (!mouseSeen_ && (mouse != lastMouse_ || in.mouseButtons.down[0])) mouseSeen_ = true;
  // Press, drag, release in this order lets a click that starts and ends within one frame run in
  // full. The pointer is looked up after Press, which may move the records in memory.
  if (Input::GetMouseButtonDown(0)) Press(true, 0, mouse);
  if (Pointer* p = Find(true, 0); p && mouse != lastMouse_) Drag(*p, mouse);
  if (Input::GetMouseButtonUp(0)) Release(true, 0, mouse);
  lastMouse_ = mouse;

  for (const Touch& t : Input::touches()) {
    Pointer* p = Find(false, t.fingerId);
    switch (t.phase) {
      case TouchPhase::Began:
        // A finger that already has a record is not pressed again, which would count its hold
        // twice.
        if (!p) Press(false, t.fingerId, t.position);
        break;
      case TouchPhase::Moved:
        if (p) Drag(*p, t.position);
        break;
      case TouchPhase::Stationary: break;
      case TouchPhase::Ended:
        if (!p) Press(false, t.fingerId, t.position);  // a tap that went down and up within one frame
        Release(false, t.fingerId, t.position);
        break;
    }
  }

  UpdateHover();
  Navigate();
}

// The result points into pointers_ and is good only until Press or Release changes that list. The
// mouse has one record, so its fingerId is ignored.
UiSystem::Pointer* UiSystem::Find(bool mouse, long long fingerId) {
  for (Pointer& p : pointers_)
    if (p.mouse == mouse && (mouse || p.fingerId == fingerId)) return &p;
  return nullptr;
}

// A control that was hidden, disabled or destroyed while held lets go: the
// release still reaches it (without a click), so a fire or gas button can
// never stay down.
void UiSystem::ReleaseUnusable() {
  for (Pointer& p : pointers_) {
    if (!p.holding) continue;
    Selectable* s = p.target.get();
    if (s && s->IsInteractable() && !s->destroyRequested()) continue;
    // The record stays until the real release but no longer holds, so Release will not lower
    // heldBy_ a second time, and a control that becomes usable again needs a new press.
    p.holding = false;
    if (s) {
      --s->heldBy_;
      s->OnPointerUp(false);
    }
  }
}

void UiSystem::Press(bool mouse, long long fingerId, Vector2 point) {
  LayoutAll();  // earlier events this frame may have changed what is shown
  Selectable* s = ControlAt(point);
  // A pressed menu control takes the selection, so the keys go on from there.
  if (s && s->navigable) Select(s);
  pointers_.push_back({mouse, fingerId, Handle<Selectable>(s), s != nullptr});
  if (!s) return;
  ++s->heldBy_;
  s->OnPointerDown(ToCanvas(*s, point));
}

void UiSystem::Drag(Pointer& pointer, Vector2 point) {
  Selectable* s = pointer.target.get();
  if (pointer.holding && s) s->OnDrag(ToCanvas(*s, point));
}

void UiSystem::Release(bool mouse, long long fingerId, Vector2 point) {
  Pointer* p = Find(mouse, fingerId);
  if (!p) return;
  // Copied because erasing the record invalidates p.
  Pointer released = *p;
  pointers_.erase(pointers_.begin() + (p - pointers_.data()));
  Selectable* s = released.target.get();
  if (!released.holding || !s) return;
  LayoutAll();
  // False as well when something now covers the control at that point; the control then gets its
  // release without a click.
  bool inside = ControlAt(point) == s;
  --s->heldBy_;
  s->OnPointerUp(inside);
}

void UiSystem::UpdateHover() {
  Selectable* now = mouseSeen_ ? ControlAt(Input::mousePosition()) : nullptr;
  if (now == hovered_.get()) return;
  if (Selectable* old = hovered_.get()) old->hovered_ = false;
  hovered_ = now;
  if (now) now->hovered_ = true;
}

bool UiSystem::IsUncovered(const Selectable& s) {
  LayoutAll();
  for (const Canvas* canvas : Canvas::enabledCanvases())
    for (const Canvas::Control& c : canvas->controls())
      if (c.selectable == &s) return ControlAt(c.centre) == &s;
  return false;
}

void UiSystem::Navigate() {
  using D = Selectable::MoveDirection;
  KeepSelection();
  if (holdNavigation) return;
  // The left stick moves like the d-pad, one step each time it is pushed past half way.
  const Vector2 stick{Input::GetGamepadAxis(GamepadAxis::LeftX), Input::GetGamepadAxis(GamepadAxis::LeftY)};
  auto pushed = [&](float now, float before, float sign) { return now * sign > kStickStep && before * sign <= kStickStep; };
  const bool stickLeft = pushed(stick.x, lastStick_.x, -1), stickRight = pushed(stick.x, lastStick_.x, 1);
  const bool stickUp = pushed(stick.y, lastStick_.y, 1), stickDown = pushed(stick.y, lastStick_.y, -1);
  lastStick_ = stick;
  if (Input::GetKeyDown(KeyCode::LeftArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadLeft) || stickLeft)
    Move(D::Left);
  if (Input::GetKeyDown(KeyCode::RightArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadRight) || stickRight)
    Move(D::Right);
  if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadUp) || stickUp) Move(D::Up);
  if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetGamepadButtonDown(GamepadButton::DPadDown) || stickDown)
    Move(D::Down);
  if (Input::GetActionDown(InputAction::Submit)) {
    // Not when a popup has come up over it since it was selected.
    Selectable* s = selected_.get();
    if (s && s->IsInteractable() && IsUncovered(*s)) s->OnSubmit();
  }
}

bool UiSystem::IsReachable(const Canvas::Control& c) {
  return c.selectable->navigable && c.selectable->IsInteractable() && ControlAt(c.centre) == c.selectable;
}

// Every screen starts with a control selected: when the selected one went
// away (hidden, greyed) or there was none, the topmost screen's default
// control takes the selection, else its first reachable one. One covered by a
// popup is remembered, and selected again once the popup has gone.
void UiSystem::KeepSelection() {
  const Canvas::Control* first = nullptr;
  const Canvas::Control* preferred = nullptr;
  Selectable* current = selected_.get();
  bool currentCovered = false;
  for (auto it = Canvas::enabledCanvases().rbegin(); it != Canvas::enabledCanvases().rend(); ++it)
    for (const Canvas::Control& c : (*it)->controls()) {
      if (!c.selectable->navigable) continue;
      if (c.selectable == current) {
        if (IsReachable(c)) return;
        currentCovered = current->IsInteractable();
        continue;
      }
      if (preferred || !IsReachable(c)) continue;
      if (!first) first = &c;
      if (c.selectable->defaultFocus) preferred = &c;
    }
  if (currentCovered) {
    if (covered_.size() == kCoveredKept) covered_.erase(covered_.begin());
    covered_.push_back(Handle<Selectable>(current));
  }
  while (!covered_.empty()) {
    Handle<Selectable> back = covered_.back();
    if (!back) {
      covered_.pop_back();
      continue;
    }
    if (!back->IsInteractable() || !IsUncovered(*back)) break;
    covered_.pop_back();
    Select(back.get());
    return;
  }
  if (!preferred) preferred = first;
  Select(preferred ? preferred->selectable : nullptr);
}

// The next control in a direction: among the usable navigable controls whose centre is
// not covered by something else, the one nearest to the selected one's centre
// in that direction, sideways offsets counting double.
void UiSystem::Move(Selectable::MoveDirection direction) {
  LayoutAll();
  Selectable* current = selected_.get();
  if (current && (!current->IsInteractable() || !current->navigable)) current = nullptr;
  if (current && current->OnMove(direction)) return;

  const Canvas::Control* from = nullptr;
  std::vector<const Canvas::Control*> candidates;
  for (auto it = Canvas::enabledCanvases().rbegin(); it != Canvas::enabledCanvases().rend(); ++it)
    for (const Canvas::Control& c : (*it)->controls()) {
      if (c.selectable == current) from = &c;
      else if (IsReachable(c))
        candidates.push_back(&c);
    }
  if (!from) {
    if (!candidates.empty()) Select(candidates.front()->selectable);
    return;
  }
  Vector2 axis = direction == Selectable::MoveDirection::Left    ? Vector2{-1, 0}
                 : direction == Selectable::MoveDirection::Right ? Vector2{1, 0}
                 : direction == Selectable::MoveDirection::Up    ? Vector2{0, 1}
                                                                 : Vector2{0, -1};
  Vector2 origin = from->centre;
  Selectable* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Canvas::Control* c : candidates) {
    Vector2 d = c->centre - origin;
    float along = d.x * axis.x + d.y * axis.y;
    if (along <= 0) continue;
    float sideways = std::fabs(d.x * axis.y - d.y * axis.x);
    float score = along + 2 * sideways;
    if (score < bestScore) {
      bestScore = score;
      best = c->selectable;
    }
  }
  if (best) Select(best);
}
