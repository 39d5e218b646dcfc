#include "platform/vehicle/CarSettings.h"

namespace {
constexpr HandlingDef kPresets[] = {
    // simulator: the tyres as they are, no help beyond the anti-lock brakes of any road car
    {.frontGrip = 1.0f, .rearGrip = 1.0f, .antiLock = true},
    // racing: a touch more grip, light stability and traction help
    {.frontGrip = 1.05f, .rearGrip = 1.05f, .steeringHelper = 0.1f, .stabilityHelper = 0.3f, .tractionHelper = 0.5f,
     .antiLock = true},
    // semi-arcade
    {.frontGrip = 1.08f, .rearGrip = 1.1f, .steeringHelper = 0.35f, .stabilityHelper = 0.55f,
     .tractionHelper = 0.7f, .antiLock = true},
    // drift: a loose rear that the steering helper catches
    {.frontGrip = 1.05f, .rearGrip = 0.88f, .steeringHelper = 0.6f, .stabilityHelper = 0.25f, .tractionHelper = 0.2f},
    // fun: sticky, steady and forgiving
    {.frontGrip = 1.1f, .rearGrip = 1.15f, .steeringHelper = 0.6f, .stabilityHelper = 0.85f, .tractionHelper = 0.9f,
     .antiLock = true},
    // custom: a placeholder; each car brings its own
    {},
};
}  // namespace

const HandlingDef& CarSettings::Preset(int preset) {
  if (preset < 0 || preset >= kPresetCount) return kPresets[0];
  return kPresets[preset];
}
