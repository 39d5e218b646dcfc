/*
 * Builds the three theme palettes from a few small material helpers and hands them out by theme
 * value. The palettes are made together on the first lookup and live until the program ends, so
 * whoever asks for a theme gets the same material objects. Ground materials work differently: each
 * request makes a new one, because the tiling belongs to the material, while the checkerboard
 * texture behind it is shared per theme.
 */
#include "scenes/ThemeLooks.h"

#include <array>
#include <memory>

#include "platform/render/Texture.h"

namespace {
std::shared_ptr<Material> Plain(Color c, bool glowing = false) {
  auto m = std::make_shared<Material>();
  m->color = c;
  m->lit = !glowing;  // an unlit colour reads as a light of its own
  return m;
}

std::shared_ptr<Material> SeeThrough(Color c) {
  auto m = Plain(c);
  m->transparent = true;
  return m;
}

/// Diagonal stripes of two colours, one pair per metre along a face.
std::shared_ptr<Material> Stripes(Color a, Color b) {
  // The stripe pattern repeats every 64 pixels in x and in y, exactly the texture's size, so the
  // stripes join up where the texture is repeated.
  constexpr int kSize = 64;
  auto texture = std::make_shared<Texture>(kSize, kSize);
  // The sum x + y is constant along a diagonal, and each run of 32 sums is one stripe. Pixel (0,
  // 0) gives 0 and takes `b`, (40, 0) gives 1 and takes `a`, (40, 30) gives 70 / 32 = 2 and takes
  // `b` again.
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) texture->SetPixel(x, y, ((x + y) / (kSize / 2)) % 2 ? a : b);
  texture->Apply();
  auto m = std::make_shared<Material>();
  m->mainTexture = texture;
  return m;
}

std::shared_ptr<Material> Sky(Color overhead, Color horizon, Color below) {
  auto m = std::make_shared<Material>();
  m->name = "Sky";
  m->color = overhead;
  m->horizonColor = horizon;
  m->groundColor = below;
  return m;
}

ThemeLooks Wood() {
  return {.groundA = {0.36f, 0.6f, 0.3f},
          .groundB = {0.32f, 0.55f, 0.27f},
          .wall = Plain({0.55f, 0.36f, 0.2f}),
          .trim = Plain({0.85f, 0.65f, 0.38f}),
          .accent = Plain({0.2f, 0.42f, 0.2f}),
          .road = Plain({0.52f, 0.43f, 0.32f}),
          .ramp = Plain({0.78f, 0.47f, 0.2f}),
          .goalFrame = Plain({0.96f, 0.93f, 0.85f}),
          .net = SeeThrough({1, 1, 1, 0.35f}),
          .stand = Plain({0.45f, 0.3f, 0.18f}),
          .marking = Plain({0.95f, 0.95f, 0.9f}),
          .sky = Sky({0.3f, 0.55f, 0.95f}, {0.95f, 0.9f, 0.75f}, {0.42f, 0.36f, 0.26f})};
}

ThemeLooks SciFi() {
  return {.groundA = {0.08f, 0.1f, 0.22f},
          .groundB = {0.11f, 0.14f, 0.3f},
          .wall = Plain({0.12f, 0.15f, 0.32f}),
          .trim = Plain({0.1f, 0.9f, 1.0f}, true),
          .accent = Plain({0.95f, 0.2f, 0.8f}, true),
          .road = Plain({0.16f, 0.18f, 0.32f}),
          .ramp = Plain({0.22f, 0.28f, 0.5f}),
          .goalFrame = Plain({0.1f, 0.9f, 1.0f}, true),
          .net = SeeThrough({0.2f, 0.9f, 1.0f, 0.3f}),
          .stand = Plain({0.1f, 0.12f, 0.26f}),
          .marking = Plain({0.3f, 0.85f, 1.0f}, true),
          .sky = Sky({0.02f, 0.02f, 0.1f}, {0.32f, 0.12f, 0.45f}, {0.04f, 0.04f, 0.12f})};
}

// Trim and ramp each get a striped texture of their own; accent and goal frame share a colour but
// not a material, so one can be changed without the other. Only this palette sets `snowy`; the
// other two keep the default, false.
ThemeLooks Metal() {
  const Color orange{0.95f, 0.5f, 0.1f}, yellow{0.98f, 0.82f, 0.1f}, dark{0.12f, 0.12f, 0.13f};
  return {.groundA = {0.56f, 0.57f, 0.6f},
          .groundB = {0.5f, 0.51f, 0.54f},
          .wall = Plain({0.5f, 0.52f, 0.55f}),
          .trim = Stripes(yellow, dark),
          .accent = Plain(orange),
          .road = Plain({0.27f, 0.27f, 0.29f}),
          .ramp = Stripes(orange, dark),
          .goalFrame = Plain(orange),
          .net = SeeThrough({0.75f, 0.75f, 0.78f, 0.35f}),
          .stand = Plain({0.4f, 0.41f, 0.44f}),
          .marking = Plain(yellow),
          .sky = Sky({0.5f, 0.55f, 0.6f}, {0.78f, 0.74f, 0.66f}, {0.3f, 0.3f, 0.3f}),
          .snowy = true};
}
}  // namespace

const ThemeLooks& LooksOf(EnvSetting theme) {
  // The position in this array is the theme's numeric value, so the order here must follow
  // `EnvSetting`. A value outside 0 to 2 falls back to the first entry, Wood. The materials are
  // shared pointers, so a change to one shows on everything that uses it.
  static const std::array<ThemeLooks, 3> looks = {Wood(), SciFi(), Metal()};
  const int index = static_cast<int>(theme);
  return looks[index >= 0 && index < 3 ? index : 0];
}

std::shared_ptr<Material> GroundMaterial(EnvSetting theme, Vector2 tiling) {
  const ThemeLooks& looks = LooksOf(theme);
  // One checkerboard per theme, shared by every ground of that theme while any is alive.
  static std::array<std::weak_ptr<Texture>, 3> checkers;
  const int index = static_cast<int>(theme);
  // Uses the same fallback as `LooksOf`, so an out-of-range theme gets Wood's colours and Wood's
  // slot together.
  std::weak_ptr<Texture>& slot = checkers[index >= 0 && index < 3 ? static_cast<size_t>(index) : 0];
  std::shared_ptr<Texture> checker = slot.lock();
  // The slot holds only a weak reference; the ground materials keep the texture alive. Once the
  // last of them is gone, the next call makes the texture again. The local strong pointer keeps a
  // new texture alive until the material below takes it.
  if (!checker) slot = checker = Texture::Checker(256, 8, looks.groundA, looks.groundB);
  auto m = std::make_shared<Material>();
  m->mainTexture = checker;
  m->mainTextureScale = tiling;
  return m;
}
