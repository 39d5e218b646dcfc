// The screenshot path of the real executable, drawn offscreen.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "ProcessRunner.h"

namespace {
TEST(ScreenshotTest, WithoutADisplayAScreenshotIsDrawnOffscreen) {
  std::string path = ::testing::TempDir() + "kickdrive_e2e_screenshot.png";
  std::remove(path.c_str());
  ProcessResult r = RunKickdrive({"--quiet", "--screenshot", path}, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
  ASSERT_EQ(r.status, 0) << r.err;
  std::ifstream in(path, std::ios::binary);
  char head[8] = {};
  in.read(head, 8);
  EXPECT_EQ(std::string(head + 1, 3), "PNG");
  std::remove(path.c_str());
}

TEST(ScreenshotTest, AnUnusableVideoDriverGivesOneClearLine) {
  ProcessResult r = RunKickdrive({"--quiet", "--screenshot", ::testing::TempDir() + "never.png"},
                                 {"SDL_VIDEODRIVER=no-such-driver"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err.rfind("kickdrive: cannot start the video system", 0), 0u) << r.err;
  EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
}
}  // namespace
