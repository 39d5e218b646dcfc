/*
 * Keeps the list of enabled cameras, picks the tagged one or the one that draws the scene from it,
 * and derives the matrices and pixel rectangle of a view. Nothing derived is stored: each call
 * works from the current pose, fields and screen size, and WorldToScreenPoint combines all three
 * results.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

void Camera::OnEnable() {
  // Enabling again takes a new, higher number, so ties in depth go to the latest; the list's own
  // order cannot tell, as removals shuffle it.
  enableOrder_ = ++enableCounter_;
  enabledCameras_.Add(*this);
}

Camera* Camera::main() {
  for (Camera* c : enabledCameras_.items())
    if (c->gameObject().CompareTag(kMainCameraTag)) return c;
  return nullptr;
}

Camera* Camera::SceneCamera() {
  Camera* best = nullptr;
  for (Camera* c : enabledCameras_.items()) {
    if (!c->rect.fillsScreen()) continue;
    if (!best || c->depth > best->depth || (c->depth == best->depth && c->enableOrder_ > best->enableOrder_)) best = c;
  }
  return best;
}

std::array<int, 4> Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  float x0 = std::clamp(rect.x, 0.0f, 1.0f) * w, y0 = std::clamp(rect.y, 0.0f, 1.0f) * h;
  float x1 = std::clamp(rect.x + rect.width, 0.0f, 1.0f) * w, y1 = std::clamp(rect.y + rect.height, 0.0f, 1.0f) * h;
  int px = static_cast<int>(std::lround(x0)), py = static_cast<int>(std::lround(y0));
  // Both edges are rounded and then subtracted, so views sharing an edge leave no gap: on 101
  // pixels, two halves cover 0 to 51 and 51 to 101. The minimum of 1 keeps aspect() from dividing
  // by zero.
  return {px, py, std::max(1, static_cast<int>(std::lround(x1)) - px), std::max(1, static_cast<int>(std::lround(y1)) - py)};
}

float Camera::aspect() const {
  auto r = pixelRect();
  return static_cast<float>(r[2]) / static_cast<float>(r[3]);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  // The inverse of the camera's unscaled pose: scale on a camera does not zoom.
  Quaternion inv = Quaternion::Inverse(transform().rotation());
  // The matrix rotates before it translates, so the negated position has to be rotated as well.
  Vector3 p = inv * -transform().position();
  return Matrix4x4::TRS(p, inv, Vector3::one());
}

Matrix4x4 Camera::projectionMatrix() const {
  // Keeps the near plane above zero and the far plane beyond it, since the projection divides by
  // their difference.
  float n = std::max(nearClipPlane, 1e-4f);
  float f = std::max(farClipPlane, n + 1e-3f);
  if (orthographic) return Matrix4x4::Ortho(orthographicSize, aspect(), n, f);
  return Matrix4x4::Perspective(fieldOfView, aspect(), n, f);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 view = worldToCameraMatrix().MultiplyPoint3x4(world);
  Matrix4x4 proj = projectionMatrix();
  float x = proj.at(0, 0) * view.x + proj.at(0, 1) * view.y + proj.at(0, 2) * view.z + proj.at(0, 3);
  float y = proj.at(1, 0) * view.x + proj.at(1, 1) * view.y + proj.at(1, 2) * view.z + proj.at(1, 3);
  float w = proj.at(3, 0) * view.x + proj.at(3, 1) * view.y + proj.at(3, 2) * view.z + proj.at(3, 3);
  // A point on the camera plane has no projection; keep the numbers finite.
  if (std::fabs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  auto r = pixelRect();
  // Maps -1..1 to the camera's pixels: at x / w = 0.5, a view 800 wide starting at 0 gives 600.
  return {r[0] + (x / w * 0.5f + 0.5f) * r[2], r[1] + (y / w * 0.5f + 0.5f) * r[3], view.z};
}
