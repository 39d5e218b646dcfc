#include "DrivingTrials.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Prefab.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"
#include "platform/vehicle/CarController.h"

namespace {
constexpr float kStep = 0.02f;
constexpr int kStepsPerSecond = 50;
constexpr float kG = 9.81f;

/// Flat ground at y = 0 over x0..x1, z0..z1, in square tiles of `tile` metres.
void TiledGround(float x0, float x1, float z0, float z1, float tile, TrialGround kind) {
  for (float x = x0; x < x1; x += tile)
    for (float z = z0; z < z1; z += tile) {
      GameObject& o = GameObject::Create("Tile");
      if (kind == TrialGround::Boxes) {
        o.transform().SetPosition({x + tile / 2, -0.5f, z + tile / 2});
        o.AddComponent<BoxCollider>(BoxColliderDef{.size = {tile, 1, tile}});
      } else {
        o.transform().SetPosition({x, 0, z});
        o.AddComponent<MeshCollider>(
            MeshColliderDef{.vertices = {{0, 0, 0}, {0, 0, tile}, {tile, 0, tile}, {tile, 0, 0}},
                            .triangles = {0, 1, 2, 0, 2, 3}});
      }
    }
}

/// An empty world with the usual gravity and every layer colliding.
void FreshWorld() {
  Runtime::Get().Reset();
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b) Physics::IgnoreLayerCollision(a, b, false);
  Physics::SetGravity({0.0f, -kG, 0.0f});
}

/// The car standing at the origin, heading +z, settled.
CarController& PlaceCar(const Prefab& prefab) {
  CarController& car = *Instantiate(prefab, {0, 0.3f, 0}).GetComponent<CarController>();
  for (int i = 0; i < kStepsPerSecond; ++i) Runtime::Get().Frame(kStep);
  return car;
}

void Step() { Runtime::Get().Frame(kStep); }

/// Gas that holds a speed figure, for the trials that need a steady pace.
float HoldSpeed(const CarController& car, float target) { return Mathf::Clamp01((target - car.speed()) * 0.15f + 0.3f); }

float TiltDegrees(const CarController& car) {
  return std::acos(Mathf::Clamp(car.transform().up().y, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

bool AllWheelsDown(const CarController& car) {
  for (const auto& w : car.wheels)
    if (!w->isGrounded()) return false;
  return true;
}

/// Straight-line figures: the sprint, the top speeds, the stop from 100.
void Straights(const Prefab& prefab, TrialGround ground, DrivingFigures& f) {
  FreshWorld();
  // The seam between two rows of tiles runs under the car's left wheels.
  TiledGround(-40.85f, 40, -20, 4200, 20, ground);
  CarController& car = PlaceCar(prefab);
  auto watch = [&] {
    f.worstTiltDegrees = std::max(f.worstTiltDegrees, TiltDegrees(car));
    if (!AllWheelsDown(car)) ++f.airborneSteps;
  };
  car.gasInput = 1.0f;
  float best = 0.0f;
  int sinceBetter = 0, sprintSteps = 0, limiterSteps = 0;
  for (int i = 1; i <= 45 * kStepsPerSecond && sinceBetter < 3 * kStepsPerSecond; ++i) {
    Step();
    watch();
    const float t = static_cast<float>(i) * kStep;
    if (f.zeroTo60 == 0.0f && car.speed() >= 60.0f) f.zeroTo60 = t;
    if (f.zeroTo100 == 0.0f && car.speed() >= 100.0f) f.zeroTo100 = t;
    if (f.zeroTo100 == 0.0f) {
      ++sprintSteps;
      if (car.engineRPM() >= 0.98f * car.tuning.maxEngineRPM) ++limiterSteps;
    }
    // Top speed: the best figure once it has stopped rising by more than a little.
    if (car.speed() > best + 0.2f) {
      best = car.speed();
      sinceBetter = 0;
    } else {
      ++sinceBetter;
    }
    f.topSpeed = std::max(f.topSpeed, car.speed());
  }
  f.limiterShare = static_cast<float>(limiterSteps) / static_cast<float>(std::max(sprintSteps, 1));
  car.boostInput = CarController::kMaxBoost;
  for (int i = 0; i < 15 * kStepsPerSecond; ++i) {
    car.NoS = 100.0f;
    Step();
    watch();
    f.topWithNitrous = std::max(f.topWithNitrous, car.speed());
  }
  car.boostInput = 1.0f;
  car.gasInput = 0.0f;
  car.brakeInput = 0.5f;
  for (int i = 0; i < 20 * kStepsPerSecond && car.speed() > 103.0f; ++i) Step();
  car.brakeInput = 0.0f;
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    car.gasInput = HoldSpeed(car, 100.0f);
    Step();
  }
  car.gasInput = 0.0f;
  car.brakeInput = 1.0f;
  const Vector3 start = car.transform().position();
  for (int i = 0; i < 10 * kStepsPerSecond && car.speed() > 1.0f; ++i) Step();
  f.brakingFrom100 = Vector3::Distance(car.transform().position(), start);
}

/// Degrees between where the body points and where it goes, once it moves.
float SlideDegrees(const CarController& car) {
  const Vector3 local = car.transform().InverseTransformDirection(car.rigid()->velocity());
  return local.z > 1.0f ? std::fabs(std::atan2(local.x, local.z)) * Mathf::Rad2Deg : 0.0f;
}

/// A wide pad of tiles with the car settled in its middle.
CarController& OnPad(const Prefab& prefab, TrialGround ground) {
  FreshWorld();
  TiledGround(-400, 400, -400, 400, 50, ground);
  return PlaceCar(prefab);
}

/// Full lock at walking pace, then at speed.
void FullLock(const Prefab& prefab, TrialGround ground, DrivingFigures& f) {
  CarController& car = OnPad(prefab, ground);
  const Rigidbody& body = *car.rigid();
  car.steerInput = 1.0f;
  float speedSum = 0.0f, yawSum = 0.0f;
  for (int i = 0; i < 8 * kStepsPerSecond; ++i) {
    car.gasInput = HoldSpeed(car, 12.0f);
    Step();
    if (i >= 5 * kStepsPerSecond) {
      speedSum += body.velocity().magnitude();
      yawSum += std::fabs(body.angularVelocity().y);
    }
  }
  f.turningCircle = 2.0f * speedSum / std::max(yawSum, 1e-3f);

  // Full lock at 80 with the gas half down: how far the tail steps out.
  car.steerInput = 0.0f;
  car.gasInput = 1.0f;
  for (int i = 0; i < 20 * kStepsPerSecond && car.speed() < 80.0f; ++i) Step();
  car.gasInput = 0.6f;
  car.steerInput = 1.0f;
  for (int i = 0; i < 2 * kStepsPerSecond; ++i) {
    Step();
    f.slideDegrees = std::max(f.slideDegrees, SlideDegrees(car));
  }
}

/// The skidpad: a circle driven faster and faster, steering for a point ahead
/// on it. Sideways acceleration and lean are averaged over half a second, and
/// count only while the car holds its line.
void Skidpad(const Prefab& prefab, TrialGround ground, DrivingFigures& f) {
  CarController& skidpad = OnPad(prefab, ground);
  const Rigidbody& rig = *skidpad.rigid();
  constexpr float kRadius = 40.0f;
  const Vector3 centre{kRadius, 0, 0};
  constexpr int kWindow = kStepsPerSecond / 2;
  float accel[kWindow] = {}, roll[kWindow] = {};
  int onLine = 0;
  Vector3 last = rig.velocity();
  for (int i = 0; i < 40 * kStepsPerSecond; ++i) {
    const Transform& t = skidpad.transform();
    Vector3 out = t.position() - centre;
    out.y = 0.0f;
    const float off = out.magnitude() - kRadius;
    out = out.normalized();
    // Clockwise seen from above: the car turns right around the centre.
    const Vector3 ahead = centre + Quaternion::AngleAxis(15.0f + 0.2f * skidpad.speed(), Vector3::up()) * out * kRadius;
    Vector3 forward = t.forward();
    forward.y = 0.0f;
    const float bearing = Vector3::SignedAngle(forward, ahead - t.position(), Vector3::up());
    skidpad.steerInput = Mathf::Clamp(bearing / 8.0f, -1.0f, 1.0f);
    skidpad.gasInput = HoldSpeed(skidpad, 30.0f + 70.0f * static_cast<float>(i) / (40.0f * kStepsPerSecond));
    Step();
    // The part of the velocity's change across the path: the car's course
    // bending, whichever way the body points.
    const Vector3 v = rig.velocity();
    const Vector3 change = (v - last) / kStep;
    const Vector3 along = v.sqrMagnitude() > 0.01f ? v.normalized() : Vector3::forward();
    last = v;
    accel[i % kWindow] = Vector3::ProjectOnPlane(change, along).magnitude() / kG;
    roll[i % kWindow] = std::asin(Mathf::Clamp(std::fabs(skidpad.transform().right().y), 0.0f, 1.0f)) * Mathf::Rad2Deg;
    onLine = std::fabs(off) < 2.0f ? onLine + 1 : 0;
    if (onLine < kWindow || i < 5 * kStepsPerSecond) continue;
    float a = 0.0f, r = 0.0f;
    for (int k = 0; k < kWindow; ++k) {
      a += accel[k] / kWindow;
      r += roll[k] / kWindow;
    }
    if (a > f.corneringG) {
      f.corneringG = a;
      f.rollDegrees = r;
    }
  }
}
}  // namespace

DrivingFigures MeasureCar(const Prefab& car, TrialGround ground) {
  DrivingFigures f;
  Straights(car, ground, f);
  FullLock(car, ground, f);
  Skidpad(car, ground, f);
  Runtime::Get().Reset();
  return f;
}

std::string FiguresHeading() {
  return "| Car | 0-60 s | 0-100 s | Top | Top with nitrous | Braking 100-0 m | Turning circle m | Cornering g "
         "| Roll deg | Tail out deg | Worst tilt deg | Airborne steps |\n"
         "|---|---|---|---|---|---|---|---|---|---|---|---|";
}

std::string FormatFigures(const std::string& name, const DrivingFigures& f) {
  char line[256];
  std::snprintf(line, sizeof line, "| %s | %.1f | %.1f | %.0f | %.0f | %.1f | %.1f | %.2f | %.1f | %.1f | %.1f | %d |",
                name.c_str(),
                f.zeroTo60, f.zeroTo100, f.topSpeed, f.topWithNitrous, f.brakingFrom100, f.turningCircle, f.corneringG,
                f.rollDegrees, f.slideDegrees, f.worstTiltDegrees, f.airborneSteps);
  return line;
}
