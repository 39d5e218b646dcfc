// A test fixture that gives each test a fresh runtime and captures the log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"

class RuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    Debug::SetSink([this](std::string_view line) { log.emplace_back(line); });
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Debug::SetSink({});
  }
  /// Runs `count` frames of `seconds` real time each.
  static void Frames(int count, double seconds = Runtime::kHeadlessFrameSeconds) {
    for (int i = 0; i < count; ++i) Runtime::Get().Frame(seconds);
  }
  bool Logged(std::string_view part) const {
    for (const auto& line : log)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> log;
};

/// Where the shared test data lives, relative to the project's root.
inline std::string FixturePath(const std::string& relative) {
  return std::string(KD_SOURCE_DIR) + "/../shared/fixtures/" + relative;
}
