/*
 * Turns one random draw into a clear or rainy day, applied to the global render settings and to
 * the two effect objects.
 */
#include "presentation/WeatherEffcetManager.h"

#include "platform/core/Random.h"
#include "platform/render/RenderSettings.h"

namespace {
constexpr int kClearDraws = 15;  // of 20
}  // namespace

void WeatherEffcetManager::Start() { ApplyWeather(Random::Range(0, 20)); }

void WeatherEffcetManager::ApplyWeather(int draw) {
  const bool clear = draw < kClearDraws || isRainMode;
  if (clear) {
    // Without a sky of its own the day keeps the current one, but still sets its ambient light.
    if (clearDaySkyBox) RenderSettings::skybox = clearDaySkyBox;
    RenderSettings::ambientLight = clearDayAmbientLight;
  } else {
    if (rainyDaySkyBox) RenderSettings::skybox = rainyDaySkyBox;
    RenderSettings::ambientLight = kRainyAmbientLight;
  }
  if (clearDayEffect) clearDayEffect->SetActive(clear);
  if (rainEffect) rainEffect->SetActive(!clear);
}
