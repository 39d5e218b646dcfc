// The test program's entry: tests run headless unless the caller says
// otherwise (offscreen video, dummy SDL audio, OpenAL's null output), and
// every test starts from the state of a fresh process, whatever ran before
// it and in whatever order (--gtest_shuffle).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Runtime.h"

namespace {
class FreshRuntimeForEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { Runtime::Get().Reset(); }
};
}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  setenv("ALSOFT_DRIVERS", "null", 0);
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshRuntimeForEachTest);
  return RUN_ALL_TESTS();
}
