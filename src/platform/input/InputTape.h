// A recording of the input path: for every frame, the real time it took and
// the input events the frame's snapshot applied, in order. The input system
// appends to a tape while it records and feeds a tape's events back in place
// of the devices while it plays one; the main loop gives each played frame
// its recorded time. Frame times are whole ticks of 1/600000 s (1/60 s is
// 10000 of them), so a tape holds them exactly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/input/InputEvent.h"

struct InputTape {
  static constexpr std::int64_t kTicksPerSecond = 600000;

  struct Event {
    std::uint32_t frame = 0;  // index into frameTicks
    InputEvent event;
  };

  /// The input as it stood when the recording began: what was held, where
  /// the pointer and the fingers were, which pads were connected.
  InputState initial;
  /// The bindings the recorded keys and buttons were read through.
  std::vector<ActionBinding> bindings;
  /// One entry per frame: its real time in ticks.
  std::vector<std::uint32_t> frameTicks;
  /// Every frame's events, frame by frame, each frame's in the order applied.
  std::vector<Event> events;

  size_t frames() const { return frameTicks.size(); }
  double FrameSeconds(size_t frame) const { return Seconds(frameTicks[frame]); }

  static double Seconds(std::uint32_t ticks) { return static_cast<double>(ticks) / kTicksPerSecond; }
  /// The ticks of a frame time that is a whole number of them; nothing otherwise.
  static std::optional<std::uint32_t> Ticks(double seconds);
  /// The nearest frame time a tape can hold: what a measured frame time
  /// becomes before the frame runs, so that recording it loses nothing.
  static double Quantize(double seconds);
};
