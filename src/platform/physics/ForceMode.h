// How a force or torque given to a Rigidbody is applied.
#pragma once

enum class ForceMode {
  Force,           // newtons, spread over the game step (mass matters)
  Acceleration,    // metres per second squared, spread over the game step (mass ignored)
  Impulse,         // newton-seconds, applied at once (mass matters)
  VelocityChange,  // metres per second, applied at once (mass ignored)
};
