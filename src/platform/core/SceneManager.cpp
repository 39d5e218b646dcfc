/*
 * Keeps scene builders by name and a queue of load requests. LoadScene and LoadSceneAsync just
 * queue; ProcessLoads counts each request down and hands the due ones to LoadSceneNow, which
 * clears the old scene and builds the new one. The queue and the caller's AsyncOperation share one
 * state record, through which progress is reported.
 */
#include "platform/core/SceneManager.h"

#include <map>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

namespace {
struct Scenes {
  std::map<std::string, SceneManager::Builder, std::less<>> builders;
  std::vector<std::shared_ptr<AsyncOperation::State>> loads;  // in request order
  std::string active;
};
Scenes& State() {
  static Scenes scenes;
  return scenes;
}
// A background load reports half its progress at the end of the frame that
// asked for it and completes at the end of the next.
constexpr int kAsyncLoadFrames = 2;
}  // namespace

void SceneManager::Register(std::string name, Builder builder) { State().builders[std::move(name)] = std::move(builder); }

bool SceneManager::IsRegistered(std::string_view name) { return State().builders.count(name) > 0; }

const std::string& SceneManager::activeSceneName() { return State().active; }

void SceneManager::LoadScene(std::string_view name) {
  if (!IsRegistered(name)) {
    Debug::LogError("LoadScene: no scene named '" + std::string(name) + "' is registered; nothing is loaded");
    return;
  }
  auto state = std::make_shared<AsyncOperation::State>();
  state->scene = std::string(name);
  // One frame: the next ProcessLoads brings this to 0 and loads the scene.
  state->framesLeft = 1;
  State().loads.push_back(state);
}

AsyncOperation SceneManager::LoadSceneAsync(std::string_view name) {
  AsyncOperation operation;
  if (!IsRegistered(name)) {
    Debug::LogError("LoadSceneAsync: no scene named '" + std::string(name) + "' is registered; nothing is loaded");
    return operation;  // reads as done, with nothing loaded
  }
  operation.state_ = std::make_shared<AsyncOperation::State>();
  operation.state_->scene = std::string(name);
  operation.state_->framesLeft = kAsyncLoadFrames;
  State().loads.push_back(operation.state_);
  return operation;
}

bool SceneManager::LoadSceneNow(std::string_view name) {
  auto& scenes = State();
  auto it = scenes.builders.find(name);
  if (it == scenes.builders.end()) {
    Debug::LogError("LoadScene: no scene named '" + std::string(name) + "' is registered; nothing is loaded");
    return false;
  }
  Builder builder = it->second;  // the builder may register scenes itself
  Runtime& runtime = Runtime::Get();
  runtime.DestroyAllExceptSurvivors(true);
  // Name and load time are set before the build, so code run by the builder already sees the new
  // scene as active and its clock at 0.
  scenes.active = std::string(name);
  Time::levelLoadTime_ = Time::time_;
  runtime.BeginBatch();
  builder();
  runtime.EndBatch();
  runtime.EndPass();
  for (Subsystem* s : runtime.subsystems_) s->SceneLoaded();
  return true;
}

void SceneManager::ProcessLoads() {
  auto& loads = State().loads;
  if (loads.empty()) return;
  // Taken out of the queue first, since a builder may request a load while this loop runs; such a
  // request waits for the next call.
  std::vector<std::shared_ptr<AsyncOperation::State>> pending;
  pending.swap(loads);
  for (auto& load : pending) {
    // An async load starts at 2: the first call leaves 1 and reports 1 - 1/2 = 0.5, the second
    // reaches 0 and loads.
    if (--load->framesLeft > 0) {
      load->progress = 1.0f - static_cast<float>(load->framesLeft) / kAsyncLoadFrames;
      loads.push_back(load);
      continue;
    }
    LoadSceneNow(load->scene);
    load->progress = 1.0f;
    load->done = true;
  }
}

void SceneManager::Forget() {
  // Registered builders stay. An AsyncOperation still held by a caller keeps its record, which no
  // longer advances.
  State().loads.clear();
  State().active.clear();
}
