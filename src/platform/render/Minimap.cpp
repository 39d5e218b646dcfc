#include "platform/render/Minimap.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/core/Vector2.h"
#include "platform/render/Screen.h"

namespace {
// The view covers what a 60-degree camera at the same height would see of the
// ground, so a higher map shows more of the level.
const float kViewSlope = std::tan(30.0f * Mathf::Deg2Rad);
// Under every canvas, as the map itself is: menus opened over a match hide both.
constexpr int kMarkerOrder = -1000;
const Color kMarkerOutline{0.05f, 0.05f, 0.05f, 1};

/// A round dot of `radius` pixels: a fan of triangles, round enough at marker sizes.
void DrawDot(ScreenBatch& batch, Vector2 centre, float radius, Color color) {
  constexpr int kSides = 16;
  const std::array<Vector2, 3> noUv{};
  for (int i = 0; i < kSides; ++i) {
    const float a = 2.0f * Mathf::PI * static_cast<float>(i) / kSides;
    const float b = 2.0f * Mathf::PI * static_cast<float>(i + 1) / kSides;
    batch.DrawTriangle({centre, centre + Vector2{std::cos(a), std::sin(a)} * radius,
                        centre + Vector2{std::cos(b), std::sin(b)} * radius},
                       noUv, color);
  }
}
}  // namespace

const OperationTable& Minimap::operations() const {
  static const OperationTable table = OperationTable::Of<Minimap>(
      {{"ZoomIn", &Minimap::ZoomIn}, {"ZoomOut", &Minimap::ZoomOut}, {"ToggleHidden", &Minimap::ToggleHidden}});
  return table;
}

void Minimap::Awake() {
  camera_ = gameObject().GetComponent<Camera>();
  if (!camera_) {
    Debug::LogError("Minimap: '" + gameObject().name + "' has no Camera");
  } else {
    camera_->orthographic = true;
    camera_->depth = kDepth;
    camera_->clearFlags = Camera::ClearFlags::SolidColor;
    camera_->backgroundColor = {0.08f, 0.1f, 0.12f, 1};
    // Seen from high up the map moves a pixel or two per frame: every other
    // frame is fresh enough, and the map costs half as much.
    camera_->redrawInterval = 2;
    camera_->SetEnabled(!hidden_);
  }
  // Looking straight down, with the world's forward (+Z) at the top of the map.
  transform().SetEulerAngles({90, 0, 0});
}

void Minimap::Start() {
  // Not in Awake: outside a scene build Awake runs inside AddComponent, before
  // the creator has set startHeight.
  height_ = storedHeight_.value_or(startHeight);
  ApplyHeight();
  // Until a car is followed, show the ground below where the map was placed.
  if (!target) transform().SetPosition(transform().position() + offset);
}

void Minimap::SetHeight(float metres) {
  height_ = Mathf::Clamp(metres, kMinHeight, kMaxHeight);
  storedHeight_ = height_;
  ApplyHeight();
}

void Minimap::SetHidden(bool hide) {
  hidden_ = hide;
  if (camera_) camera_->SetEnabled(!hide);
}

void Minimap::ApplyHeight() {
  offset = {0, height_, 0};
  if (!camera_) return;
  camera_->orthographicSize = height_ * kViewSlope;
  camera_->farClipPlane = height_ + 100.0f;  // the ground and anything in a pit below the car
}

void Minimap::LateUpdate() {
  Follower::LateUpdate();
  if (!camera_) return;
  // In the top-right corner, square on any screen shape; the camera's rect
  // is in fractions of the screen.
  const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
  const float scale = Screen::LayoutScale(width, height);
  const float w = side * scale / width, h = side * scale / height;
  camera_->rect = {.x = 1.0f - w - margin * scale / width, .y = 1.0f - h - margin * scale / height, .width = w, .height = h};
}

void Minimap::OnEnable() { Register(kMarkerOrder); }

void Minimap::DrawOverlay(ScreenBatch& batch) {
  GameObject* car = target.get();
  if (!car || !camera_ || !camera_->enabled()) return;
  // Named, not a structured binding: clang 14 (the browser build's) cannot
  // capture those in a lambda.
  const std::array<int, 4> rect = camera_->pixelRect();
  const int x = rect[0], y = rect[1], width = rect[2], height = rect[3];
  const auto inside = [&](const Vector3& p) { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; };
  for (const Marker& marker : markers) {
    const GameObject* thing = marker.target.get();
    if (!thing || !thing->activeInHierarchy()) continue;
    const Vector3 p = camera_->WorldToScreenPoint(thing->transform().position());
    if (!inside(p)) continue;
    const float r = std::max(marker.size * static_cast<float>(height), 5.0f) * 0.5f;
    DrawDot(batch, {p.x, p.y}, r * 1.35f, kMarkerOutline);
    DrawDot(batch, {p.x, p.y}, r, marker.color);
  }
  const Vector3 at = camera_->WorldToScreenPoint(car->transform().position());
  if (!inside(at)) return;
  // North is up on the map, east to the right: the heading is the car's nose
  // seen from above.
  const Vector3 nose = car->transform().forward();
  Vector2 ahead{nose.x, nose.z};
  const float flat = ahead.magnitude();
  ahead = flat > 1e-3f ? ahead / flat : Vector2{0, 1};  // nose straight up or down: show it heading north
  const Vector2 side{ahead.y, -ahead.x};
  const Vector2 centre{at.x, at.y};
  const std::array<Vector2, 3> noUv{};
  auto arrow = [&](float length, Color color) {
    batch.DrawTriangle({centre + ahead * (0.6f * length), centre - ahead * (0.4f * length) + side * (0.4f * length),
                        centre - ahead * (0.4f * length) - side * (0.4f * length)},
                       noUv, color);
  };
  const float length = std::max(markerSize * static_cast<float>(height), 6.0f);
  arrow(length * 1.4f, kMarkerOutline);
  arrow(length, markerColor);
}
