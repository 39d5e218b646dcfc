// A path agent: finds the way over the navigation mesh to a destination and
// says which way to go from where its object stands now.
//
// The agent never moves its object. Every game step it plans from the
// object's current world position, so whatever moves the object (its own
// driving, a parent, code that teleports it) is followed at once. Its owner
// reads desiredVelocity and drives there itself.
//
// Off the mesh, the agent plans from the nearest point of the mesh (up to
// 50 m away); a destination off the mesh is taken to the nearest point that
// a path reaches.
// Agents give way to each other by avoidancePriority (see NavCrowd).
//
// Disabling the agent drops its destination. Disabled and enabled again
// within one game step (a restart) and given a destination, it carries on
// from its last plan instead of standing still for a step.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Vector3.h"

class NavMeshAgent : public Component {
 public:
  /// Metres, for avoiding other agents. Walls are kept away by the radius
  /// the mesh was built for (NavMeshBuildSettings::agentRadius).
  float radius = 0.5f;
  /// Metres per second: the longest desiredVelocity.
  float speed = 3.5f;
  /// Metres.
  float height = 2.0f;
  /// 0..99, lower is more important: an agent gives way to equal and more
  /// important ones and is given way to by less important ones.
  int avoidancePriority = 50;

  /// Heads for `target` from the next game step on. Returns false and changes
  /// nothing while the agent is disabled or when no mesh lies within 50 m of
  /// `target`.
  bool SetDestination(Vector3 target);
  /// Forgets the destination: desiredVelocity is zero until the next one.
  /// A new destination given before the next game step keeps the plan going.
  void ResetPath();
  /// World space, length at most `speed`, along the path to the destination
  /// and easing off over the last stretch; zero with no path, at the
  /// destination and while disabled.
  Vector3 desiredVelocity() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Navigation;

  int crowdId_ = -1;  // -1 while not in the crowd (disabled since the last planning step)
};
