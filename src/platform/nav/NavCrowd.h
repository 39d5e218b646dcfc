// The path agents on one navigation mesh: paths, steering along them and
// avoidance between agents, on DetourCrowd. The crowd never moves anything:
// each step it is told where every agent stands and answers with the velocity
// each one should take.
//
// Avoidance goes by priority, lower numbers first: an agent gives way to
// agents of the same priority (each taking half of the manoeuvre) and of more
// important ones (taking all of it), and ignores less important ones, which
// give way to it.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Vector3.h"

class NavMesh;
class dtCrowd;
class dtObstacleAvoidanceQuery;

class NavCrowd {
 public:
  /// As on NavMeshAgent, which hands them over every step.
  struct AgentParams {
    float radius = 0;
    float height = 0;
    float speed = 0;
    int avoidancePriority = 0;
  };

  explicit NavCrowd(const NavMesh& mesh);
  ~NavCrowd();
  NavCrowd(const NavCrowd&) = delete;
  NavCrowd& operator=(const NavCrowd&) = delete;

  /// A new agent with no destination; returns its id.
  int Add();
  void Remove(int id);
  /// Forgets every agent (and the ids handed out) and plans on the mesh as it now is.
  void Clear();
  /// Where the agent stands now and how it is made; read by the next Step.
  void Place(int id, Vector3 position, const AgentParams& params);
  /// Heads for the point of the mesh nearest `destination` (or as near as a
  /// path gets). False, with nothing changed, when the mesh has no point near it.
  bool SetDestination(int id, Vector3 destination);
  /// Drops the destination; the plan goes at the next Step unless a new
  /// destination arrives first, which carries on from it.
  void ResetPath(int id);
  /// Plans every agent from where it was placed.
  void Step(float dt);
  /// World-space velocity, length at most the agent's speed; zero with no
  /// destination or path, at the destination, or off any mesh.
  Vector3 desiredVelocity(int id) const;
  /// Drops every agent's planning state, for a new mesh; destinations are
  /// kept and planned again on it.
  void MeshChanged();

 private:
  struct Agent;

  bool Project(Vector3 point, Vector3& onMesh, unsigned& polygon) const;
  void Sync(Agent& agent);
  void Detach(Agent& agent);
  void RequestTarget(Agent& agent);
  void Avoid(Agent& agent);

  const NavMesh& mesh_;
  std::unique_ptr<dtCrowd, void (*)(dtCrowd*)> crowd_;
  std::unique_ptr<dtObstacleAvoidanceQuery, void (*)(dtObstacleAvoidanceQuery*)> avoidance_;
  std::vector<Agent> agents_;
  std::vector<int> freeIds_;
  bool reportedFull_ = false;
};
