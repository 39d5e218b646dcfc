/*
 * Replaces the global skybox on enabling, unless sky is null.
 */
#include "scenes/ThemeSky.h"

#include "platform/render/RenderSettings.h"

void ThemeSky::OnEnable() {
  if (sky) RenderSettings::skybox = sky;
}
