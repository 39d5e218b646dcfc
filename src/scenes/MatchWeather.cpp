#include "scenes/MatchWeather.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Texture.h"
#include "presentation/SnowController.h"
#include "presentation/WeatherEffcetManager.h"
#include "scenes/SceneLooks.h"
#include "scenes/ThemeLooks.h"

namespace {
constexpr float kWetGroundSide = 600.0f;  // metres: every arena and the mission field

/// A thin vertical streak down the middle of a narrow upright image,
/// brightest halfway down: one raindrop in motion on a camera-facing
/// particle an eighth as wide as it is tall (kRainAspect). The streak fills
/// the middle two of the image's four columns; the clear ones either side
/// only give the filtering its soft edge, and every pixel of the particle is
/// blended, so there is no wider margin.
constexpr float kRainAspect = 0.125f;
std::shared_ptr<Texture> RainStreak() {
  constexpr int kWidth = 4, kHeight = 32;
  auto streak = std::make_shared<Texture>(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float across = std::max(0.0f, 1.0f - std::abs(x + 0.5f - kWidth * 0.5f) / 1.5f);
      const float along = 1.0f - std::abs((y + 0.5f) / (kHeight * 0.5f) - 1.0f);
      streak->SetPixel(x, y, {1, 1, 1, across * across * along});
    }
  streak->wrap = Texture::Wrap::Clamp;
  streak->Apply();
  return streak;
}

/// The theme's sky with each of its colours passed through `change`.
template <typename Change>
std::shared_ptr<Material> Recolored(const Material& clear, const char* name, Change change) {
  auto sky = std::make_shared<Material>(clear);
  sky->name = name;
  sky->color = change(clear.color, 1.0f);
  sky->horizonColor = change(clear.horizonColor, 7.0f / 6.0f);  // the horizon keeps a little more light
  sky->groundColor = change(clear.groundColor, 1.0f);
  return sky;
}

/// The theme's sky under rain clouds: greyed and darkened.
std::shared_ptr<Material> RainySky(const Material& clear) {
  return Recolored(clear, "RainySky", [](Color c, float light) {
    const float mean = (c.r + c.g + c.b) / 3.0f;
    const float scale = 0.6f * light;
    return Color{Mathf::Lerp(c.r, mean, 0.8f) * scale, Mathf::Lerp(c.g, mean, 0.8f) * scale,
                 Mathf::Lerp(c.b, mean, 0.8f) * scale, 1};
  });
}

/// The theme's sky under snow clouds: paled to a bright white-grey.
std::shared_ptr<Material> SnowySky(const Material& clear) {
  return Recolored(clear, "SnowySky", [](Color c, float light) {
    const Color pale = Color::Lerp(c, {0.86f, 0.88f, 0.92f, 1}, 0.7f);
    const float scale = std::min(0.95f * light, 1.0f);
    return Color{pale.r * scale, pale.g * scale, pale.b * scale, 1};
  });
}

/// Rain: drops from a sheet of cloud round the view, falling fast as thin
/// streaks, about 1,200 in the air.
void MakeRain(ParticleEmitter& emitter, SnowController& follow) {
  emitter.emissionBox = {16, 0, 16};
  emitter.direction = Vector3::down();
  emitter.spreadAngle = 4.0f;
  emitter.rateOverTime = 1000.0f;
  emitter.maxParticles = 1300;
  emitter.startLifetime = 1.2f;
  emitter.startSpeed = 18.0f;
  emitter.gravityModifier = 1.0f;
  emitter.startSize = 1.1f;
  emitter.endSize = 1.1f;
  emitter.startColor = {0.8f, 0.85f, 0.95f, 0.8f};
  emitter.endColor = {0.8f, 0.85f, 0.95f, 0.6f};
  emitter.texture = RainStreak();
  emitter.aspect = kRainAspect;
  follow.RainForwardOffset = 8.0f;  // the sheet of cloud centred ahead, where the chase camera looks
}

/// Snow: white flakes drifting down at walking pace, each wandering round
/// its path. They start through a deep layer of air reaching down to the
/// view, so that the view is never bare while the car outruns the flakes
/// that started high: about as many in the air as raindrops.
void MakeSnow(ParticleEmitter& emitter, SnowController& follow) {
  emitter.emissionBox = {16, 6, 16};
  emitter.direction = Vector3::down();
  emitter.spreadAngle = 12.0f;
  emitter.rateOverTime = 220.0f;
  emitter.maxParticles = 1350;
  emitter.startLifetime = 6.0f;
  emitter.startSpeed = 2.4f;
  emitter.swayRadius = 0.6f;
  emitter.swayPeriod = 2.5f;
  emitter.startSize = 0.2f;
  emitter.endSize = 0.2f;
  emitter.startColor = {1, 1, 1, 0.95f};
  emitter.endColor = {0.95f, 0.97f, 1, 0.8f};
  follow.RainHeight = 7.0f;
  follow.RainForwardOffset = 8.0f;
}
}  // namespace

void BuildMatchWeather(Transform& parent, Camera& camera, EnvSetting theme) {
  GameObject& weather = GameObject::Create("Weather", &parent);
  WeatherEffcetManager& manager = weather.AddComponent<WeatherEffcetManager>();
  const ThemeLooks& looks = LooksOf(theme);
  manager.clearDaySkyBox = looks.sky;
  manager.rainyDaySkyBox = looks.snowy ? SnowySky(*looks.sky) : RainySky(*looks.sky);
  manager.clearDayAmbientLight = kClearDayAmbientLight;
  manager.clearDayEffect = GameObject::Create("ClearDay", &weather.transform());

  // The bad-weather group: the falling rain or snow, kept over the view.
  GameObject& badWeather = GameObject::Create("RainEffect", &weather.transform());
  GameObject& fall = GameObject::Create(looks.snowy ? "SnowFall" : "RainFall", &badWeather.transform());
  ParticleEmitter& emitter = fall.AddComponent<ParticleEmitter>();
  SnowController& follow = badWeather.AddComponent<SnowController>();
  follow.Camera = camera;
  follow.RainFallParticleSystem = fall;
  if (looks.snowy)
    MakeSnow(emitter, follow);
  else
    MakeRain(emitter, follow);
  // The ground is wet (or slushy) everywhere a car can drive: every wheel on
  // it throws water, and on a clear day only the puddles do.
  MakeWaterVolume(GameObject::Create("WetGround", &badWeather.transform()), {0, -0.45f, 0},
                  {kWetGroundSide, 1, kWetGroundSide});
  badWeather.SetActive(false);
  manager.rainEffect = badWeather;
}
