// A copy of a live scene written against Bullet directly, for measuring what
// our physics layer costs over Bullet itself. It mirrors the active scene's
// colliders (static and trigger boxes, spheres and meshes), rigid bodies
// (compounds of their colliders, with their mass, centre of mass, drag and
// velocity) and wheel colliders (with the torque and steering they have when
// mirrored, held from then on), and steps them as our layer does: four
// substeps a game step, each with the wheels' suspension rays (Bullet's own
// closest-hit ray test, as a game written against Bullet would call it) and
// tyre impulses, Bullet's step, triggers carried with their bodies and the
// contacts read out. Only the benchmarks include Bullet outside the platform.
#pragma once

#include <memory>

class DirectBullet {
 public:
  /// Mirrors the runtime's current scene; the scene itself is left as it is.
  DirectBullet();
  ~DirectBullet();

  /// One 0.02 s game step.
  void Step();
  /// Contact points touching after the last substep, as a game would read them.
  int touching() const;

 private:
  struct World;
  std::unique_ptr<World> world_;
};
