#include "scenes/ReplayViewer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "match/LevelsManager.h"
#include "platform/core/Mathf.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "scenes/UiKit.h"

using namespace ui;

namespace {
// Above the HUD and the match's screens, below the adverts.
constexpr int kOverlayOrder = 500;
// The free camera orbits this high over its target, this fast (degrees per
// real second with an arrow held, metres per second nearer or further).
constexpr float kOrbitHeight = 7.0f;
constexpr float kOrbitTurnSpeed = 90.0f;
constexpr float kOrbitZoomSpeed = 12.0f;
constexpr float kOrbitNearest = 6.0f, kOrbitFurthest = 60.0f;
constexpr float kDragDegreesPerPixel = 0.3f;
// However long a displayed frame took, it runs at most this many recorded
// frames, so that a slow frame at 4x does not snowball.
constexpr int kMaxFramesPerDisplay = 16;

std::string Clock(double seconds) {
  const int s = static_cast<int>(std::max(0.0, seconds));
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", s / 60, s % 60);
  return text;
}

// What the free camera circles: the ball while it is in play, else the car.
const GameObject* OrbitTarget() {
  const LevelsManager* levels = LevelsManager::instance.get();
  if (!levels) return nullptr;
  if (const GameObject* ball = levels->RocketBall.get(); ball && ball->activeInHierarchy()) return ball;
  return levels->player.get();
}
}  // namespace

void ReplayViewer::Start() { Restart(); }

void ReplayViewer::Restart() {
  // The devices are the viewer's while the match plays its recording.
  playback_.Start(input_, false, [this](const InputEvent& e) { OnDeviceEvent(e); });
  budget_ = 0.0;
  BuildOverlay();
}

void ReplayViewer::BuildOverlay() {
  Canvas& canvas = CreateCanvas("ReplayViewer", kOverlayOrder);
  overlay_ = canvas.gameObject();
  Transform& root = canvas.transform();
  // Above the status bar: the top of the screen is the HUD's and the banner's.
  Image& badge = Panel(root, "Badge", At({0, 0}, {30, 68}, {170, 44}, {0, 0}), {0.85f, 0.15f, 0.2f, 0.9f});
  badge.raycastTarget = false;
  Label(badge.transform(), "Text", RectDef::Stretch(), "REPLAY", 28, kInk);
  Image& bar = Panel(root, "Bar", At({0.5f, 0}, {0, 12}, {1240, 48}, {0.5f, 0}), kPanel);
  bar.raycastTarget = false;
  status_ = Label(bar.transform(), "Status", RectDef::Stretch(6), "", 20, kInk);

  GameObject& eye = GameObject::Create("ReplayOrbitCamera");
  Camera& camera = eye.AddComponent<Camera>();
  camera.depth = 100.0f;  // over the match's own cameras while it is on
  camera.SetEnabled(orbiting_);
  orbitCamera_ = camera;
  UpdateOverlay();
}

bool ReplayViewer::DisplayFrame(double realSeconds) {
  if (ended_) return false;
  Runtime& runtime = Runtime::Get();
  if (finishRequested_) {
    Finish();
    return false;
  }
  if (!paused_) budget_ += realSeconds * speed();
  runtime.SetDrawing(false);
  int ran = 0;
  while (!playback_.finished() && playback_.frame() < playback_.frames() && ran < kMaxFramesPerDisplay &&
         budget_ >= playback_.record().tape.FrameSeconds(playback_.frame())) {
    budget_ -= playback_.record().tape.FrameSeconds(playback_.frame());
    playback_.Step();
    ++ran;
  }
  runtime.SetDrawing(true);
  if (ran == kMaxFramesPerDisplay) budget_ = 0.0;
  if (ran == 0) input_.PollDevicesAside();  // no frame read the devices: the viewer's keys still count
  if (playback_.finished()) {
    Finish();
    return false;
  }
  if (!overlay_) BuildOverlay();  // the recorded match changed scenes
  UpdateOrbit(realSeconds);
  UpdateOverlay();
  runtime.Redraw();
  return true;
}

void ReplayViewer::Seek(size_t frame) {
  frame = std::min(frame, playback_.frames());
  if (frame < playback_.frame()) Restart();
  Runtime::Get().SetDrawing(false);
  while (playback_.frame() < frame && !playback_.finished()) playback_.Step();
  Runtime::Get().SetDrawing(true);
  budget_ = 0.0;
}

void ReplayViewer::Jump(int direction) {
  const InputTape& tape = playback_.record().tape;
  // The landing frame of each mark: kLeadSeconds of recorded time before it.
  auto landing = [&tape](size_t markFrame) {
    size_t f = std::min(markFrame, tape.frames());
    for (double lead = 0; f > 0 && lead < kLeadSeconds; --f) lead += tape.FrameSeconds(f - 1);
    return f;
  };
  const size_t now = playback_.frame();
  const auto& marks = playback_.marks();
  if (direction > 0) {
    for (const auto& m : marks)
      if (landing(m.frame) > now + 1) return Seek(landing(m.frame));
  } else {
    // A mark just landed on counts as the current one: go to the one before it.
    for (auto m = marks.rbegin(); m != marks.rend(); ++m)
      if (landing(m->frame) + 60 < now) return Seek(landing(m->frame));
    Seek(0);
  }
}

void ReplayViewer::OnDeviceEvent(const InputEvent& e) {
  using Type = InputEvent::Type;
  const bool down = e.type == Type::KeyDown;
  if (e.type == Type::KeyDown || e.type == Type::KeyUp) {
    switch (e.key) {
      case KeyCode::LeftArrow: orbitTurn_ = down ? -1 : 0; return;
      case KeyCode::RightArrow: orbitTurn_ = down ? 1 : 0; return;
      case KeyCode::UpArrow: orbitNear_ = down ? 1 : 0; return;
      case KeyCode::DownArrow: orbitNear_ = down ? -1 : 0; return;
      default: break;
    }
  }
  if (e.type == Type::MouseButtonDown && e.mouseButton == 0) {
    dragging_ = true;
    dragX_ = e.position.x;
  } else if (e.type == Type::MouseButtonUp && e.mouseButton == 0) {
    dragging_ = false;
  } else if (e.type == Type::MouseMove && dragging_) {
    orbitAngle_ += (e.position.x - dragX_) * kDragDegreesPerPixel;
    dragX_ = e.position.x;
  }
  if (!down) return;
  switch (e.key) {
    case KeyCode::C:
    case KeyCode::Tab:
      orbiting_ = !orbiting_;
      if (Camera* camera = orbitCamera_.get()) camera->SetEnabled(orbiting_);
      break;
    case KeyCode::Space: paused_ = !paused_; break;
    case KeyCode::Alpha1: speedIndex_ = 0; break;
    case KeyCode::Alpha2: speedIndex_ = 1; break;
    case KeyCode::Alpha3: speedIndex_ = 2; break;
    case KeyCode::Alpha4: speedIndex_ = 3; break;
    case KeyCode::N: Jump(1); break;
    case KeyCode::B: Jump(-1); break;
    case KeyCode::Escape: finishRequested_ = true; break;
    default: break;
  }
}

void ReplayViewer::UpdateOrbit(double realSeconds) {
  const float dt = static_cast<float>(realSeconds);
  orbitAngle_ += orbitTurn_ * kOrbitTurnSpeed * dt;
  orbitDistance_ = Mathf::Clamp(orbitDistance_ - orbitNear_ * kOrbitZoomSpeed * dt, kOrbitNearest, kOrbitFurthest);
  Camera* camera = orbitCamera_.get();
  const GameObject* target = OrbitTarget();
  if (!camera || !target) return;
  const Vector3 centre = target->transform().position();
  const Quaternion round = Quaternion::Euler(0, orbitAngle_, 0);
  const Vector3 eye = centre + round * Vector3(0, 0, -orbitDistance_) + Vector3(0, kOrbitHeight, 0);
  camera->transform().SetPositionAndRotation(eye, Quaternion::LookRotation(centre - eye, Vector3::up()));
}

void ReplayViewer::UpdateOverlay() {
  Text* status = status_.get();
  if (!status) return;
  const InputTape& tape = playback_.record().tape;
  double at = 0, total = 0;
  for (size_t f = 0; f < tape.frames(); ++f) (f < playback_.frame() ? at : total) += tape.FrameSeconds(f);
  total += at;
  char speedText[16];
  std::snprintf(speedText, sizeof speedText, "%gx", speed());
  status->text = std::string(paused_ ? "PAUSED" : speedText) + "   " + Clock(at) + " / " + Clock(total) + "   " +
                 (orbiting_ ? "ORBIT" : "CHASE") +
                 "      C camera   SPACE pause   1-4 speed   N / B next / last goal   ESC results";
}

void ReplayViewer::Finish() {
  if (!playback_.finished()) Seek(playback_.frames());
  playback_.Stop();
  if (GameObject* overlay = overlay_.get()) Destroy(*overlay);
  if (Camera* camera = orbitCamera_.get()) Destroy(camera->gameObject());
  ended_ = true;
}
