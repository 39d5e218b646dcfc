// A test fixture that gives each test a fresh runtime, an empty data folder
// of its own, and captures the log.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/files/DataFolder.h"
#include "TempDir.h"

class RuntimeFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Runtime::Get().Reset();
    Debug::SetSink([this](std::string_view line) { log.emplace_back(line); });
    DataFolder::SetOverride(dataDir.path());  // never the player's own files
  }
  void TearDown() override {
    Runtime::Get().Reset();
    Debug::SetSink({});
    DataFolder::SetOverride("");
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
  /// The data folder of this test: empty at the start, removed at the end.
  TempDir dataDir;
};

/// Where the shared test data lives, relative to the project's root.
/// (A git worktree under /work/wt sits one level deeper than the main checkout.)
inline std::string FixturePath(const std::string& relative) {
  std::string root = std::string(KD_SOURCE_DIR) + "/../shared/fixtures/";
  if (!std::filesystem::exists(root)) root = std::string(KD_SOURCE_DIR) + "/../../shared/fixtures/";
  return root + relative;
}
