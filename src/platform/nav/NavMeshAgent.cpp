#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/Navigation.h"

void NavMeshAgent::OnEnable() {
  if (crowdId_ < 0) crowdId_ = Navigation::Get().Join(*this);
}

// The agent keeps its place in the crowd until the next planning step, so
// that switching it off and on again within a step (a restart) carries on
// from the plan it had; a destination must be given again either way.
void NavMeshAgent::OnDisable() {
  if (crowdId_ >= 0) Navigation::Get().crowd_.ResetPath(crowdId_);
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (crowdId_ < 0 || !isActiveAndEnabled()) return false;
  return Navigation::Get().crowd_.SetDestination(crowdId_, target);
}

void NavMeshAgent::ResetPath() {
  if (crowdId_ >= 0) Navigation::Get().crowd_.ResetPath(crowdId_);
}

Vector3 NavMeshAgent::desiredVelocity() const {
  return crowdId_ < 0 || !isActiveAndEnabled() ? Vector3::zero() : Navigation::Get().crowd_.desiredVelocity(crowdId_);
}
