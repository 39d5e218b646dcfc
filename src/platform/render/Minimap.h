// The in-match minimap: a top-down orthographic camera that follows the
// player's car and draws into the screen's top-right corner, over the scene.
//
// Its height above the car sets how much of the level it shows. A match
// opens it at `startHeight` (the scene sets that for the game mode); once the
// player has zoomed, their height replaces it in every later match of the
// process. The map can be hidden and shown again without losing its place.
// It is a Follower, so whatever retargets the player's follower to a new car
// moves the map along with it. The followed car is marked by an arrow
// pointing where it heads, drawn over the map at a size that does not change
// with the height (seen from high up, the car itself is a pixel or two); so
// are the markers of other things the player looks for, such as the ball.
// Needs a Camera on the same object.
#pragma once

#include <optional>
#include <vector>

#include "platform/anim/Follower.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenBatch.h"

class Minimap : public Follower, public ScreenOverlay {
 public:
  static constexpr float kMinHeight = 30.0f;
  static constexpr float kMaxHeight = 250.0f;
  static constexpr float kHeightStep = 10.0f;
  static constexpr float kDepth = 10.0f;

  /// Metres above the car when the match opens, unless the player chose a height.
  float startHeight = 60.0f;
  /// Side of the square map and its gap from the top and right edges, in
  /// layout units: it scales with the screen as the UI does, so it keeps
  /// clear of the banner at the top middle and of the driving controls at the
  /// bottom on every screen shape (see Screen::LayoutScale).
  float side = 216.0f;
  float margin = 14.4f;
  /// Length of the car's arrow as a fraction of the map's side, and its colour.
  float markerSize = 0.08f;
  Color markerColor{1.0f, 0.9f, 0.2f, 1};

  /// Something else shown on the map as a round dot, `size` a fraction of
  /// the map's side, at any height (the ball); drawn while its object is active.
  struct Marker {
    Handle<GameObject> target;
    Color color = Color::white();
    float size = 0.07f;
  };
  std::vector<Marker> markers;

  float height() const { return height_; }
  /// Clamps to kMinHeight..kMaxHeight, applies it and keeps it for later matches.
  void SetHeight(float metres);
  void ZoomIn() { SetHeight(height_ - kHeightStep); }
  void ZoomOut() { SetHeight(height_ + kHeightStep); }
  bool hidden() const { return hidden_; }
  void SetHidden(bool hide);
  void ToggleHidden() { SetHidden(!hidden_); }

  /// Forgets the player's choice, as a fresh process would.
  static void ResetStoredHeight() { storedHeight_.reset(); }

  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnEnable() override;
  void OnDisable() override { Unregister(); }
  void DrawOverlay(ScreenBatch& batch) override;
  const OperationTable& operations() const override;

 private:
  void ApplyHeight();

  static inline std::optional<float> storedHeight_;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset(&ResetStoredHeight);
  float height_ = 0.0f;
  bool hidden_ = false;
  Handle<Camera> camera_;
};
