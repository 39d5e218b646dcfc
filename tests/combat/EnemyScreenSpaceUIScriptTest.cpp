// The floating health bar: it shows its owner's share of health, stays over
// the owner on the screen and hides while the owner is out of view.
#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "combat/EnemyScreenSpaceUIScript.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderFixture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "scenes/HealthBar.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// The bar follows its owner only where the scene is drawn.
class EnemyScreenSpaceUIScriptTest : public OffscreenRenderFixture<RuntimeFixture, 320, 180> {
 protected:
  void SetUp() override {
    OffscreenRenderFixture::SetUp();
    // A skip inside the base SetUp returns only from that function, so this one has to leave by
    // itself before it builds a scene nobody will draw.
    if (IsSkipped()) return;
    Runtime::Get().BeginBatch();
    GameObject& cam = GameObject::Create("Main Camera");
    cam.tag = Camera::kMainCameraTag;
    // With no rotation the camera looks along +z: an owner at the origin is 10 units ahead of it,
    // one at z = -20 is 10 units behind.
    cam.transform().SetPosition({0, 2, -10});
    camera = &cam.AddComponent<Camera>();
    owner = &GameObject::Create("AICar");
    car = &owner->AddComponent<TavikSmartAICar>();
    car->SetEnabled(false);  // only its health is of interest here
    bar = &BuildHealthBar(*owner, 2.0f, Color::white());
    Runtime::Get().EndBatch();
    Frames(1);
  }
  Canvas& BarCanvas() const { return *bar->healthPanel->GetComponentInParent<Canvas>(); }

  // Filled by SetUp; they stay null when it skips.
  Camera* camera = nullptr;
  GameObject* owner = nullptr;
  TavikSmartAICar* car = nullptr;
  EnemyScreenSpaceUIScript* bar = nullptr;
};

TEST_F(EnemyScreenSpaceUIScriptTest, RegistersWithItsCarAndShowsItsShareOfHealth) {
  EXPECT_EQ(car->enemyUIScript.get(), bar);
  ASSERT_TRUE(bar->healthSlider);
  struct Case {
    float hp;
    int maxHP;
    float shown;
  };
  // 25 of 100 shows 0.25, a health of -20 is held at 0 instead of going negative, and a maximum of
  // 0 must show an empty bar, not the result of a division by zero.
  const Case cases[] = {{25, 100, 0.25f}, {100, 100, 1.0f}, {-20, 100, 0.0f}, {50, 0, 0.0f}};
  for (const Case& c : cases) {
    car->HP = c.hp;
    car->maxHP = c.maxHP;
    Frames(1);
    EXPECT_FLOAT_EQ(bar->healthSlider->value(), c.shown) << c.hp << " of " << c.maxHP;
  }
}

TEST_F(EnemyScreenSpaceUIScriptTest, FloatsOverItsOwnerOnTheScreenAndHidesOutOfView) {
  const RectTransform& panel = *bar->healthPanel->GetComponent<RectTransform>();
  // The bar was built with a height of 2 and its owner stands at the origin, hence the point (0,
  // 2, 0).
  const Vector3 over = camera->WorldToScreenPoint(Vector3{0, 2, 0});
  // Screen points are in pixels and anchored positions in canvas units, so the expected values are
  // divided by the scale: at 0.5, pixel 160 would be unit 320.
  const float scale = BarCanvas().scaleFactor();
  EXPECT_TRUE(BarCanvas().enabled());
  EXPECT_NEAR(panel.anchoredPosition.x, over.x / scale, 0.01f);
  EXPECT_NEAR(panel.anchoredPosition.y, over.y / scale, 0.01f);

  owner->transform().SetPosition({3, 0, 5});
  Frames(1);
  EXPECT_GT(panel.anchoredPosition.x, over.x / scale) << "follows its owner to the right";

  owner->transform().SetPosition({0, 0, -20});  // behind the camera
  Frames(1);
  EXPECT_FALSE(BarCanvas().enabled());
  // 15 units ahead of the camera but 200 to the side, about 86 degrees off its axis: in front, yet
  // outside the view, which a test for "behind" alone would miss.
  owner->transform().SetPosition({200, 0, 5});  // far off to the side
  Frames(1);
  EXPECT_FALSE(BarCanvas().enabled());
  // Hiding must not be final: the bar has to keep checking while its canvas is off.
  owner->transform().SetPosition({0, 0, 5});
  Frames(1);
  EXPECT_TRUE(BarCanvas().enabled());
}

TEST_F(EnemyScreenSpaceUIScriptTest, OnAnObjectWithoutAnOwnerItDoesNothing) {
  Runtime::Get().BeginBatch();
  GameObject& crate = GameObject::Create("Crate");
  EnemyScreenSpaceUIScript& lonely = BuildHealthBar(crate, 1.0f, Color::white());
  Runtime::Get().EndBatch();
  // Behind the camera, where the test above saw an owned bar hide; without an owner the canvas
  // stays on and the slider stays full.
  crate.transform().SetPosition({0, 0, -20});
  Frames(2);
  EXPECT_FLOAT_EQ(lonely.healthSlider->value(), 1.0f);
  EXPECT_TRUE(lonely.healthPanel->GetComponentInParent<Canvas>()->enabled());
}
}  // namespace
