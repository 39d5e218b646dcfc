// A test fixture that gives each test a fresh runtime, an empty data folder
// of its own, and captures the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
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

/// Runs the game for `gameSeconds` of game time, as Runtime::RunGameSeconds.
/// Where the runtime ends such a run early because game time stands still
/// (held under a full-screen advert, or a time scale of 0), the test fails
/// and says why, instead of going on as if the time had passed.
inline int RunGameSeconds(double gameSeconds, const std::function<bool()>& stopWhen = {}) {
  const double from = Time::timeAsDouble();
  bool stopped = false;
  const int frames = Runtime::Get().RunGameSeconds(gameSeconds, [&] { return stopped = stopWhen && stopWhen(); });
  const double ran = Time::timeAsDouble() - from;
  if (!stopped && !Runtime::Get().quitRequested() && ran < gameSeconds - 1e-6)
    ADD_FAILURE() << "game time stood still after " << ran << " of " << gameSeconds << " game seconds: "
                  << (Time::held() ? "it is held while a full-screen advert is up" : "the time scale is 0");
  return frames;
}

/// The bytes of a file in tests/fixtures/. A fixture that is missing or
/// cannot be read ends the test with one line that names it.
inline std::vector<std::uint8_t> FixtureBytes(const std::string& relative) {
  const std::string path = std::string(KD_SOURCE_DIR) + "/tests/fixtures/" + relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the test fixture " + path);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) throw std::runtime_error("cannot read the test fixture " + path);
  return bytes;
}

/// The text of a file in tests/fixtures/, as FixtureBytes.
inline std::string FixtureText(const std::string& relative) {
  const std::vector<std::uint8_t> bytes = FixtureBytes(relative);
  return {bytes.begin(), bytes.end()};
}
