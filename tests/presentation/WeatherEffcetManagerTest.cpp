/*
 * Checks which sky, effect object and ambient light a weather choice leaves behind, and how often
 * a start picks rain. The fixture builds one manager with two materials and two effect objects;
 * Rainy and Clear then read the result from the global RenderSettings and the effects' active
 * flags. Tests either pass ApplyWeather a chosen draw or let the manager's start pick one.
 * RenderSettings outlives a test, so SetUp saves its light and sky and TearDown restores them.
 */
#include "presentation/WeatherEffcetManager.h"

#include <gtest/gtest.h>

#include "RuntimeFixture.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"

namespace {
class WeatherEffcetManagerTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    saved = RenderSettings::ambientLight;
    savedSky = RenderSettings::skybox;
    weather = &GameObject::Create("Weather").AddComponent<WeatherEffcetManager>();
    // Materials are compared by pointer, so two default ones are enough to tell the skies apart.
    weather->clearDaySkyBox = std::make_shared<Material>();
    weather->rainyDaySkyBox = std::make_shared<Material>();
    weather->clearDayEffect = GameObject::Create("Sunshine");
    weather->rainEffect = GameObject::Create("Rain");
    weather->clearDayAmbientLight = {0.5f, 0.55f, 0.6f, 1};
  }
  void TearDown() override {
    RenderSettings::ambientLight = saved;
    RenderSettings::skybox = savedSky;
    RuntimeFixture::TearDown();
  }
  // Not the opposite of Clear: a half-applied look is neither, which is why the draw test checks
  // both.
  bool Rainy() const {
    return RenderSettings::skybox == weather->rainyDaySkyBox && weather->rainEffect->activeSelf() &&
           !weather->clearDayEffect->activeSelf();
  }
  bool Clear() const {
    return RenderSettings::skybox == weather->clearDaySkyBox && !weather->rainEffect->activeSelf() &&
           weather->clearDayEffect->activeSelf() && RenderSettings::ambientLight == weather->clearDayAmbientLight;
  }
  Color saved;
  std::shared_ptr<Material> savedSky;
  WeatherEffcetManager* weather = nullptr;
};

TEST_F(WeatherEffcetManagerTest, OneDrawInFourIsRainyUnlessClearIsForced) {
  struct Case {
    int draw;
    bool forceClear;
    bool rainy;
  };
  // Draws 14 and 15 pin the boundary: 15 to 19 are rainy, five in twenty. Setting isRainMode makes
  // even 19 clear.
  for (Case c : {Case{0, false, false}, Case{14, false, false}, Case{15, false, true}, Case{19, false, true},
                 Case{19, true, false}}) {
    weather->isRainMode = c.forceClear;
    weather->ApplyWeather(c.draw);
    EXPECT_EQ(Rainy(), c.rainy) << "draw " << c.draw;
    EXPECT_EQ(Clear(), !c.rainy) << "draw " << c.draw;
  }
}

TEST_F(WeatherEffcetManagerTest, AClearDayAfterARainyOneGetsTheScenesAmbientLightBack) {
  weather->ApplyWeather(17);
  EXPECT_EQ(RenderSettings::ambientLight, WeatherEffcetManager::kRainyAmbientLight);
  // The next match's manager, built by the next scene load: the ambient light survived it.
  WeatherEffcetManager& next = GameObject::Create("Weather").AddComponent<WeatherEffcetManager>();
  next.isRainMode = true;
  next.clearDayAmbientLight = {0.5f, 0.55f, 0.6f, 1};
  Frames(1);  // its start chooses the weather
  EXPECT_EQ(RenderSettings::ambientLight, next.clearDayAmbientLight);
}

TEST_F(WeatherEffcetManagerTest, AboutAQuarterOfStartsAreRainy) {
  // A fixed seed makes the count repeatable; it must lie within 40 of 100.
  Random::InitState(7);
  int rainy = 0;
  constexpr int kStarts = 400;
  for (int i = 0; i < kStarts; ++i) {
    weather->Start();
    if (Rainy()) ++rainy;
  }
  EXPECT_NEAR(rainy, kStarts / 4, kStarts / 10);
}
}  // namespace
