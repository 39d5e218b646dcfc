// Takes the frame's input snapshot at the start of every frame (the runtime's
// BeginFrame): the keyboard, the mouse, touches and gamepads from SDL when it
// has been opened, then any injected events, in order. Gamepads come and go
// while the game runs, through SDL's game-controller mappings. Closing the
// window asks the runtime to quit. Without Open() (headless runs, tests) only
// injected events arrive. Rumble requests of the frame before go to the pads
// that can shake.
//
// Every event reaches the snapshot through one place, which is where a
// recording taps it: a recording tape gets each frame's time and every event
// applied in it. Playing a tape feeds its events through that same place in
// place of the devices', frame by frame; the devices' events then go to a
// listener of their own (the replay viewer's keys), and only closing the
// window still reaches the game.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputTape.h"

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

  /// Records every frame from the next one on into `tape`, which starts
  /// with the input as it stands and the bindings in use; nullptr stops.
  /// The tape must outlive the recording.
  void Record(InputTape* tape);
  bool recording() const { return recording_ != nullptr; }

  /// Plays `tape` from its first frame on (the snapshot and the bindings
  /// start as recorded); each frame from the next one on applies one
  /// recorded frame's events. Device events go to `onDeviceEvent` meanwhile.
  /// nullptr stops, releasing everything the tape held and restoring the
  /// bindings. The tape must outlive the playback.
  void Play(const InputTape* tape, std::function<void(const InputEvent&)> onDeviceEvent = {});
  bool playing() const { return playing_ != nullptr; }
  /// The recorded frames applied so far.
  size_t playedFrames() const { return playedFrames_; }
  /// Reads the devices without taking a frame (a paused replay): their
  /// events go to the playback's listener.
  void PollDevicesAside();

  void BeginFrame() override;

 private:
  void SendRumble();
  void PollDevices();
  /// The one way into the snapshot: applies the event, and records it.
  void Take(const InputEvent& event);
  static void Apply(const InputEvent& event);

  InputTape* recording_ = nullptr;
  const InputTape* playing_ = nullptr;
  std::function<void(const InputEvent&)> onDeviceEvent_;
  std::vector<ActionBinding> bindingsBeforePlay_;
  size_t playedFrames_ = 0;
  size_t playCursor_ = 0;  // the next recorded event to apply
  bool inexactTimeLogged_ = false;
  std::vector<InputEvent> injected_;
  std::vector<void*> controllers_;  // open SDL game controllers
  bool open_ = false;
};
