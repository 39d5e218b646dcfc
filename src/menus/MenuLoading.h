// The menu scene's loading screen at work: it starts loading the match scene
// in the background and feeds the load's progress to the loading bar.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneManager.h"
#include "presentation/Loading.h"

class MenuLoading final : public Component {
 public:
  static inline Handle<MenuLoading> instance;

  /// The bar on the loading screen.
  Handle<Loading> bar;

  /// Loads `scene` in the background; an empty name (an environment number
  /// outside 1..3) loads nothing.
  static void Start(const std::string& scene);

  void Awake() override;
  void Update() override;

 private:
  AsyncOperation operation_;
  bool loading_ = false;
};
