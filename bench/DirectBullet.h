// A copy of a live scene written against Bullet directly, for measuring what
// our physics layer costs over Bullet itself. It mirrors the active scene's
// colliders (static and trigger boxes, spheres and meshes), rigid bodies
// (compounds of their colliders, with their mass, centre of mass, drag and
// velocity) and wheel colliders, and steps them as our layer does: four
// substeps a game step, each with the wheels' suspension rays and tyre
// impulses, Bullet's step, triggers carried with their bodies and the contacts
// read out. Both sides get the same: the pairs our layer lets meet (layers,
// no two static objects, no body against its own triggers), the world's
// settings (static objects asleep, bodies swept as ours are, the solver's
// batches), the same exact ray test (platform/physics/BulletRays) and the
// wheels' inputs the caller hands over each step. Only the benchmarks include
// Bullet outside the platform.
#pragma once

#include <memory>
#include <span>
#include <vector>

class WheelCollider;

class DirectBullet {
 public:
  /// What a car's controller sets on one wheel for a step.
  struct WheelInput {
    float motorTorque = 0, brakeTorque = 0, steerAngle = 0;
  };

  /// Mirrors the runtime's current scene; the scene itself is left as it is.
  DirectBullet();
  ~DirectBullet();

  /// The scene's enabled wheels in the order they are mirrored (and their
  /// inputs handed over): body after body, as the scene lists them.
  static std::vector<WheelCollider*> SceneWheels();
  /// The inputs of the next steps, one per wheel in SceneWheels' order.
  void SetWheelInputs(std::span<const WheelInput> inputs);
  /// One 0.02 s game step.
  void Step();
  /// Contact points touching after the last substep, as a game would read them.
  int touching() const;

 private:
  struct World;
  std::unique_ptr<World> world_;
};
