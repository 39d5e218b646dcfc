// Takes the frame's input snapshot at the start of every frame (the runtime's
// BeginFrame): the keyboard, the mouse, touches and gamepads from SDL when it
// has been opened, then any injected events, in order. Gamepads come and go
// while the game runs, through SDL's game-controller mappings. Closing the
// window asks the runtime to quit. Without Open() (headless runs, tests) only
// injected events arrive. Rumble requests of the frame before go to the pads
// that can shake.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputEvent.h"

class InputSystem : public Subsystem {
 public:
  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  /// Starts SDL's event and game-controller handling; false with `error` set on failure.
  bool Open(std::string& error);
  void Close();

  /// Queues an event for the next frame's snapshot, after the device events.
  void Inject(const InputEvent& event) { injected_.push_back(event); }

  void BeginFrame() override;

 private:
  void SendRumble();
  void PollDevices();
  static void Apply(const InputEvent& event);

  std::vector<InputEvent> injected_;
  std::vector<void*> controllers_;  // open SDL game controllers
  bool open_ = false;
};
