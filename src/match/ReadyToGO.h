// Holds the player back when the match scene starts: the driving controls
// stay hidden behind the mission panel and, in soccer and free driving, a
// four-step countdown (1.8 s of real time each) during which the level's
// intro cameras show the field. Its end hands the car over, releases the
// ball and declares the match started.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarControls;

class ReadyToGO final : public Component {
 public:
  /// Seconds of real time each countdown picture stays up.
  static constexpr float kStepSeconds = 1.8f;

  /// Countdown step: 5 when the scene starts, 0 when a countdown begins, +1 per step.
  static inline int count = 5;

  /// The countdown pictures, shown one after another.
  std::vector<Handle<GameObject>> TextArray;
  /// Dims the field until the match starts.
  Handle<GameObject> blackImage;
  /// The on-screen driving controls, off until the match starts.
  Handle<CarControls> drivingControls;
  /// Mission panel shown before the start; its start control calls StartGame.
  Handle<GameObject> MissionInfo;
  /// Shown when level 1 starts.
  Handle<GameObject> Tutorial;

  /// The mission panel waits for its start control (level 1, soccer and free
  /// driving); other missions start as soon as the scene does.
  static bool ShowsMissionPanel();

  void StartGame();
  void readyToGo() { Counter(); }
  /// One countdown step, or the start of the match once the four are shown.
  void Counter();

  const OperationTable& operations() const override;
  void Start() override;

 private:
  Sequence NextStepAfterWait();
  void BeginMatch();
  void HidePictures();
};
