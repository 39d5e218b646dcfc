// The game's clocks. Game time is scaled by `timeScale`; the runtime advances
// every clock once per frame and nothing else writes them.
//
// While the game is held (a full-screen advert is up, as a phone pauses the
// app under one) game time stands still whatever the time scale, and the
// frame's unscaled time is 0; the time scale the game set is kept untouched,
// so it applies again as it was once the hold ends.
#pragma once

class Time {
 public:
  /// One game step is this much game time (50 steps per game second).
  static constexpr float kFixedDeltaTime = 0.02f;
  /// At most this much game time passes in one frame, however long it took.
  static constexpr float kMaximumDeltaTime = 0.333f;

  /// Scaled game time of this frame; inside a game step it is the step length.
  static float deltaTime() { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  static float unscaledDeltaTime() { return unscaledDeltaTime_; }
  /// The scaled game clock in seconds; inside a game step, the time of that step.
  static float time() { return static_cast<float>(inFixedStep_ ? fixedTime_ : time_); }
  static double timeAsDouble() { return inFixedStep_ ? fixedTime_ : time_; }
  /// Game seconds since the current scene was loaded (scaled like `time`), so
  /// that every match starts its clock-based rules from 0.
  static float timeSinceLevelLoad() { return static_cast<float>(timeAsDouble() - levelLoadTime_); }
  /// Wall-clock seconds since start-up; they pass while the game is held too.
  static float realtimeSinceStartup() { return static_cast<float>(realtime_); }
  static double realtimeAsDouble() { return realtime_; }
  /// Real seconds the current frame took, as the main loop measured them
  /// (1/60 headless), held or not: what a replay needs to repeat the frame.
  static double frameRealSeconds() { return frameRealSeconds_; }
  /// Real seconds the game has run unheld: the clock of real-time waits, so
  /// that a countdown does not run out behind an advert.
  static double playingRealtime() { return realtime_ - heldRealtime_; }
  /// Game time is held (see above).
  static bool held() { return held_; }
  static int frameCount() { return frameCount_; }
  static float timeScale() { return timeScale_; }
  /// Scales game time: 1 is normal, 0.5 slow motion, 0.001 all but frozen.
  static void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

 private:
  friend class Runtime;
  friend class SceneManager;
  static inline float deltaTime_ = 0.0f;
  static inline float unscaledDeltaTime_ = 0.0f;
  static inline double time_ = 0.0;
  static inline double fixedTime_ = 0.0;
  static inline double realtime_ = 0.0;
  static inline double frameRealSeconds_ = 0.0;
  static inline double heldRealtime_ = 0.0;  // real seconds spent held
  static inline double levelLoadTime_ = 0.0;  // `time` when the scene was loaded
  static inline int frameCount_ = 0;
  static inline float timeScale_ = 1.0f;
  static inline bool inFixedStep_ = false;
  static inline bool held_ = false;
};
