// Holds the player back when the match scene starts: the driving controls
// stay hidden behind the mission panel and, in soccer and free driving, a
// four-step countdown (1.8 s of real time each) during which the level's
// intro cameras show the field. Its end hands the car over, releases the
// ball and declares the match started. On level 1 the HOW TO PLAY panel
// comes first and holds the match (no clock, no car, no rivals) until it is
// closed: by its button, Enter, Escape, or the pad's A or B.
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
  /// Shown when level 1 starts; the match starts when it is closed.
  Handle<GameObject> Tutorial;
  /// The built-in driver closes the tutorial this many seconds after it
  /// opens; below 0 only the player does.
  float tutorialCloseDelay = -1.0f;

  /// The mission panel waits for its start control (level 1, soccer and free
  /// driving); other missions start as soon as the scene does.
  static bool ShowsMissionPanel();

  void StartGame();
  void readyToGo() { Counter(); }
  /// One countdown step, or the start of the match once the four are shown.
  void Counter();
  /// Closes the tutorial and starts the match; nothing when it is not up.
  void CloseTutorial();
  bool isTutorialShown() const { return Tutorial && Tutorial->activeSelf(); }

  const OperationTable& operations() const override;
  void Start() override;
  /// The keys that close the tutorial.
  void Update() override;

 private:
  Sequence NextStepAfterWait();
  void BeginMatch();
  void HidePictures();

  bool tutorialShown_ = false;  // once per match
};
