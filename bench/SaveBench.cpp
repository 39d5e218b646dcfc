// Saving and loading the full profile (five cars, fifteen stars, three
// environments): the whole path with the file, and the encoding alone.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Runtime.h"
#include "platform/files/DataFolder.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "scenes/ProfileTemplate.h"
#include "state/PlayerDataController.h"

namespace {
// A profile controller over a fresh data folder, removed afterwards.
class ProfileBench {
 public:
  ProfileBench() {
    // mkdtemp replaces the six X's in place, so the pattern has to be a writable array rather than
    // a string literal; folder_ keeps its own copy of the resulting path.
    char pattern[] = "/tmp/kd-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    // Set before the controller exists, so that its file access goes to the temporary folder.
    DataFolder::SetOverride(folder_);
    Runtime::Get().Reset();
    CreatePlayerDataController();
  }
  ~ProfileBench() {
    // Reverse of the setup: the runtime is reset while the override still holds, and the folder is
    // deleted last.
    Runtime::Get().Reset();
    DataFolder::SetOverride("");
    std::filesystem::remove_all(folder_);
  }
  // Valid only while the bench lives, since the constructor creates the instance.
  PlayerDataController& controller() { return *PlayerDataController::Instance; }

 private:
  std::string folder_;
};

void BM_Profile_Save(benchmark::State& state) {
  ProfileBench bench;
  // The fixture is built and removed outside the loop, so only Save() is timed.
  for (auto _ : state) bench.controller().Save();
}
BENCHMARK(BM_Profile_Save)->Unit(benchmark::kMicrosecond);

void BM_Profile_Load(benchmark::State& state) {
  ProfileBench bench;
  for (auto _ : state) bench.controller().Load();
}
BENCHMARK(BM_Profile_Load)->Unit(benchmark::kMicrosecond);

void BM_Profile_Encode(benchmark::State& state) {
  ProfileBench bench;
  // Times both steps, profile to value tree and tree to bytes.
  for (auto _ : state)
    benchmark::DoNotOptimize(
        nrbf::Writer::Write(PlayerDataSerializeable::Layout().ToValue(bench.controller().playerData)));
}
BENCHMARK(BM_Profile_Encode)->Unit(benchmark::kMicrosecond);

void BM_Profile_Decode(benchmark::State& state) {
  ProfileBench bench;
  // Encoded once, untimed; every pass decodes these same bytes.
  const std::vector<std::uint8_t> bytes =
      nrbf::Writer::Write(PlayerDataSerializeable::Layout().ToValue(bench.controller().playerData));
  for (auto _ : state)
    benchmark::DoNotOptimize(PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(bytes)));
}
BENCHMARK(BM_Profile_Decode)->Unit(benchmark::kMicrosecond);
}  // namespace
