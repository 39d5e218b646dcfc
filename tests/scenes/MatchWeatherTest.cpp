#include "scenes/MatchWeather.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "presentation/WeatherEffcetManager.h"

namespace {
class MatchWeatherTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    savedAmbient = RenderSettings::ambientLight;
    savedSky = RenderSettings::skybox;
  }
  void TearDown() override {
    RenderSettings::ambientLight = savedAmbient;
    RenderSettings::skybox = savedSky;
    RuntimeFixture::TearDown();
  }
  /// Builds the weather of `theme` over a camera at `view` and gives it a bad day.
  WeatherEffcetManager& BadDay(EnvSetting theme, Vector3 view) {
    GameObject& camera = GameObject::Create("Main Camera");
    camera.transform().SetPosition(view);
    BuildMatchWeather(GameObject::Create("Stadium").transform(), camera.AddComponent<Camera>(), theme);
    Frames(1);  // the manager's start draws the weather: force the bad one after it
    WeatherEffcetManager* manager = GameObject::FindObjectOfType<WeatherEffcetManager>();
    manager->ApplyWeather(19);
    Frames(2);  // the emitter moves over the view
    return *manager;
  }
  static ParticleEmitter& Fall(const WeatherEffcetManager& manager) {
    return *manager.rainEffect->GetComponentInChildren<ParticleEmitter>();
  }
  Color savedAmbient;
  std::shared_ptr<Material> savedSky;
};

TEST_F(MatchWeatherTest, ASnowyThemeSnowsAndTheOthersRain) {
  struct Case {
    EnvSetting theme;
    const char* fall;
  };
  for (Case c : {Case{EnvSetting::WOOD, "RainFall"}, Case{EnvSetting::SCIFI, "RainFall"},
                 Case{EnvSetting::METAL, "SnowFall"}}) {
    Runtime::Get().Reset();
    WeatherEffcetManager& manager = BadDay(c.theme, {0, 2, 0});
    ParticleEmitter& fall = Fall(manager);
    EXPECT_EQ(fall.gameObject().name, c.fall) << static_cast<int>(c.theme);
    EXPECT_TRUE(fall.gameObject().activeInHierarchy());
    EXPECT_EQ(RenderSettings::skybox, manager.rainyDaySkyBox);
  }
}

TEST_F(MatchWeatherTest, SnowflakesDriftDownWhiteAndSlowRoundTheView) {
  const Vector3 view{40, 3, -20};
  ParticleEmitter& snow = Fall(BadDay(EnvSetting::METAL, view));
  // Over the view, ahead of it, within a few metres of its height.
  const Vector3 at = snow.transform().position();
  EXPECT_NEAR(at.x, view.x, 1e-3f);
  EXPECT_GT(at.z, view.z);
  EXPECT_GT(at.y, view.y);
  EXPECT_LT(at.y - view.y, 10.0f);
  EXPECT_GE(snow.startColor.r, 0.95f);
  EXPECT_GE(snow.startColor.b, 0.95f);

  // Run it to its steady state by hand: headless, nothing draws or advances emitters.
  for (int i = 0; i < 400; ++i) snow.Simulate(0.02f);
  ASSERT_GT(snow.particleCount(), 500);
  EXPECT_LE(snow.particleCount(), 1400) << "about as many flakes as raindrops";
  int belowView = 0;
  for (const Particle& p : snow.particles()) {
    EXPECT_LT(p.velocity.magnitude(), 3.0f) << "flakes fall at walking pace, raindrops at 18 m/s";
    if (p.position.y < view.y) ++belowView;
  }
  EXPECT_GT(belowView, 0) << "some flakes reach down past the view";
  // Over a quarter second fresh flakes also wander sideways off their straight paths.
  snow.emitting = false;
  snow.Clear();
  snow.Emit(200);
  std::vector<Particle> before = snow.particles();
  for (int i = 0; i < 12; ++i) snow.Simulate(0.02f);
  int drifted = 0;
  for (size_t i = 0; i < before.size(); ++i) {
    const Vector3 straight = before[i].position + before[i].velocity * 0.24f;
    if (Vector3::Distance(snow.particles()[i].position, straight) > 0.25f) ++drifted;
  }
  EXPECT_GT(drifted, static_cast<int>(before.size()) / 2);
}
}  // namespace
