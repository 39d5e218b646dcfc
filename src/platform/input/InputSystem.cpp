/*
 * Turns SDL's keyboard, mouse, touch and controller events into the game's InputEvents and folds
 * them into the shared snapshot Input::state_, one frame at a time. BeginFrame first ages the
 * snapshot, then applies device, tape and injected events in that order, and last sends out the
 * rumble request. Live and injected events pass through Take, which copies them to a running
 * recording before Apply changes the snapshot. While a tape plays, device events other than Quit
 * are diverted to a listener. Open is needed only for devices; the tape pointers are borrowed.
 */
#include "platform/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"

namespace {
// The three range checks rely on both enums listing letters, 1 to 9 and F1 to F12 without gaps:
// SDL_SCANCODE_C is two past SDL_SCANCODE_A, so it becomes KeyCode::A + 2, which is C. Zero has
// its own case because SDL places it after 9 while KeyCode places it before 1. Keys without a
// counterpart give None, which PollDevices drops.
KeyCode FromScancode(SDL_Scancode s) {
  if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (s - SDL_SCANCODE_A));
  if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (s - SDL_SCANCODE_1));
  if (s >= SDL_SCANCODE_F1 && s <= SDL_SCANCODE_F12)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (s - SDL_SCANCODE_F1));
  switch (s) {
    case SDL_SCANCODE_0: return KeyCode::Alpha0;
    case SDL_SCANCODE_SPACE: return KeyCode::Space;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return KeyCode::Return;
    case SDL_SCANCODE_ESCAPE:
    case SDL_SCANCODE_AC_BACK: return KeyCode::Escape;  // the phone's back button arrives as AC Back
    case SDL_SCANCODE_BACKSPACE: return KeyCode::Backspace;
    case SDL_SCANCODE_TAB: return KeyCode::Tab;
    case SDL_SCANCODE_LEFT: return KeyCode::LeftArrow;
    case SDL_SCANCODE_RIGHT: return KeyCode::RightArrow;
    case SDL_SCANCODE_UP: return KeyCode::UpArrow;
    case SDL_SCANCODE_DOWN: return KeyCode::DownArrow;
    case SDL_SCANCODE_LSHIFT: return KeyCode::LeftShift;
    case SDL_SCANCODE_RSHIFT: return KeyCode::RightShift;
    case SDL_SCANCODE_LCTRL: return KeyCode::LeftControl;
    case SDL_SCANCODE_RCTRL: return KeyCode::RightControl;
    case SDL_SCANCODE_LALT: return KeyCode::LeftAlt;
    case SDL_SCANCODE_RALT: return KeyCode::RightAlt;
    default: return KeyCode::None;
  }
}

GamepadButton FromControllerButton(Uint8 b) {
  switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return GamepadButton::None;
  }
}

// Sticks report up as negative; ours is positive. Small deflections are rest.
float StickValue(Sint16 raw, bool invert) {
  constexpr float kDeadZone = 0.2f;
  // A Sint16 reaches -32768, which divides to slightly below -1, hence the clamp.
  float v = std::clamp(raw / 32767.0f, -1.0f, 1.0f);
  if (invert) v = -v;
  float m = std::fabs(v);
  if (m < kDeadZone) return 0.0f;
  // The travel left outside the dead zone is stretched back to the full range, so the value grows
  // from 0 at its edge instead of jumping to 0.2. A deflection of 0.6 gives (0.6 - 0.2) / 0.8 =
  // 0.5, and full deflection still gives 1.
  return (v > 0 ? 1.0f : -1.0f) * (m - kDeadZone) / (1.0f - kDeadZone);
}

GamepadAxis FromControllerAxis(Uint8 a) {
  switch (a) {
    case SDL_CONTROLLER_AXIS_LEFTX: return GamepadAxis::LeftX;
    case SDL_CONTROLLER_AXIS_LEFTY: return GamepadAxis::LeftY;
    case SDL_CONTROLLER_AXIS_RIGHTX: return GamepadAxis::RightX;
    case SDL_CONTROLLER_AXIS_RIGHTY: return GamepadAxis::RightY;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return GamepadAxis::LeftTrigger;
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: return GamepadAxis::RightTrigger;
    default: return GamepadAxis::None;
  }
}

// SDL gives window coordinates from the top-left; ours are drawable pixels from the bottom-left.
Vector2 MousePixels(Uint32 windowId, int x, int y) {
  SDL_Window* window = SDL_GetWindowFromID(windowId);
  int ww = 0, wh = 0, dw = 0, dh = 0;
  if (window) {
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GL_GetDrawableSize(window, &dw, &dh);
  }
  // With no window or a zero size there is no scale to compute, so the coordinates count as pixels
  // already and only y is flipped.
  if (ww <= 0 || wh <= 0 || dw <= 0 || dh <= 0) return {static_cast<float>(x), static_cast<float>(Screen::height() - y)};
  // Window units and drawable pixels differ on high-density displays. For an 800x600 window with a
  // 1600x1200 drawable both scales are 2, so the point (100, 50) becomes (200, 1200 - 100) = (200,
  // 1100).
  float sx = static_cast<float>(dw) / ww, sy = static_cast<float>(dh) / wh;
  return {x * sx, dh - y * sy};
}

// SDL gives finger positions as fractions of the window, 0 to 1 from the top-left, so they are
// scaled by the screen size rather than by a window-to-drawable ratio.
Vector2 TouchPixels(float x, float y) { return {x * Screen::width(), (1.0f - y) * Screen::height()}; }
}  // namespace

InputSystem::InputSystem() { Input::state_ = {}; }

// A playback cut short by destruction would otherwise leave the tape's bindings in force, since
// they live outside this object.
InputSystem::~InputSystem() {
  if (playing_) SetActionBindings(bindingsBeforePlay_);
  Close();
  Input::state_ = {};
}

// A repeated call succeeds without starting the subsystems again. SDL counts each start, and Close
// gives back exactly one.
bool InputSystem::Open(std::string& error) {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
    error = std::string("cannot start keyboard and gamepad input: ") + SDL_GetError();
    return false;
  }
  open_ = true;  // pads already plugged in arrive as "added" events on the first poll
  return true;
}

void InputSystem::Close() {
  if (!open_) return;
  // Pads have to be closed while the controller subsystem is still running, so this comes before
  // SDL_QuitSubSystem.
  for (void* c : controllers_) SDL_GameControllerClose(static_cast<SDL_GameController*>(c));
  controllers_.clear();
  SDL_QuitSubSystem(SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  open_ = false;
}

// Wipes whatever the tape held, then saves the starting state and bindings. No frame entry exists
// until the next BeginFrame adds one, and until then Take has no frame to file an event under and
// leaves it out of the tape.
void InputSystem::Record(InputTape* tape) {
  recording_ = tape;
  if (!tape) return;
  *tape = {};
  tape->initial = Input::state_;
  tape->bindings.assign(ActionBindings().begin(), ActionBindings().end());
}

void InputSystem::Play(const InputTape* tape, std::function<void(const InputEvent&)> onDeviceEvent) {
  // When one tape replaces another, the player's own bindings must come back first. Otherwise the
  // save further down would store the old tape's bindings as the player's.
  if (playing_) SetActionBindings(bindingsBeforePlay_);
  playing_ = tape;
  playedFrames_ = playCursor_ = 0;
  onDeviceEvent_ = tape ? std::move(onDeviceEvent) : nullptr;
  if (!tape) {
    Input::state_ = {};
    return;
  }
  bindingsBeforePlay_.assign(ActionBindings().begin(), ActionBindings().end());
  SetActionBindings(tape->bindings);
  // Keys held and pads connected when the recording began exist only in this initial state; no
  // event on the tape introduces them.
  Input::state_ = tape->initial;
}

// Meant for use during playback. With no tape playing, the events would go through Take into the
// current snapshot without the ageing that BeginFrame does first.
void InputSystem::PollDevicesAside() {
  if (open_) PollDevices();
}

void InputSystem::BeginFrame() {
  InputState& s = Input::state_;
  s.keys.NewFrame();
  s.mouseButtons.NewFrame();
  for (GamepadState& pad : s.gamepads) pad.buttons.NewFrame();
  // An ended touch stays in the snapshot for the one frame in which it was lifted, so the game can
  // see it end. The others fall back to Stationary until a new event moves them.
  std::erase_if(s.touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
  for (Touch& t : s.touches) t.phase = TouchPhase::Stationary;

  // The frame's entry has to be on the tape before any event is taken, because Take files events
  // under the last entry. A time of 0.016667 s is 10000.2 ticks, so Ticks refuses it and Quantize
  // rounds it to 10000. The error is logged once per InputSystem, not once per frame.
  if (recording_) {
    std::optional<std::uint32_t> ticks = InputTape::Ticks(Time::frameRealSeconds());
    if (!ticks) {
      if (!inexactTimeLogged_) Debug::LogError("a frame time is not a whole number of ticks; the recording rounds it");
      inexactTimeLogged_ = true;
      ticks = InputTape::Ticks(InputTape::Quantize(Time::frameRealSeconds()));
    }
    recording_->frameTicks.push_back(ticks.value_or(0));
  }
  if (open_) PollDevices();
  if (playing_) {
    const std::vector<InputTape::Event>& events = playing_->events;
    // The cursor only moves forward, so the tape's events must be sorted by frame. With events in
    // frames 0, 0 and 2, the first call applies two, the second none and the third one. The frame
    // count keeps rising after the last event; playback lasts until Play is called again.
    for (; playCursor_ < events.size() && events[playCursor_].frame <= playedFrames_; ++playCursor_)
      Apply(events[playCursor_].event);
    ++playedFrames_;
  }
  for (const InputEvent& e : injected_) Take(e);
  injected_.clear();
  SendRumble();
}

// Pads without motors say so and are left alone.
void InputSystem::SendRumble() {
  // Both motors get the same strength, scaled to SDL's 16-bit range: 0.5 becomes 32768. The
  // request is cleared after sending, so each one goes out once, even if no pad was there to
  // receive it.
  RumbleRequest& r = Input::state_.rumble;
  if (r.strength <= 0) return;
  const auto strength = static_cast<Uint16>(std::lround(std::clamp(r.strength, 0.0f, 1.0f) * 0xFFFF));
  const auto ms = static_cast<Uint32>(std::lround(r.seconds * 1000));
  for (void* c : controllers_) SDL_GameControllerRumble(static_cast<SDL_GameController*>(c), strength, strength, ms);
  r = {};
}

void InputSystem::Take(const InputEvent& event) {
  if (recording_ && !recording_->frameTicks.empty())
    recording_->events.push_back({static_cast<std::uint32_t>(recording_->frameTicks.size() - 1), event});
  Apply(event);
}

void InputSystem::PollDevices() {
  SDL_Event e;
  InputEvent out;
  while (SDL_PollEvent(&e)) {
    // Each event starts from the defaults, so no field of the previous one leaks into what is
    // recorded or compared. In the cases below, continue moves on to the next SDL event, dropping
    // this one.
    out = {};
    switch (e.type) {
      case SDL_QUIT: out.type = InputEvent::Type::Quit; break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        // Auto-repeat would otherwise look like fresh presses of a key that is simply held.
        if (e.key.repeat) continue;
        out.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
        out.key = FromScancode(e.key.keysym.scancode);
        if (out.key == KeyCode::None) continue;
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) continue;  // touches arrive as touches
        out.type = InputEvent::Type::MouseMove;
        out.position = MousePixels(e.motion.windowID, e.motion.x, e.motion.y);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        if (e.button.which == SDL_TOUCH_MOUSEID) continue;
        int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1
                     : e.button.button == SDL_BUTTON_MIDDLE ? 2 : -1;
        if (button < 0) continue;
        out.type = e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown : InputEvent::Type::MouseButtonUp;
        out.mouseButton = button;
        out.position = MousePixels(e.button.windowID, e.button.x, e.button.y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        out.type = e.type == SDL_FINGERDOWN   ? InputEvent::Type::TouchDown
                   : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                            : InputEvent::Type::TouchMove;
        out.touchId = static_cast<long long>(e.tfinger.fingerId);
        out.position = TouchPixels(e.tfinger.x, e.tfinger.y);
        break;
      case SDL_CONTROLLERDEVICEADDED: {
        // For an added pad, which is a device index that can change as pads come and go. The
        // instance ID stays with the pad while it is connected and is what the later button, axis
        // and removal events carry.
        SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which);
        if (!pad) continue;
        controllers_.push_back(pad);
        out.type = InputEvent::Type::GamepadAdded;
        out.gamepad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
        break;
      }
      case SDL_CONTROLLERDEVICEREMOVED: {
        SDL_GameController* pad = SDL_GameControllerFromInstanceID(e.cdevice.which);
        if (pad) {
          // The handle leaves the list before it is closed, so that SendRumble and Close never use
          // a closed controller.
          std::erase(controllers_, static_cast<void*>(pad));
          SDL_GameControllerClose(pad);
        }
        out.type = InputEvent::Type::GamepadRemoved;
        out.gamepad = e.cdevice.which;
        break;
      }
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP:
        out.type = e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::Type::GamepadButtonDown
                                                     : InputEvent::Type::GamepadButtonUp;
        out.gamepad = e.cbutton.which;
        out.button = FromControllerButton(e.cbutton.button);
        if (out.button == GamepadButton::None) continue;
        break;
      case SDL_CONTROLLERAXISMOTION: {
        out.type = InputEvent::Type::GamepadAxisMotion;
        out.gamepad = e.caxis.which;
        out.axis = FromControllerAxis(e.caxis.axis);
        if (out.axis == GamepadAxis::None) continue;
        const bool trigger = out.axis == GamepadAxis::LeftTrigger || out.axis == GamepadAxis::RightTrigger;
        const bool vertical = out.axis == GamepadAxis::LeftY || out.axis == GamepadAxis::RightY;
        out.axisValue = trigger ? std::clamp(e.caxis.value / 32767.0f, 0.0f, 1.0f) : StickValue(e.caxis.value, vertical);
        break;
      }
      default: continue;
    }
    // Quit passes on to Take, so the window can still be closed during a replay. Everything else
    // goes to the listener, or is dropped when there is none.
    if (playing_ && out.type != InputEvent::Type::Quit) {
      if (onDeviceEvent_) onDeviceEvent_(out);
      continue;
    }
    Take(out);
  }
}

// Works on the static snapshot alone, so live, played and injected events have the same effect.
// The two lookups return pointers into vectors, good only until the vector changes. Events for a
// pad or finger that is not listed are ignored.
void InputSystem::Apply(const InputEvent& e) {
  InputState& s = Input::state_;
  auto pad = [&](int id) -> GamepadState* {
    for (GamepadState& p : s.gamepads)
      if (p.id == id) return &p;
    return nullptr;
  };
  auto touch = [&](long long id) -> Touch* {
    for (Touch& t : s.touches)
      if (t.fingerId == id) return &t;
    return nullptr;
  };
  switch (e.type) {
    case InputEvent::Type::KeyDown: s.keys.Press(static_cast<size_t>(e.key)); break;
    case InputEvent::Type::KeyUp: s.keys.Release(static_cast<size_t>(e.key)); break;
    case InputEvent::Type::MouseMove: s.mousePosition = e.position; break;
    case InputEvent::Type::MouseButtonDown:
      s.mousePosition = e.position;
      s.mouseButtons.Press(static_cast<size_t>(e.mouseButton));
      break;
    case InputEvent::Type::MouseButtonUp:
      s.mousePosition = e.position;
      s.mouseButtons.Release(static_cast<size_t>(e.mouseButton));
      break;
    case InputEvent::Type::TouchDown:
      // A finger ID can come back while its old entry is still listed, for example when lifted and
      // put down within one frame. Reusing the entry keeps one touch per ID.
      if (Touch* t = touch(e.touchId)) {
        *t = {e.touchId, e.position, TouchPhase::Began};
      } else {
        s.touches.push_back({e.touchId, e.position, TouchPhase::Began});
      }
      break;
    case InputEvent::Type::TouchMove:
      if (Touch* t = touch(e.touchId)) {
        t->position = e.position;
        // A touch that lands and moves in the same frame stays Began, or the game would miss its
        // start.
        if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
      }
      break;
    case InputEvent::Type::TouchUp:
      if (Touch* t = touch(e.touchId)) {
        t->position = e.position;
        t->phase = TouchPhase::Ended;
      }
      break;
    case InputEvent::Type::GamepadAdded:
      // Adding a pad that is already listed keeps its held buttons and axes.
      if (!pad(e.gamepad)) {
        GamepadState added;
        added.id = e.gamepad;
        s.gamepads.push_back(added);
      }
      break;
    case InputEvent::Type::GamepadRemoved:
      std::erase_if(s.gamepads, [&e](const GamepadState& p) { return p.id == e.gamepad; });
      break;
    case InputEvent::Type::GamepadButtonDown:
      if (GamepadState* p = pad(e.gamepad)) p->buttons.Press(static_cast<size_t>(e.button));
      break;
    case InputEvent::Type::GamepadButtonUp:
      if (GamepadState* p = pad(e.gamepad)) p->buttons.Release(static_cast<size_t>(e.button));
      break;
    case InputEvent::Type::GamepadAxisMotion:
      if (GamepadState* p = pad(e.gamepad)) p->axes[static_cast<size_t>(e.axis)] = e.axisValue;
      break;
    case InputEvent::Type::Quit: Runtime::Get().RequestQuit(); break;
  }
}
