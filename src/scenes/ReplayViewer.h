// Watching a recorded match in a window: the match plays again from its
// recording at 0.5x, 1x, 2x or 4x of real time, or stands paused, seen
// through the match's own chase camera or a free camera that orbits the ball
// (or the car). The player's keys reach the viewer, not the match:
//   C         chase camera / free orbit camera
//   Space     pause
//   1 2 3 4   0.5x 1x 2x 4x
//   N / B     jump to the next / previous goal or kill (3 s before it)
//   arrows    turn and near the orbit camera (a mouse drag turns it too)
//   Escape    back to the results: the rest of the match runs undrawn
// The viewer ends once the replayed match shows its results.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/input/InputEvent.h"
#include "scenes/ReplayPlayback.h"

class Camera;
class Text;

class ReplayViewer {
 public:
  static constexpr float kSpeeds[] = {0.5f, 1.0f, 2.0f, 4.0f};
  /// A jump lands this long before the goal or kill it goes to.
  static constexpr double kLeadSeconds = 3.0;

  ReplayViewer(ReplayPlayback playback, InputSystem& input) : playback_(std::move(playback)), input_(input) {}

  /// Builds the recorded match again and starts playing it at 1x.
  void Start();
  /// One displayed frame that took `realSeconds`: the recorded frames that
  /// are due at the current speed, then the picture. False once the viewer
  /// has ended (the match shows its results, or the recording is over).
  bool DisplayFrame(double realSeconds);

  bool paused() const { return paused_; }
  float speed() const { return kSpeeds[speedIndex_]; }
  bool orbiting() const { return orbiting_; }
  /// Runs undrawn to recorded frame `frame`, from the start when it lies behind.
  void Seek(size_t frame);
  /// The viewer's keys, as the devices deliver them.
  void OnDeviceEvent(const InputEvent& event);

 private:
  void Restart();
  void BuildOverlay();
  void UpdateOrbit(double realSeconds);
  void UpdateOverlay();
  /// The frame to land on for the next (+1) or previous (-1) goal or kill.
  void Jump(int direction);
  void Finish();

  ReplayPlayback playback_;
  InputSystem& input_;
  Handle<GameObject> overlay_;
  Handle<Text> status_;
  Handle<Camera> orbitCamera_;
  double budget_ = 0.0;  // real seconds owed to the recording at the current speed
  int speedIndex_ = 1;
  bool paused_ = false;
  bool orbiting_ = false;
  bool finishRequested_ = false;
  float orbitAngle_ = 0.0f, orbitDistance_ = 18.0f;
  int orbitTurn_ = 0, orbitNear_ = 0;  // arrow keys held: -1, 0, 1
  bool dragging_ = false;
  float dragX_ = 0.0f;
  bool ended_ = false;
};
