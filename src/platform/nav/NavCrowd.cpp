#include "platform/nav/NavCrowd.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/DetourObstacleAvoidance.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/core/Debug.h"
#include "platform/nav/NavMesh.h"

namespace {
constexpr int kMaxAgents = 64;
// Only for DetourCrowd's own placement search; agents are projected onto the
// mesh before they reach it.
constexpr float kMaxAgentRadius = 4.0f;
constexpr int kMaxNeighbourCircles = 16;
constexpr int kMaxBoundarySegments = 16;
// How far from the mesh a point is still taken to its nearest polygon, metres:
// a close look first, which touches few polygons, then a wide one.
constexpr float kNearSearch = 4.0f;
constexpr float kFarSearch = 50.0f;
// An agent keeps its path while its object stays on the first polygons of
// it; anywhere else it has gone off the path (or been put down elsewhere) and
// plans afresh from there.
constexpr int kPathLookAhead = 3;
constexpr float kMoveTolerance = 0.1f;
// A destination closer than this to the last one planned keeps the path; one
// within the slide distance (a chased car a few steps on) moves the path's end
// along the mesh; a farther one is planned afresh, which costs a path search.
constexpr float kSameDestination = 0.01f;
constexpr float kSlideDistance = 2.0f;
// An agent this close to the end of its path has arrived and stops wanting
// to move; short of it, the crowd eases it in over twice its radius.
constexpr float kArrivalDistance = 0.1f;

// Other agents and walls this close are steered round, metres.
float AvoidanceRange(const NavCrowd::AgentParams& p) { return std::max(p.radius * 12.0f, 1.0f); }

float* Ptr(Vector3& v) { return &v.x; }
const float* Ptr(const Vector3& v) { return &v.x; }
Vector3 ToVector(const float* p) { return {p[0], p[1], p[2]}; }
// The very same point, down to the sign of a zero.
bool SameBits(Vector3 a, Vector3 b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// How the sampler weighs the velocities it tries; the same for every agent.
const dtObstacleAvoidanceParams kAvoidanceParams = [] {
  dtObstacleAvoidanceParams p{};
  p.velBias = 0.4f;
  p.weightDesVel = 2.0f;
  p.weightCurVel = 0.75f;
  p.weightSide = 0.75f;
  p.weightToi = 2.5f;
  p.horizTime = 2.5f;
  p.gridSize = 33;
  p.adaptiveDivs = 7;
  p.adaptiveRings = 2;
  p.adaptiveDepth = 5;
  return p;
}();

void FreeAvoidance(dtObstacleAvoidanceQuery* q) { dtFreeObstacleAvoidanceQuery(q); }
}  // namespace

struct NavCrowd::Agent {
  bool used = false;
  AgentParams params;
  Vector3 position;          // of its object
  Vector3 onMesh;            // the nearest point of the mesh
  bool hasDestination = false;
  Vector3 destination;       // as asked for
  bool destinationChanged = false;
  bool destinationProjected = false;  // onto the current mesh, as below
  Vector3 destinationOnMesh;
  unsigned destinationPolygon = 0;
  Vector3 plannedTarget;     // on the mesh, last handed to the crowd
  bool targetPlanned = false;
  int detourIndex = -1;      // -1 while not on the crowd (no mesh, or nowhere near it)
  Vector3 steer;             // along the path, before avoidance
  Vector3 desired;
  Vector3 next;
};

NavCrowd::NavCrowd(const NavMesh& mesh)
    : mesh_(mesh), crowd_(nullptr, dtFreeCrowd), avoidance_(dtAllocObstacleAvoidanceQuery(), FreeAvoidance) {
  avoidance_->init(kMaxNeighbourCircles, kMaxBoundarySegments);
  MeshChanged();
}

NavCrowd::~NavCrowd() = default;

void NavCrowd::MeshChanged() {
  crowd_.reset();
  reportedFull_ = false;
  for (Agent& a : agents_) {
    a.detourIndex = -1;
    a.targetPlanned = false;
    a.destinationProjected = false;
    a.desired = a.steer = {};
  }
  if (mesh_.empty()) return;
  crowd_.reset(dtAllocCrowd());
  if (!crowd_->init(kMaxAgents, kMaxAgentRadius, mesh_.detourMesh())) {
    crowd_.reset();
    return;
  }
  *crowd_->getEditableFilter(0) = mesh_.filter();
}

int NavCrowd::Add() {
  int id;
  if (!freeIds_.empty()) {
    id = freeIds_.back();
    freeIds_.pop_back();
  } else {
    id = static_cast<int>(agents_.size());
    agents_.emplace_back();
  }
  agents_[id] = Agent{};
  agents_[id].used = true;
  return id;
}

void NavCrowd::Clear() {
  agents_.clear();
  freeIds_.clear();
  MeshChanged();
}

void NavCrowd::Remove(int id) {
  Agent& a = agents_[id];
  Detach(a);
  a = Agent{};
  freeIds_.push_back(id);
}

void NavCrowd::Place(int id, Vector3 position, const AgentParams& params) {
  agents_[id].position = position;
  agents_[id].params = params;
}

bool NavCrowd::Project(Vector3 point, Vector3& onMesh, unsigned& polygon) const {
  return mesh_.FindNearest(point, kNearSearch, onMesh, polygon) || mesh_.FindNearest(point, kFarSearch, onMesh, polygon);
}

bool NavCrowd::SetDestination(int id, Vector3 destination) {
  Agent& a = agents_[id];
  // Owners give their destination again every step, mostly the same point (a
  // waypoint, a car standing still): the point of the mesh found for it last
  // time still holds while the mesh is the one it was found on.
  if (a.destinationProjected && SameBits(destination, a.destination)) {
    a.hasDestination = true;
    a.destinationChanged = true;
    return true;
  }
  Vector3 onMesh;
  unsigned polygon = 0;
  if (!Project(destination, onMesh, polygon)) return false;
  a.hasDestination = true;
  a.destination = destination;
  a.destinationChanged = true;
  // The step plans towards it on the same mesh: it need not look again.
  a.destinationProjected = true;
  a.destinationOnMesh = onMesh;
  a.destinationPolygon = polygon;
  return true;
}

void NavCrowd::ResetPath(int id) {
  // The plan itself is dropped at the next step, unless a destination comes first.
  Agent& a = agents_[id];
  a.hasDestination = false;
  a.destinationChanged = false;
}

void NavCrowd::Detach(Agent& a) {
  if (crowd_ && a.detourIndex >= 0) crowd_->removeAgent(a.detourIndex);
  a.detourIndex = -1;
  a.targetPlanned = false;
}

void NavCrowd::RequestTarget(Agent& a) {
  a.destinationChanged = false;
  if (!a.destinationProjected) {
    if (!Project(a.destination, a.destinationOnMesh, a.destinationPolygon)) return;
    a.destinationProjected = true;
  }
  const Vector3 onMesh = a.destinationOnMesh;
  const unsigned polygon = a.destinationPolygon;
  if (a.targetPlanned) {
    const float moved = Vector3::Distance(onMesh, a.plannedTarget);
    if (moved < kSameDestination) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.detourIndex);
    if (moved < kSlideDistance && ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
      ag->corridor.moveTargetPosition(Ptr(onMesh), mesh_.detourQuery(), &mesh_.filter());
      return;
    }
  }
  if (crowd_->requestMoveTarget(a.detourIndex, polygon, Ptr(onMesh))) {
    a.plannedTarget = onMesh;
    a.targetPlanned = true;
  }
}

// Puts the crowd's agent where the object stands, as it is made now.
void NavCrowd::Sync(Agent& a) {
  dtCrowdAgentParams p{};
  p.radius = a.params.radius;
  p.height = std::max(a.params.height, 0.01f);
  p.maxSpeed = a.params.speed;
  // The crowd's own integration is never used; let it follow the plan at once.
  p.maxAcceleration = a.params.speed * 1000.0f;
  p.collisionQueryRange = AvoidanceRange(a.params);
  p.pathOptimizationRange = std::max(a.params.radius * 30.0f, 1.0f);
  p.separationWeight = 0.0f;
  p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;

  // Cars mostly stand on the mesh: the quick look for that comes first.
  Vector3& onMesh = a.onMesh;
  unsigned polygon = 0;
  if (!mesh_.FindStandingOn(a.position, onMesh, polygon) && !Project(a.position, onMesh, polygon)) {
    Detach(a);
    return;
  }
  if (a.detourIndex >= 0) {
    crowd_->updateAgentParameters(a.detourIndex, &p);
    dtCrowdAgent* ag = crowd_->getEditableAgent(a.detourIndex);
    const dtPolyRef* path = ag->corridor.getPath();
    const int ahead = std::min(ag->corridor.getPathCount(), kPathLookAhead);
    bool onPath = std::find(path, path + ahead, static_cast<dtPolyRef>(polygon)) != path + ahead;
    if (onPath) {
      ag->corridor.movePosition(Ptr(onMesh), mesh_.detourQuery(), &mesh_.filter());
      onPath = dtVdist2D(ag->corridor.getPos(), Ptr(onMesh)) <= kMoveTolerance;
    }
    if (onPath) {
      dtVcopy(ag->npos, ag->corridor.getPos());
      dtVcopy(ag->vel, Ptr(a.desired));
    } else {
      Detach(a);
    }
  }
  if (a.detourIndex < 0) {
    a.detourIndex = crowd_->addAgent(Ptr(onMesh), &p);
    if (a.detourIndex < 0) {
      if (!reportedFull_)
        Debug::LogError("NavMeshAgent: more than " + std::to_string(kMaxAgents) +
                        " agents are enabled; the ones beyond stand still");
      reportedFull_ = true;
      return;
    }
    a.targetPlanned = false;
    a.destinationChanged = a.hasDestination;
  }
  if (!a.hasDestination && a.targetPlanned) {
    crowd_->resetMoveTarget(a.detourIndex);
    a.targetPlanned = false;
    a.desired = a.steer = {};
  }
  if (a.destinationChanged) RequestTarget(a);
}

void NavCrowd::Step(float dt) {
  if (!crowd_) return;
  for (Agent& a : agents_)
    if (a.used) Sync(a);
  crowd_->update(dt, nullptr);

  for (Agent& a : agents_) {
    if (!a.used) continue;
    a.steer = {};
    if (a.detourIndex < 0 || !a.hasDestination) continue;
    const dtCrowdAgent* ag = crowd_->getAgent(a.detourIndex);
    if (ag->state != DT_CROWDAGENT_STATE_WALKING) continue;
    if (dtVdist2D(Ptr(a.onMesh), ag->corridor.getTarget()) < kArrivalDistance) continue;
    a.steer = ToVector(ag->dvel);
  }
  for (Agent& a : agents_) {
    if (!a.used) continue;
    a.next = a.steer;
    if (a.steer.sqrMagnitude() > 0.0f) Avoid(a);
  }
  for (Agent& a : agents_)
    if (a.used) a.desired = Vector3::ClampMagnitude(a.next, a.params.speed);
}

// Bends the agent's steering round the agents it gives way to and the mesh's
// edges near it; the velocities of the others are those they wanted last step.
void NavCrowd::Avoid(Agent& a) {
  avoidance_->reset();
  const float range = AvoidanceRange(a.params);
  for (const Agent& other : agents_) {
    if (&other == &a || !other.used || other.detourIndex < 0) continue;
    if (other.params.avoidancePriority > a.params.avoidancePriority) continue;  // it gives way to us
    Vector3 offset = other.onMesh - a.onMesh;
    if (offset.x * offset.x + offset.z * offset.z > (range + other.params.radius) * (range + other.params.radius))
      continue;
    if (std::fabs(offset.y) > (a.params.height + other.params.height) * 0.5f) continue;
    // The sampler assumes both sides share the manoeuvre (it tests 2v - v_self
    // - v_other). Handing it 2 v_other - v_self for a more important agent
    // turns that into twice the true closing velocity: we take the whole
    // manoeuvre, with a margin.
    Vector3 otherVelocity = other.params.avoidancePriority < a.params.avoidancePriority
                                ? other.desired * 2.0f - a.desired
                                : other.desired;
    avoidance_->addCircle(Ptr(other.onMesh), other.params.radius, Ptr(otherVelocity), Ptr(other.steer));
  }
  if (avoidance_->getObstacleCircleCount() == 0) return;

  const dtCrowdAgent* ag = crowd_->getAgent(a.detourIndex);
  for (int i = 0; i < ag->boundary.getSegmentCount(); ++i) {
    const float* s = ag->boundary.getSegment(i);
    if (dtTriArea2D(ag->npos, s, s + 3) < 0.0f) continue;  // facing away
    avoidance_->addSegment(s, s + 3);
  }
  avoidance_->sampleVelocityAdaptive(Ptr(a.onMesh), a.params.radius, a.params.speed, Ptr(a.desired), Ptr(a.steer),
                                     Ptr(a.next), &kAvoidanceParams);
}

Vector3 NavCrowd::desiredVelocity(int id) const {
  const Agent& a = agents_[id];
  return a.hasDestination ? a.desired : Vector3::zero();
}
