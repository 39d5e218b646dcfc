#include "platform/nav/Navigation.h"

#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/StaticLevelGeometry.h"
#include "platform/physics/PhysicsWorld.h"

Navigation& Navigation::Get() {
  static Navigation navigation;
  return navigation;
}

Navigation::Navigation() : crowd_(mesh_) {
  // Joining after physics puts planning after each physics step: agents plan
  // from where the bodies have just been moved, for the next FixedUpdate.
  PhysicsWorld::Get();
  Runtime::Get().AddSubsystem(*this);
}

Navigation::~Navigation() { Runtime::Get().RemoveSubsystem(*this); }

void Navigation::Rebuild(const NavMeshBuildSettings& settings) { Build(CollectStaticLevelGeometry(dynamicLayers_), settings); }

void Navigation::Build(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings) {
  Clear();  // the crowd lets go of the old mesh before it goes
  mesh_.Build(triangles, settings);
  crowd_.MeshChanged();
}

void Navigation::Clear() {
  mesh_.Clear();
  crowd_.MeshChanged();
}

void Navigation::Reset() {
  agents_.clear();
  joined_.clear();
  dynamicLayers_ = 0;
  mesh_.Clear();
  crowd_.Clear();
}

int Navigation::Join(NavMeshAgent& agent) {
  int id = crowd_.Add();
  if (id >= static_cast<int>(agents_.size())) {
    agents_.resize(id + 1);
    joined_.resize(id + 1, false);
  }
  agents_[id] = agent;
  joined_[id] = true;
  return id;
}

void Navigation::Leave(int id) {
  crowd_.Remove(id);
  agents_[id].reset();
  joined_[id] = false;
}

void Navigation::Simulate(float dt) {
  for (size_t id = 0; id < agents_.size(); ++id) {
    if (!joined_[id]) continue;
    NavMeshAgent* agent = agents_[id].get();
    // Agents switched off (or destroyed) since the last step leave the crowd now.
    if (!agent || !agent->isActiveAndEnabled()) {
      if (agent) agent->crowdId_ = -1;
      Leave(static_cast<int>(id));
      continue;
    }
    NavCrowd::AgentParams params{.radius = agent->radius,
                                 .height = agent->height,
                                 .speed = agent->speed,
                                 .avoidancePriority = agent->avoidancePriority};
    crowd_.Place(static_cast<int>(id), agent->transform().position(), params);
  }
  crowd_.Step(dt);
}
