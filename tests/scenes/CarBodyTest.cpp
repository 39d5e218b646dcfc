/*
 * Builds player, opponent and team-mate cars from their prefabs and checks what a player would see
 * or hear of them. The appearance tests read the object tree through a shared search by part name,
 * which the paint lookup also uses. The tests of brake lights, puddles and arrival smoke change or
 * place something, step the runtime, and only then read the result, because the components react
 * while frames run. The puddle test also resets the runtime for each kind of car.
 */
#include "scenes/CarBody.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "RuntimeFixture.h"
#include "combat/EnemyScreenSpaceUIScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Prefab.h"
#include "platform/core/Time.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/CarController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/WheelCollider.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteSheet.h"
#include "presentation/SmokeIntanition.h"
#include "scenes/AICars.h"
#include "scenes/GameLayers.h"
#include "scenes/PlayerCars.h"
#include "scenes/SceneLooks.h"
#include "state/MConstants.h"

namespace {
class CarBodyTest : public RuntimeFixture {};

// Passing true includes inactive objects, so parts that are switched off still count. Only objects
// with a MeshRenderer are found; an empty parent of the same name is not.
std::vector<GameObject*> Named(const GameObject& root, std::string_view name) {
  std::vector<GameObject*> found;
  for (MeshRenderer* r : root.GetComponentsInChildren<MeshRenderer>(true))
    if (r->gameObject().name == name) found.push_back(&r->gameObject());
  return found;
}

// Needs a car with at least one BodyShell, since front() on an empty result is undefined.
Color PaintOf(const GameObject& car) { return Named(car, "BodyShell").front()->GetComponent<MeshRenderer>()->material->color; }

TEST_F(CarBodyTest, EveryGarageCarHasItsOwnSilhouetteAndBrakeLightsThatFollowTheBrake) {
  std::set<std::vector<float>> silhouettes;
  float x = 0;
  for (const Prefab* prefab : PlayerCarPrefabs()) {
    GameObject& car = Instantiate(*prefab, {x += 10, 0, 0});
    ASSERT_EQ(Named(car, "BodyShell").size(), 1u) << prefab->name();
    const Mesh* shell = Named(car, "BodyShell").front()->GetComponent<MeshFilter>()->mesh.get();
    std::vector<float> outline;
    // Only height and length go in, so two shells that differ in width alone count as the same
    // silhouette. The comparison is exact and follows vertex order.
    for (Vector3 v : shell->vertices()) outline.insert(outline.end(), {v.y, v.z});
    silhouettes.insert(outline);
    EXPECT_EQ(Named(car, "CabinGlass").size(), 1u);
    EXPECT_EQ(Named(car, "Headlight").size(), 2u);
    // Four wheels times two models, dry and splash, gives eight; both exist at once and the hidden
    // one is counted too.
    EXPECT_EQ(Named(car, "Tyre").size(), 8u) << "each wheel looks one way dry and another in water";
    EXPECT_EQ(Named(car, "Rim").size(), 8u);

    const std::vector<GameObject*> brake = Named(car, "BrakeLight");
    ASSERT_EQ(brake.size(), 2u);
    // The lights are read only after a frame has run, here and after each change of brakeInput.
    // The pointers gathered above stay usable while the lights are switched on and off.
    Runtime::Get().Frame(Time::fixedDeltaTime());
    EXPECT_FALSE(brake[0]->activeSelf());
    car.GetComponent<CarController>()->brakeInput = 1.0f;
    Runtime::Get().Frame(Time::fixedDeltaTime());
    EXPECT_TRUE(brake[0]->activeSelf() && brake[1]->activeSelf()) << prefab->name();
    car.GetComponent<CarController>()->brakeInput = 0.0f;
    Runtime::Get().Frame(Time::fixedDeltaTime());
    EXPECT_FALSE(brake[0]->activeSelf());
  }
  // The set drops equal outlines, so one repeated shape makes it smaller than the garage.
  EXPECT_EQ(silhouettes.size(), PlayerCarPrefabs().size()) << "no two cars share a body shape";
  EXPECT_GE(Named(Instantiate(*PlayerCarPrefabs()[3]), "Wing").size(), 1u) << "the sports car carries a wing";
}

TEST_F(CarBodyTest, OpponentsAndTeamMatesWearColoursNoGarageCarWears) {
  const auto far = [](Color a, Color b) {
    // Sums the differences of the three channels: magenta (1, 0, 1) against white (1, 1, 1) gives
    // 1 and passes, while 0.1 in each channel gives 0.3 and fails.
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.5f;
  };
  const Color opponent = PaintOf(Instantiate(AICarPrefab(AICarKind::Opponent)));
  const Color teamMate = PaintOf(Instantiate(AICarPrefab(AICarKind::TeamMate), {0, 0, 10}));
  EXPECT_TRUE(far(opponent, teamMate));
  float x = 0;
  for (const Prefab* prefab : PlayerCarPrefabs()) {
    const Color paint = PaintOf(Instantiate(*prefab, {x += 10, 0, 20}));
    EXPECT_TRUE(far(paint, opponent)) << prefab->name();
    EXPECT_TRUE(far(paint, teamMate)) << prefab->name();
  }
}

TEST_F(CarBodyTest, RivalsAndTeamMatesAlsoDifferByTheShapeOfTheirBadge) {
  // For players who cannot tell magenta from white and cyan: a pointer over a rival, a check over a team-mate.
  const auto glyph = [](GameObject& car) -> const Sprite* {
    const EnemyScreenSpaceUIScript* bar = car.GetComponent<EnemyScreenSpaceUIScript>();
    // A car without the bar or its side marker yields null instead of stopping the test with a
    // crash.
    if (!bar || !bar->sideMarker) return nullptr;
    const Transform* g = bar->sideMarker->transform().Find("Glyph");
    return g ? g->gameObject().GetComponent<Image>()->sprite : nullptr;
  };
  EXPECT_EQ(glyph(Instantiate(AICarPrefab(AICarKind::Opponent))), SpriteSheet::Find("ArrowDown"));
  EXPECT_EQ(glyph(Instantiate(AICarPrefab(AICarKind::TeamMate), {0, 0, 10})), SpriteSheet::Find("Check"));
}
}  // namespace

namespace {
TEST_F(CarBodyTest, EveryCarsWheelsThrowWaterInAPuddleAndNotBesideIt) {
  struct Case {
    const char* name;
    const Prefab& prefab;
    int partsPerWheel;  // a tyre, a rim and three spokes
  } cases[] = {{"player", *PlayerCarPrefabs()[0], 5}, {"opponent", AICarPrefab(AICarKind::Opponent), 5},
               {"team-mate", AICarPrefab(AICarKind::TeamMate), 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Runtime::Get().Reset();
    SetUpGameLayers();
    GameObject& ground = GameObject::Create("Ground");
    ground.SetLayer(Layers::GroundLayer);
    // One unit thick and centred at -0.5, the box has its top at y = 0, level with the puddle.
    ground.AddComponent<BoxCollider>(BoxColliderDef{.center = {0, -0.5f, 0}, .size = {100, 1, 100}});
    Puddle({0, 0, 0}, 3.0f, ground.transform());
    GameObject& wet = Instantiate(c.prefab, {0, 0.2f, 0});
    GameObject& dry = Instantiate(c.prefab, {20, 0.2f, 0});
    // Time for both cars to drop the last 0.2 onto the ground and for the wheels to react to the
    // water.
    Frames(30);
    const auto shown = [](const GameObject& car, std::string_view look) {
      int parts = 0;
      // Both looks are searched, but only enabled renderers directly under the named model count.
      for (MeshRenderer* r : car.GetComponentsInChildren<MeshRenderer>(true))
        if (r->enabled() && r->transform().parent()->gameObject().name == look) ++parts;
      return parts;
    };
    // With five parts per wheel this is 4 * (5 + 1) = 24 in the puddle, against 4 * 5 = 20 on dry
    // ground.
    EXPECT_EQ(shown(wet, "WaterWheel"), 4 * (c.partsPerWheel + 1)) << "every part of every wheel, and the spray";
    EXPECT_EQ(shown(wet, "Wheel"), 0);
    EXPECT_EQ(shown(dry, "WaterWheel"), 0);
    EXPECT_EQ(shown(dry, "Wheel"), 4 * c.partsPerWheel);
  }
}
}  // namespace

namespace {
TEST_F(CarBodyTest, ThePlayersCarArrivesInAPuffOfTyreSmokeAndAScreech) {
  GameObject& car = Instantiate(*PlayerCarPrefabs()[2], {0, 0.5f, 0});
  Frames(1);
  const SmokeIntanition* burst = car.GetComponent<SmokeIntanition>();
  ASSERT_TRUE(burst);
  ASSERT_EQ(burst->particles().size(), 4u);
  for (const Handle<ParticleEmitter>& e : burst->particles()) {
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->emitting);
    EXPECT_NE(e->transform().parent()->gameObject().GetComponent<WheelCollider>(), nullptr) << "at a wheel";
  }
  // The screech is checked early, while it should still sound; the emitters are checked about 1.3
  // seconds after arrival, by when the puff must have ended.
  Runtime::Get().RunGameSeconds(0.3);
  EXPECT_TRUE(burst->audioSkidMarks->isPlaying());
  Runtime::Get().RunGameSeconds(1.0);
  for (const Handle<ParticleEmitter>& e : burst->particles()) EXPECT_FALSE(e->emitting);
}
}  // namespace
