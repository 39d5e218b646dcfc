#include "platform/render/Minimap.h"

#include <cmath>

#include "platform/core/Debug.h"
#include "platform/core/Mathf.h"
#include "platform/render/Screen.h"

namespace {
// The view covers what a 60-degree camera at the same height would see of the
// ground, so a higher map shows more of the level.
const float kViewSlope = std::tan(30.0f * Mathf::Deg2Rad);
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
  // Square on any screen shape: widths are in screen-height units.
  float toWidth = static_cast<float>(Screen::height()) / static_cast<float>(Screen::width());
  camera_->rect = {.x = 1.0f - (screenSize + margin) * toWidth,
                   .y = 1.0f - screenSize - margin,
                   .width = screenSize * toWidth,
                   .height = screenSize};
}
