#include "scenes/SoccerSetup.h"

#include "platform/anim/SmoothLookAt.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "scenes/SoccerArena.h"
#include "soccer/Ball.h"
#include "soccer/GoalController.h"
#include "soccer/MagnetBallController.h"
#include "soccer/StadiumController.h"
#include "soccer/StoryController.h"
#include "state/MConstants.h"

namespace {
// The replay camera stands high above the side line at midfield, where it can
// turn to either goal.
constexpr Vector3 kReplayCameraAt{SoccerArena::kHalfWidth + 12, 22, 0};
// The stadium's trigger: the ball this deep in the player's half sends the
// team-mate chasing. A sphere, so turning the stadium does not move it.
constexpr Vector3 kDefenceCentre{0, 0, -SoccerArena::kHalfLength * 0.6f};
constexpr float kDefenceRadius = 28.0f;

GameObject& Celebration(Transform& parent) {
  GameObject& effect = GameObject::Create("GoalCelebration", &parent);
  ParticleEmitter& confetti = effect.AddComponent<ParticleEmitter>();
  confetti.direction = Vector3::up();
  confetti.spreadAngle = 55.0f;
  confetti.rateOverTime = 160.0f;
  confetti.startLifetime = 2.0f;
  confetti.startSpeed = 14.0f;
  confetti.startSize = 0.5f;
  confetti.endSize = 0.3f;
  confetti.gravityModifier = 0.6f;
  confetti.startColor = {1.0f, 0.85f, 0.2f, 1};
  confetti.endColor = {1.0f, 0.3f, 0.5f, 0};
  confetti.additive = true;
  effect.SetActive(false);
  return effect;
}

StoryController& GoalReplay(Transform& parent) {
  GameObject& replay = GameObject::Create("GoalReplay", &parent);
  StoryController& story = replay.AddComponent<StoryController>();
  GameObject& camera = GameObject::Create("ReplayCamera", &replay.transform());
  camera.transform().SetPosition(kReplayCameraAt);
  camera.transform().LookAt(Vector3::zero());
  camera.AddComponent<Camera>().fieldOfView = 40.0f;
  SmoothLookAt& look = camera.AddComponent<SmoothLookAt>();
  look.damping = 3.0f;
  look.SetEnabled(false);
  story.camera = camera;
  story.smooth = look;
  story.Particles = Celebration(parent);
  return story;
}

void Stadium(Transform& parent) {
  GameObject& stadium = GameObject::Create("StadiumController", &parent);
  stadium.transform().SetPosition(kDefenceCentre);
  stadium.SetLayer(Layers::BallSensorLayer);
  stadium.AddComponent<SphereCollider>(SphereColliderDef{.radius = kDefenceRadius, .isTrigger = true});
  StadiumController& controller = stadium.AddComponent<StadiumController>();
  // The aim points stay out of the stadium object, so its turn leaves them be.
  GameObject& playerAim = GameObject::Create("PlayerAiHitPoint", &parent);
  playerAim.transform().SetPosition({0, 1, SoccerArena::kHalfLength});
  GameObject& aiAim = GameObject::Create("AiHitPoint", &parent);
  aiAim.transform().SetPosition({0, 1, -SoccerArena::kHalfLength});
  aiAim.transform().SetEulerAngles({0, 180, 0});  // facing the player's goal
  controller.PlayerAiHitPoint = playerAim;
  controller.AiHitPoint = aiAim;
  controller.pitchHalfWidth = SoccerArena::kHalfWidth;
  controller.pitchHalfLength = SoccerArena::kHalfLength;
}

/// Unseen walls standing on the arena's walls up to well above any bounce: a
/// blast or a wild kick lifts the ball over the wall top, and without them it
/// would leave the arena for good. Only the ball meets them.
void BallFence(Transform& parent) {
  constexpr float kBottom = SoccerArena::kGoalHeight + 0.5f;
  constexpr float kTop = 60.0f;
  constexpr float kThick = 2.0f;
  constexpr float kHeight = kTop - kBottom;
  constexpr float kY = kBottom + kHeight / 2;
  constexpr float HX = SoccerArena::kHalfWidth, HZ = SoccerArena::kHalfLength;
  const struct {
    Vector3 at, size;
  } sides[] = {
      {{HX + kThick / 2, kY, 0}, {kThick, kHeight, 2 * HZ + 2 * kThick}},
      {{-HX - kThick / 2, kY, 0}, {kThick, kHeight, 2 * HZ + 2 * kThick}},
      {{0, kY, HZ + kThick / 2}, {2 * HX, kHeight, kThick}},
      {{0, kY, -HZ - kThick / 2}, {2 * HX, kHeight, kThick}},
      {{0, kTop + kThick / 2, 0}, {2 * HX, kThick, 2 * HZ}},
  };
  GameObject& fence = GameObject::Create("BallFence", &parent);
  for (const auto& side : sides) {
    GameObject& wall = GameObject::Create("FenceWall", &fence.transform());
    wall.SetLayer(Layers::BallFenceLayer);
    wall.transform().SetPosition(side.at);
    wall.AddComponent<BoxCollider>(BoxColliderDef{.size = side.size});
  }
}

void ScoreIn(GameObject& arena, const char* post, const char* trigger, bool playerDefends, StoryController& story) {
  Transform* volume = arena.transform().Find(std::string(post) + "/" + trigger);
  if (!volume) {
    Debug::LogError("soccer: " + arena.name + " has no goal trigger " + trigger + "; that goal cannot score");
    return;
  }
  GoalController& goal = volume->gameObject().AddComponent<GoalController>();
  goal.isPlayerGoalPost = playerDefends;
  goal.storyController = story;
}
}  // namespace

void AddBallRules(GameObject& ball) {
  ball.SetLayer(Layers::BallLayer);
  Rigidbody* body = ball.GetComponent<Rigidbody>();
  ball.AddComponent<Ball>().rb = body;
  MagnetBallController& magnet = ball.AddComponent<MagnetBallController>();
  magnet.magnetStrength = kMagnetStrength;
  // A kicked ball leaves its holder's zone and is free: not pulled straight back.
  magnet.looseMagnet = true;
}

void BuildSoccerRules(const std::vector<GameObject*>& arenas, Transform& parent) {
  StoryController& story = GoalReplay(parent);
  Stadium(parent);
  BallFence(parent);
  for (GameObject* arena : arenas) {
    ScoreIn(*arena, "PlayerGoalPost", SoccerArena::kPlayerGoal, true, story);
    ScoreIn(*arena, "OpponentGoalPost", SoccerArena::kOpponentGoal, false, story);
  }
}
