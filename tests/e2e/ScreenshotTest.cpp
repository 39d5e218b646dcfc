// The screenshot path of the real executable, drawn offscreen.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ProcessRunner.h"
#include "TempDir.h"

namespace {
// Runs the real executable with --screenshot and examines the picture file or the error it leaves.
// Pictures go to a temporary folder and are read back as raw bytes: the header gives the size, and
// whole files are compared to tell whether two shots show the same frame. The failing cases demand
// status 1 and a message that begins with the program's name.
TEST(ScreenshotTest, WithoutADisplayAScreenshotIsDrawnOffscreen) {
  TempDir dir;  // of its own: test runs side by side never share a picture
  const std::string path = dir / "shot.png";
  ProcessResult r = RunKickdrive({"--quiet", "--screenshot", path}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(path, std::ios::binary);
  // Zeroed first, so a missing or short file leaves no stray match. A PNG begins with one non-text
  // byte and then the letters, which is why the check starts at head + 1.
  char head[8] = {};
  in.read(head, 8);
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
}

// The PNG's size from its header, and a fingerprint of its bytes.
struct Png {
  // Both stay 0 when the file is missing or too short, so a size check fails on them instead of
  // reading past the data.
  int width = 0, height = 0;
  // Holds the complete file, so comparing two of these is an exact comparison of the pictures as
  // stored.
  std::string bytes;
};

Png ReadPng(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  Png png;
  png.bytes.assign(std::istreambuf_iterator<char>(in), {});
  // PNG stores its numbers with the highest byte first. Bytes 0, 0, 1, 104 give 1 * 256 + 104 =
  // 360. The unsigned type matters: a signed byte of 128 or more would spread its sign over the
  // higher bits.
  auto be32 = [&](size_t at) {
    const auto* b = reinterpret_cast<const unsigned char*>(png.bytes.data() + at);
    return static_cast<int>(b[0] << 24 | b[1] << 16 | b[2] << 8 | b[3]);
  };
  // Width lies at bytes 16 to 19 and height at 20 to 23, behind the signature and the first
  // chunk's length and type.
  if (png.bytes.size() > 24) {
    png.width = be32(16);
    png.height = be32(20);
  }
  return png;
}

TEST(ScreenshotTest, TheShotHasTheGivenSizeAndShowsTheGivenGameTime) {
  TempDir dir;
  auto shoot = [&](const std::vector<std::string>& extra, const std::string& name) {
    std::vector<std::string> args{"--quiet", "--mode", "soccer", "--autopilot", "--screenshot", dir / name};
    args.insert(args.end(), extra.begin(), extra.end());
    ProcessResult r = RunKickdrive(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot stand in
    // a lambda that returns one.
    EXPECT_EQ(r.status, 0) << r.err;
    return ReadPng(dir / name);
  };
  const Png portrait = shoot({"--size", "360x640", "--seconds", "0.5"}, "kd_portrait.png");
  EXPECT_EQ(portrait.width, 360);
  EXPECT_EQ(portrait.height, 640);
  // Without --seconds the shot is the settled frame half a second in; a later
  // time shows the car somewhere else.
  const Png settled = shoot({"--size", "320x240"}, "kd_settled.png");
  const Png half = shoot({"--size", "320x240", "--seconds", "0.5"}, "kd_half.png");
  const Png later = shoot({"--size", "320x240", "--seconds", "3"}, "kd_later.png");
  EXPECT_EQ(settled.width, 320);
  // Two separate processes must draw identical bytes, so this also demands that the autopilot's
  // run and the drawing repeat exactly. The plain comparison keeps binary data out of a failure
  // message.
  EXPECT_TRUE(settled.bytes == half.bytes) << "the settled frame is the one at 0.5 s";
  EXPECT_TRUE(later.bytes != half.bytes) << "3 s in the picture has changed";
}

TEST(ScreenshotTest, AnUnusableVideoDriverGivesOneClearLine) {
  TempDir dir;
  ProcessResult r = RunKickdrive({"--quiet", "--screenshot", dir / "never.png"},
                                 {"SDL_VIDEODRIVER=no-such-driver"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("kickdrive: cannot start the video system", 0), 0u) << r.err;
  // The first line break must be the last character. An empty text would pass too, as both sides
  // then equal npos; the prefix check above rules that out.
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}
TEST(ScreenshotTest, OnlyARegularFileOrANewNameTakesTheShot) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder.png");
  // Three kinds of target that exist but are no regular file: a FIFO, a directory and a character
  // device.
  for (const std::string& path : {dir / "fifo.png", dir / "folder.png", std::string("/dev/null")}) {
    ProcessResult r = RunProgram(KD_EXECUTABLE, {"--quiet", "--screenshot", path}, {}, 60);
    EXPECT_FALSE(r.killed) << path << ": never waits for a reader";
    EXPECT_EQ(r.status, 1) << path;
    // The expected text stops at "it is a", since the kind named after it differs between the
    // three paths.
    EXPECT_EQ(r.err.rfind("kickdrive: cannot write the screenshot to '" + path + "': it is a", 0), 0u) << r.err;
  }
}
}  // namespace
