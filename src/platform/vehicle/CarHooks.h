// How the car simulation reaches the game without knowing it: the game sets
// these once at start-up (the vehicles folder's InstallCarHooks), and the
// car calls whichever is set.
#pragma once

struct CarHooks {
  /// Called at the end of every game step of every active car with its speed figure.
  static inline void (*publishSpeed)(float speed) = nullptr;
  /// Called by a car's sendCarDamage.
  static inline void (*sendDamage)() = nullptr;
};
