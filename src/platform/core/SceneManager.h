// Scenes are registered builders. A load destroys every object that does not
// survive loads, then runs the builder; the new scene's components are awoken
// once it is built.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

/// Progress of a scene load started with LoadSceneAsync.
class AsyncOperation {
 public:
  float progress() const { return state_ ? state_->progress : 1.0f; }
  bool isDone() const { return !state_ || state_->done; }

 private:
  friend class SceneManager;
 public:
  /// The shared record of one load (internal to the scene manager).
  struct State {
    std::string scene;
    float progress = 0.0f;
    bool done = false;
    int framesLeft = 0;
  };

 private:
  std::shared_ptr<State> state_;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  static void Register(std::string name, Builder builder);
  static bool IsRegistered(std::string_view name);
  /// Loads a scene at the end of this frame. An unknown name logs an error and
  /// loads nothing.
  static void LoadScene(std::string_view name);
  /// Loads a scene over the following frames; progress runs 0..1.
  static AsyncOperation LoadSceneAsync(std::string_view name);
  /// Loads a scene at once: for start-up and tests, outside the frame.
  static bool LoadSceneNow(std::string_view name);
  /// Name of the scene built last ("" before the first).
  static const std::string& activeSceneName();

 private:
  friend class Runtime;
  /// Runs the loads whose time has come; called by the runtime at frame end.
  static void ProcessLoads();
  static void Forget();
};
