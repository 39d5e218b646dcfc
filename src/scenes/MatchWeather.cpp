#include "scenes/MatchWeather.h"

#include <algorithm>
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/Texture.h"
#include "presentation/SnowController.h"
#include "presentation/WeatherEffcetManager.h"
#include "scenes/ThemeLooks.h"

namespace {
/// A thin vertical streak down the middle of a square, brightest halfway
/// down: one raindrop in motion on a camera-facing particle.
std::shared_ptr<Texture> RainStreak() {
  constexpr int kWidth = 32, kHeight = 32;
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

/// The theme's sky under heavy cloud: greyed and darkened.
std::shared_ptr<Material> Overcast(const Material& clear) {
  auto sky = std::make_shared<Material>(clear);
  const auto grey = [](Color c, float light) {
    const float mean = (c.r + c.g + c.b) / 3.0f;
    return Color{Mathf::Lerp(c.r, mean, 0.8f) * light, Mathf::Lerp(c.g, mean, 0.8f) * light,
                 Mathf::Lerp(c.b, mean, 0.8f) * light, 1};
  };
  sky->name = "RainySky";
  sky->color = grey(clear.color, 0.6f);
  sky->horizonColor = grey(clear.horizonColor, 0.7f);
  sky->groundColor = grey(clear.groundColor, 0.6f);
  return sky;
}
}  // namespace

void BuildMatchWeather(Transform& parent, Camera& camera, EnvSetting theme) {
  GameObject& weather = GameObject::Create("Weather", &parent);
  WeatherEffcetManager& manager = weather.AddComponent<WeatherEffcetManager>();
  const auto& clearSky = LooksOf(theme).sky;
  manager.clearDaySkyBox = clearSky;
  manager.rainyDaySkyBox = Overcast(*clearSky);
  manager.clearDayAmbientLight = kClearDayAmbientLight;
  manager.clearDayEffect = GameObject::Create("ClearDay", &weather.transform());

  GameObject& rain = GameObject::Create("RainEffect", &weather.transform());
  GameObject& drops = GameObject::Create("RainFall", &rain.transform());
  ParticleEmitter& emitter = drops.AddComponent<ParticleEmitter>();
  // Drops from a sheet of cloud round the view, falling fast: about 1,200 in the air.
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
  SnowController& follow = rain.AddComponent<SnowController>();
  follow.Camera = camera;
  follow.RainFallParticleSystem = drops;
  follow.RainForwardOffset = 8.0f;  // the sheet of cloud centred ahead, where the chase camera looks
  rain.SetActive(false);
  manager.rainEffect = rain;
}
