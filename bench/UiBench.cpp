// The UI's costs. BM_UI_HudFrame: a frame of a HUD-like canvas of about 100
// widgets (panels, icons, fill bars, buttons with labels, texts), with three
// texts and every bar and gauge changing each frame and two fingers holding
// driving buttons; it measures input handling, layout and building the quads
// for the screen batch. BM_UI_AtlasBuild: the one-off start-up work.
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiAtlas.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Widgets.h"

namespace {
void BM_UI_HudFrame(benchmark::State& state) {
  Runtime& rt = Runtime::Get();
  rt.Reset();
  InputSystem input;
  UiSystem ui;
  Canvas& hud = CreateCanvas("HUD");
  Transform& root = hud.transform();
  int widgets = 0;
  std::vector<Image*> bars;
  std::vector<Text*> live;
  // Four corner panels, each with a title, three icons with counters and a bar.
  for (int p = 0; p < 4; ++p) {
    Vector2 corner{static_cast<float>(p % 2), static_cast<float>(p / 2)};
    Image& panel = CreateImage(root, "Panel", {.anchorMin = corner, .anchorMax = corner, .pivot = corner,
                                               .position = {corner.x ? -20.0f : 20.0f, corner.y ? -20.0f : 20.0f},
                                               .size = {360, 200}},
                               {.color = {0, 0, 0, 0.5f}, .sprite = SpriteSheet::Find("Panel"),
                                .type = Image::Type::Sliced});
    Transform& t = panel.transform();
    CreateText(t, "Title", {.anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .size = {-20, 40}},
               {.text = "Player " + std::to_string(p + 1), .fontSize = 28});
    widgets += 2;
    for (int i = 0; i < 3; ++i) {
      CreateImage(t, "Icon", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {40.0f + 110 * i, 100},
                              .size = {48, 48}},
                  {.sprite = &SpriteSheet::All()[8 + i + 3 * p]});
      CreateText(t, "Count", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = {80.0f + 110 * i, 100},
                              .size = {60, 40}},
                 {.text = std::to_string(i * 7), .fontSize = 24});
      widgets += 2;
    }
    Image& back = CreateImage(t, "BarBack", {.anchorMin = {0, 0}, .anchorMax = {1, 0}, .position = {0, 30},
                                             .size = {-40, 24}},
                              {.color = {0.2f, 0.2f, 0.2f, 1}, .sprite = SpriteSheet::Find("Bar"),
                               .type = Image::Type::Sliced});
    Image& bar = CreateImage(back.transform(), "Bar", RectDef::Stretch(2),
                             {.color = Color::green(), .type = Image::Type::Filled});
    bars.push_back(&bar);
    widgets += 2;
  }
  // Driving buttons with icons, the missile and jump gauges (radial), and labels.
  std::vector<Vector2> buttonsAt;
  for (int i = 0; i < 10; ++i) {
    Vector2 at{130.0f + 110 * i, 300};
    Button& b = CreateButton(root, "Button", {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .position = at,
                                              .size = {100, 100}},
                             {.label = {.text = "B" + std::to_string(i), .fontSize = 20}});
    CreateImage(b.transform(), "Icon", RectDef::Stretch(20), {.sprite = SpriteSheet::Find("ArrowUp"),
                                                               .raycastTarget = false});
    Image& gauge = CreateImage(b.transform(), "Gauge", RectDef::Stretch(-6),
                               {.color = {1, 1, 0, 0.6f}, .sprite = SpriteSheet::Find("Ring"),
                                .type = Image::Type::Filled, .fillMethod = Image::FillMethod::Radial360,
                                .raycastTarget = false});
    bars.push_back(&gauge);
    buttonsAt.push_back(at);
    widgets += 4;
  }
  // A message column, the clock, speed and score.
  for (int i = 0; i < 30; ++i) {
    CreateText(root, "Message", {.anchorMin = {0.5f, 1}, .anchorMax = {0.5f, 1}, .position = {0, -60.0f - 14 * i},
                                 .size = {500, 20}},
               {.text = "Collect missile packs to fire at the opponents", .fontSize = 14});
    ++widgets;
  }
  for (const char* name : {"Clock", "Speed", "Score"})
    live.push_back(&CreateText(root, name, {.anchorMin = {0.5f, 0}, .anchorMax = {0.5f, 0}, .size = {300, 60}},
                               {.fontSize = 48}));
  widgets += 3;
  Runtime::Get().AddSubsystem(input);
  Runtime::Get().AddSubsystem(ui);
  input.Inject({.type = InputEvent::Type::TouchDown, .position = buttonsAt[0], .touchId = 1});
  input.Inject({.type = InputEvent::Type::TouchDown, .position = buttonsAt[9], .touchId = 2});
  ScreenBatch batch;
  long frame = 0;
  auto step = [&] {
    ++frame;
    live[0]->text = std::to_string(frame / 3600) + ":" + std::to_string(frame / 60 % 60);
    live[1]->text = std::to_string(frame % 240) + " km/h";
    live[2]->text = std::to_string(frame % 7) + " - " + std::to_string(frame % 5);
    for (size_t i = 0; i < bars.size(); ++i) bars[i]->fillAmount = static_cast<float>((frame + i * 13) % 100) / 100;
    ui.BeginFrame();
    batch.Clear();
    hud.DrawOverlay(batch);
  };
  step();  // builds the atlas and the text layouts once
  const long long before = AllocationCount();
  for (auto _ : state) step();
  state.counters["allocations_per_frame"] =
      static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
  state.counters["widgets"] = widgets;
  state.counters["quads"] = static_cast<double>(batch.vertices().size()) / 6;
  Runtime::Get().RemoveSubsystem(ui);
  Runtime::Get().RemoveSubsystem(input);
  rt.Reset();
}
BENCHMARK(BM_UI_HudFrame)->Unit(benchmark::kMicrosecond);

// Start-up cost of the UI: drawing the procedural sprites and baking the font.
void BM_UI_AtlasBuild(benchmark::State& state) {
  for (auto _ : state) {
    UiAtlas atlas;
    benchmark::DoNotOptimize(atlas.font());
  }
}
BENCHMARK(BM_UI_AtlasBuild)->Unit(benchmark::kMillisecond);
}  // namespace
