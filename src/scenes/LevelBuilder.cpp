/*
 * Turns the plain data of one level into a tree of scene objects under a single root. The values
 * are copied onto the Level component first, then marker objects are made for the poses and handed
 * to it as handles, and last come the track, the hurdles and the ball volumes. Everything hangs
 * under the root, so switching that one object off at the end puts the whole level to sleep.
 */
#include "scenes/LevelBuilder.h"

#include <algorithm>

#include "match/Level.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "presentation/FieldOfViewWithTime.h"
#include "presentation/SemiHurdleController.h"
#include "scenes/SceneLooks.h"
#include "scenes/ThemeLooks.h"

namespace {
// Upper limit only: a barrier thinner than this gets a trim as narrow as itself.
constexpr float kTrimWidth = 0.6f;
constexpr float kTrimHeight = 0.3f;

// The pose is set relative to the parent, so a marker moves along if its level is moved.
GameObject& Marker(const std::string& name, const Pose& pose, Transform& parent) {
  GameObject& o = GameObject::Create(name, &parent);
  o.transform().SetLocalPosition(pose.position);
  o.transform().SetLocalEulerAngles(pose.rotation);
  return o;
}

// Keeps the order of the poses, one object for each; an empty list gives an empty result.
std::vector<Handle<GameObject>> Markers(const std::string& name, const std::vector<Pose>& poses, Transform& parent) {
  std::vector<Handle<GameObject>> out;
  for (const Pose& pose : poses) out.push_back(Marker(name, pose, parent));
  return out;
}

// The box position and rotation are passed on with the parent, and the theme decides the look of
// each kind.
void TrackPiece(const TrackPieceData& piece, const ThemeLooks& looks, Transform& parent) {
  const BoxData& b = piece.box;
  switch (piece.kind) {
    case TrackPieceData::Kind::Road: Solid("Road", b.size, looks.road, b.position, b.rotation, parent); break;
    case TrackPieceData::Kind::Ramp: Ramp(b.size, looks.ramp, b.position, b.rotation, parent); break;
    case TrackPieceData::Kind::Barrier: {
      // A trim runs round the top edge, however large the barrier.
      GameObject& barrier = Solid("Barrier", b.size, looks.wall, b.position, b.rotation, parent);
      Transform& t = barrier.transform();
      // Half sizes, because the trims are children of the barrier and are placed from its centre.
      const float top = b.size.y / 2, x = b.size.x / 2, z = b.size.z / 2;
      // For a barrier 10 by 0.4 the width is 0.4 instead of 0.6, so opposite strips never reach
      // past the far side.
      const float width = std::min({kTrimWidth, b.size.x, b.size.z});
      // Moving the centre in by half the width lines the strip's outer side up with the wall: with
      // z = 2 and width 0.6 it sits at 1.7 and ends at 2. The extra 0.1 of length stands out 0.05
      // at each end.
      Solid("Trim", {b.size.x + 0.1f, kTrimHeight, width}, looks.trim, {0, top, z - width / 2}, {}, t, false);
      Solid("Trim", {b.size.x + 0.1f, kTrimHeight, width}, looks.trim, {0, top, -z + width / 2}, {}, t, false);
      Solid("Trim", {width, kTrimHeight, b.size.z + 0.1f}, looks.trim, {x - width / 2, top, 0}, {}, t, false);
      Solid("Trim", {width, kTrimHeight, b.size.z + 0.1f}, looks.trim, {-x + width / 2, top, 0}, {}, t, false);
      break;
    }
  }
}
}  // namespace

Level& BuildLevel(const LevelData& data, const std::string& name, Transform& parent) {
  GameObject& object = GameObject::Create(name, &parent);
  Transform& root = object.transform();
  Level& level = object.AddComponent<Level>();
  level.missionStatement = data.missionStatement;
  level.isTimedMission = data.isTimedMission;
  level.isSurvivalMission = data.isSurvivalMission;
  level.time = data.time;
  level.isRespawnAble = data.isRespawnAble;
  level.minimumGoals = data.minimumGoals;
  level.minimumCarsToDestroy = data.minimumCarsToDestroy;
  level.levelEnvSetting = data.levelEnvSetting;

  level.LastKnownPosition = Marker("LastKnownPosition", data.LastKnownPosition, root);
  level.ballPostion = Marker("BallPosition", {data.ballPostion, {}}, root);
  int number = 0;
  for (const Pose& pose : data.CamerasList) {
    GameObject& camera = Marker("IntroCamera" + std::to_string(++number), pose, root);
    Camera& view = camera.AddComponent<Camera>();
    // Each view of the countdown opens wide and closes in on the field while it shows.
    FieldOfViewWithTime& zoom = camera.AddComponent<FieldOfViewWithTime>();
    zoom.camera = view;
    // Set here as well, so that the view already has the wide angle before the zoom has run.
    view.fieldOfView = zoom.StartFielOfView;
    view.depth = static_cast<float>(number);  // a later camera shows over the earlier ones
    // Each intro camera starts switched off on its own, so activating the level does not show it.
    camera.SetActive(false);
    level.CamerasList.push_back(camera);
  }
  level.SpwanPoints = Markers("SpawnPoint", data.SpwanPoints, root);
  level.enemyResetPositions = Markers("EnemyResetPosition", data.enemyResetPositions, root);
  level.playerAIResetPositions = Markers("PlayerAIResetPosition", data.playerAIResetPositions, root);

  const ThemeLooks& looks = LooksOf(data.levelEnvSetting);
  Transform& track = GameObject::Create("Track", &root).transform();
  for (const TrackPieceData& piece : data.track) TrackPiece(piece, looks, track);
  if (!data.hurdles.empty()) {
    // Two groups of blocks that take turns standing on the road, swapping every ten seconds.
    SemiHurdleController& hurdles = GameObject::Create("Hurdles", &root).AddComponent<SemiHurdleController>();
    // Group 1 goes to List1 and any other number to List2; the level file reader lets only 1 and 2
    // through.
    for (const HurdleData& h : data.hurdles) {
      GameObject& block = Solid("Hurdle", h.box.size, looks.trim, h.box.position, h.box.rotation, hurdles.transform());
      (h.group == 1 ? hurdles.List1 : hurdles.List2).push_back(block);
    }
  }
  for (const BoxData& b : data.ballTriggers) {
    GameObject& volume = Marker("BallTrigger", {b.position, b.rotation}, root);
    volume.tag = Tags::BallTrigger;
    // A trigger reports what enters it without blocking it.
    volume.AddComponent<BoxCollider>(BoxColliderDef{.size = b.size, .isTrigger = true});
  }
  object.SetActive(false);
  return level;
}
