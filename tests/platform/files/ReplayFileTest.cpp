// The replay file: what is written reads back the same, a long match stays
// small, and anything that is not a whole replay is refused in one line.
#include "platform/files/ReplayFile.h"

#include <gtest/gtest.h>

#include <random>

#include "FileBytes.h"
#include "TempDir.h"

namespace {
using Type = InputEvent::Type;

InputEvent Event(Type type) {
  InputEvent e;
  e.type = type;
  return e;
}

// Every kind of event, odd values included, over frames of changing times.
ReplayRecord Sample() {
  ReplayRecord r;
  r.gameVersion = "kickdrive test";
  // The length is given because a string made from the literal alone would stop at its leading
  // zero byte and be empty; three control bytes and the six letters of "binary" make 9.
  r.setup = {{"mode", "soccer"}, {"profile", std::string("\0\1\2binary", 9)}};
  r.result = {{"summary", "{\"mode\":\"soccer\"}"}};
  r.tape.initial.keys.held.set(3);
  r.tape.initial.mousePosition = {12.5f, 40};
  r.tape.initial.touches.push_back({-4, {1, 2}, TouchPhase::Moved});
  GamepadState pad;
  pad.id = 2;
  pad.buttons.held.set(5);
  pad.axes[1] = -0.5f;
  r.tape.initial.gamepads.push_back(pad);
  r.tape.bindings.assign(ActionBindings().begin(), ActionBindings().end());
  // Nine frames in ticks of 1/600000 s: 10000 is 1/60 s, 600000 a whole second. Runs of equal
  // times, a rise, a fall, a frame of no time and a large jump are all among them.
  r.tape.frameTicks = {10000, 10000, 10000, 10260, 9000, 9000, 0, 600000, 10000};
  InputEvent key = Event(Type::KeyDown);
  key.key = KeyCode::Space;
  InputEvent mouse = Event(Type::MouseButtonUp);
  mouse.mouseButton = 2;
  mouse.position = {1279, 0.25f};
  InputEvent touch = Event(Type::TouchMove);
  // An id past 32 bits, which would come back changed if the file narrowed it.
  touch.touchId = 1LL << 40;
  touch.position = {-3, 1e9f};
  InputEvent axis = Event(Type::GamepadAxisMotion);
  axis.gamepad = -1;
  axis.axis = GamepadAxis::RightTrigger;
  axis.axisValue = 0.123456f;
  InputEvent button = Event(Type::GamepadButtonDown);
  button.gamepad = 7;
  button.button = GamepadButton::DPadRight;
  // Frames rise and stay within the nine above, the last being 8. Frames 1 and 4 hold several
  // events, so the order within a frame has to survive too.
  r.tape.events = {{1, key}, {1, mouse}, {4, touch}, {4, axis}, {4, Event(Type::GamepadAdded)},
                   {5, button}, {8, Event(Type::Quit)}};
  return r;
}

void ExpectSame(const ReplayRecord& a, const ReplayRecord& b) {
  EXPECT_EQ(a.gameVersion, b.gameVersion);
  EXPECT_EQ(a.setup, b.setup);
  EXPECT_EQ(a.result, b.result);
  EXPECT_EQ(a.tape.frameTicks, b.tape.frameTicks);
  // A fatal check, since the loop indexes both lists by the length of the first. It leaves only
  // this helper, not the calling test.
  ASSERT_EQ(a.tape.events.size(), b.tape.events.size());
  for (size_t i = 0; i < a.tape.events.size(); ++i) {
    EXPECT_EQ(a.tape.events[i].frame, b.tape.events[i].frame) << i;
    EXPECT_EQ(a.tape.events[i].event, b.tape.events[i].event) << i;
  }
  EXPECT_EQ(a.tape.bindings, b.tape.bindings);
  EXPECT_EQ(a.tape.initial.keys.held, b.tape.initial.keys.held);
  EXPECT_EQ(a.tape.initial.mousePosition, b.tape.initial.mousePosition);
  ASSERT_EQ(a.tape.initial.touches.size(), 1u);
  EXPECT_EQ(b.tape.initial.touches[0].fingerId, -4);
  ASSERT_EQ(b.tape.initial.gamepads.size(), 1u);
  EXPECT_EQ(b.tape.initial.gamepads[0].axes, a.tape.initial.gamepads[0].axes);
  EXPECT_EQ(b.tape.initial.gamepads[0].buttons.held, a.tape.initial.gamepads[0].buttons.held);
}

TEST(ReplayFileTest, ARecordReadsBackExactlyFromDisk) {
  TempDir dir;
  std::string error;
  ASSERT_TRUE(ReplayFile::Write(dir / "a.kdreplay", Sample(), error)) << error;
  std::optional<ReplayRecord> read = ReplayFile::Read(dir / "a.kdreplay", error);
  ASSERT_TRUE(read) << error;
  ExpectSame(Sample(), *read);
}

TEST(ReplayFileTest, FiveMinutesPlayedInAWindowStayUnder100KB) {
  // 60 frames a second with the jitter of a real clock, a key pressed or let
  // go four times a second, the mouse moving through a tenth of the frames.
  ReplayRecord r = Sample();
  r.tape.events.clear();
  r.tape.frameTicks.clear();
  std::mt19937 random(7);
  std::normal_distribution<double> jitter(0.0, 1200.0);  // ticks: 2 ms
  const size_t frames = 5 * 60 * 60;
  for (size_t f = 0; f < frames; ++f) {
    // A draw would have to fall more than 8 deviations below the mean (10000 / 1200 = 8.3) to make
    // the sum negative, which the unsigned cast cannot take.
    r.tape.frameTicks.push_back(static_cast<std::uint32_t>(10000 + jitter(random)));
    if (f % 15 == 0) {
      // Down on frames 0, 30, 60 and up on 15, 45, 75, so presses and releases alternate.
      InputEvent key = Event(f % 30 ? Type::KeyUp : Type::KeyDown);
      key.key = KeyCode::W;
      r.tape.events.push_back({static_cast<std::uint32_t>(f), key});
    }
    if (f % 10 == 0) {
      InputEvent move = Event(Type::MouseMove);
      move.position = {static_cast<float>(600 + f % 97), static_cast<float>(300 + f % 41)};
      r.tape.events.push_back({static_cast<std::uint32_t>(f), move});
    }
  }
  const size_t bytes = ReplayFile::Encode(r).size();
  // The 18000 frame times at four raw bytes each would take 72000 of the 102400 bytes allowed,
  // before the 1200 key events and 1800 mouse moves.
  EXPECT_LT(bytes, 100u * 1024) << bytes;
  std::string error;
  std::optional<ReplayRecord> read = ReplayFile::Decode(ReplayFile::Encode(r), error);
  ASSERT_TRUE(read) << error;
  EXPECT_EQ(read->tape.frameTicks, r.tape.frameTicks);

  // A headless match's frames all take 1/60 s: they are one run.
  r.tape.frameTicks.assign(frames, 10000);
  r.tape.events.clear();
  // Less than a quarter of a byte a frame (4096 / 18000), out of reach if each frame's time took
  // even one byte of its own.
  EXPECT_LT(ReplayFile::Encode(r).size(), 4096u);
}

TEST(ReplayFileTest, WhatIsNotAWholeReplayIsRefusedInOneLine) {
  const std::vector<std::uint8_t> good = ReplayFile::Encode(Sample());
  std::vector<std::uint8_t> futureVersion = good;
  // Byte 8 is the first after the eight of the magic. The rest stays as it was, so the refusal has
  // to name the version and not speak of general damage.
  futureVersion[8] = 2;
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"empty", {}, "not a Kickdrive replay"},
      {"a save file", {0, 1, 0, 0, 0, 255, 255, 255, 255, 1, 0, 0, 0}, "not a Kickdrive replay"},
      {"a newer format", futureVersion, "format version 2, which this game cannot play"},
      {"only the magic", {good.begin(), good.begin() + 8}, "truncated"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string error;
    EXPECT_FALSE(ReplayFile::Decode(c.bytes, error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
  // Cut anywhere, or with any byte changed, it is refused.
  for (size_t n = 0; n < good.size(); ++n) {
    std::string error;
    // The loop stops one short of the full size, so each cut loses at least a byte; at n = 0
    // nothing is left.
    EXPECT_FALSE(ReplayFile::Decode(std::span(good).first(n), error)) << "cut at " << n;
    std::vector<std::uint8_t> damaged = good;
    // Flipping a bit makes the byte differ whatever its value was, and the fresh copy keeps the
    // damage to one byte at a time.
    damaged[n] ^= 0x10;
    EXPECT_FALSE(ReplayFile::Decode(damaged, error)) << "byte " << n;
    EXPECT_FALSE(error.empty());
  }
}

TEST(ReplayFileTest, ReadingSaysWhatIsAtThePath) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(ReplayFile::Read(dir / "none.kdreplay", error));
  EXPECT_EQ(error, "there is no such file");
  EXPECT_FALSE(ReplayFile::Read(dir.path(), error));
  EXPECT_NE(error.find("a folder"), std::string::npos) << error;
}
}  // namespace
