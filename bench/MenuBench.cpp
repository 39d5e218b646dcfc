// The menu scene: building "UIScene" (the start-up to the main menu, after
// the surviving services) and one headless frame of it with the UI laid out.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/files/DataFolder.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/UiSystem.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"

namespace {
class MenuBench {
 public:
  MenuBench() {
    char pattern[] = "/tmp/kd-bench-XXXXXX";
    folder_ = mkdtemp(pattern);
    DataFolder::SetOverride(folder_);
    Runtime::Get().Reset();
    RegisterScenes();
    CreateSurvivingServices();
  }
  ~MenuBench() {
    Runtime::Get().Reset();
    MobileAds::Reset();
    DataFolder::SetOverride("");
    std::filesystem::remove_all(folder_);
  }

 private:
  std::string folder_;
};

void BM_Menu_BuildScene(benchmark::State& state) {
  MenuBench bench;
  for (auto _ : state) SceneManager::LoadSceneNow(SceneNames::UIScene);
}
BENCHMARK(BM_Menu_BuildScene)->Unit(benchmark::kMillisecond);

void BM_Menu_Frame(benchmark::State& state) {
  MenuBench bench;
  UiSystem ui;
  Runtime::Get().AddSubsystem(ui);
  SceneManager::LoadSceneNow(SceneNames::UIScene);
  for (auto _ : state) Runtime::Get().Frame(Runtime::kHeadlessFrameSeconds);
  Runtime::Get().RemoveSubsystem(ui);
}
BENCHMARK(BM_Menu_Frame)->Unit(benchmark::kMicrosecond);
}  // namespace
