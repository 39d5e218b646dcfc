// The car simulation's global settings: the handling preset every car drives
// with, and how the on-screen controls steer. One set for the whole process;
// scene loads do not reset it, a runtime reset does.
#pragma once

#include "platform/core/Runtime.h"

/// Handling presets, from pure simulation to forgiving arcade handling.
enum class HandlingPreset { Simulator = 0, Racing = 1, SemiArcade = 2, Drift = 3, Fun = 4, Custom = 5 };

/// How much a preset helps the driver. Factors multiply the car's own tyre
/// grip; helpers run 0 (off) .. 1 (strongest).
struct HandlingDef {
  float frontGrip = 1.0f;
  float rearGrip = 1.0f;
  /// Turns the front wheels into a slide, so the car follows where it points.
  float steeringHelper = 0.0f;
  /// Damps yaw beyond what the steering asks for, so the car does not spin.
  float stabilityHelper = 0.0f;
  /// Cuts engine torque while the driven wheels spin.
  float tractionHelper = 0.0f;
  /// Eases a brake off a wheel that locks.
  bool antiLock = false;
};

class CarSettings {
 public:
  static constexpr int kPresetCount = 6;

  /// The preset all cars use, 0..5 (HandlingPreset values).
  static inline int handlingPreset = static_cast<int>(HandlingPreset::Fun);
  /// Steering by tilting the device (on desktop: the Tilt stand-in axis).
  static inline bool useAccelerometerForSteering = false;
  /// Steering by the on-screen wheel.
  static inline bool useSteeringWheelForSteering = false;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] {
    handlingPreset = static_cast<int>(HandlingPreset::Fun);
    useAccelerometerForSteering = useSteeringWheelForSteering = false;
  });

  /// The help a preset gives; Custom uses the car's own `customHandling`.
  /// Values outside 0..5 read as Simulator.
  static const HandlingDef& Preset(int preset);
};
