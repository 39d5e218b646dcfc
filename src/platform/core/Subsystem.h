// A platform service that takes part in the frame: input is read at its
// start, physics runs inside each game step, rendering at its end.
#pragma once

class Subsystem {
 public:
  virtual ~Subsystem() = default;
  /// Start of the frame, before any game step (input polling).
  virtual void BeginFrame() {}
  /// Inside each game step, after FixedUpdate: simulate `dt` seconds and
  /// dispatch the events collected on the way.
  virtual void Simulate(float /*dt*/) {}
  /// End of the frame, after scene loads (drawing).
  virtual void Render() {}
  /// After a scene has been built, before its first frame.
  virtual void SceneLoaded() {}
  /// After Runtime::Reset has destroyed every object: drop whatever history
  /// would make the next run differ from one in a fresh process.
  virtual void Reset() {}
};
