#include "platform/nav/NavMeshAgent.h"

#include "platform/nav/Navigation.h"

void NavMeshAgent::OnEnable() {
  if (crowdId_ < 0) crowdId_ = Navigation::Get().Join(*this);
}

void NavMeshAgent::OnDisable() {
  if (crowdId_ >= 0) Navigation::Get().Leave(crowdId_);
  crowdId_ = -1;
}

bool NavMeshAgent::SetDestination(Vector3 target) {
  if (crowdId_ < 0) return false;
  return Navigation::Get().crowd_.SetDestination(crowdId_, target);
}

void NavMeshAgent::ResetPath() {
  if (crowdId_ >= 0) Navigation::Get().crowd_.ResetPath(crowdId_);
}

Vector3 NavMeshAgent::desiredVelocity() const {
  return crowdId_ < 0 ? Vector3::zero() : Navigation::Get().crowd_.desiredVelocity(crowdId_);
}
