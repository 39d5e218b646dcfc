/*
 * Keeps a camera behind and above a target car. Setting a target places the camera at once; after
 * that each LateUpdate eases a smoothed flat heading, the position and the field of view towards
 * the car's current state. The heading is shared by both paths, and without a target neither moves
 * the camera.
 */
#include "platform/vehicle/ChaseCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

void ChaseCamera::Awake() { instance = this; }

void ChaseCamera::OnEnable() {
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->SetEnabled(true);
}

void ChaseCamera::OnDisable() {
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->SetEnabled(false);
}

float ChaseCamera::FieldOfViewFor(float fov, float aspect) {
  // A zero, negative or NaN aspect also returns the angle unchanged.
  if (!(aspect > 0.0f) || aspect >= kWideAspect) return fov;
  // Widens the vertical angle so a narrow view keeps the horizontal extent it has at kWideAspect;
  // at half that aspect the half-angle's tangent doubles.
  const float halfTan = std::tan(fov * 0.5f * Mathf::Deg2Rad) * kWideAspect / aspect;
  return std::min(2.0f * std::atan(halfTan) * Mathf::Rad2Deg, std::max(fov, kMaxFieldOfView));
}

void ChaseCamera::SetTarget(GameObject& car) {
  target_ = car;
  Snap();
}

Transform* ChaseCamera::target() const {
  GameObject* car = target_.get();
  return car ? &car->transform() : nullptr;
}

// Dereferences the target unchecked, so callers must first make sure there is one.
Vector3 ChaseCamera::Heading() const {
  const Transform* car = target();
  Vector3 forward = car->forward();
  forward.y = 0.0f;
  // Upside down or pointing straight up: keep the last heading.
  return forward.sqrMagnitude() > 0.01f ? forward.normalized() : heading_;
}

void ChaseCamera::Snap() {
  const Transform* car = target();
  if (!car) return;
  heading_ = Heading();
  const Vector3 focus = car->position() + Vector3::up() * lookHeight;
  transform().SetPosition(car->position() - heading_ * distance + Vector3::up() * height);
  transform().LookAt(focus);
  if (Camera* camera = gameObject().GetComponent<Camera>()) camera->fieldOfView = FieldOfViewFor(fieldOfView, camera->aspect());
}

void ChaseCamera::LateUpdate() {
  const Transform* car = target();
  if (!car) return;
  const float dt = Time::deltaTime();
  heading_ = Vector3::Lerp(heading_, Heading(), dt * headingDamping).normalized();
  // Blending two opposite headings can cancel to nearly zero, which would leave no direction to
  // stand behind.
  if (heading_.sqrMagnitude() < 0.5f) heading_ = Heading();
  const Vector3 wanted = car->position() - heading_ * distance + Vector3::up() * height;
  transform().SetPosition(Vector3::Lerp(transform().position(), wanted, dt * positionDamping));
  transform().LookAt(car->position() + Vector3::up() * lookHeight);

  if (Camera* camera = gameObject().GetComponent<Camera>()) {
    float speed = 0.0f;
    if (const Rigidbody* body = car->gameObject().GetComponent<Rigidbody>()) speed = body->velocity().magnitude() * 3.6f;
    // At a speed figure of 100 half of speedFieldOfView is added; from 200 up, all of it.
    const float wantedFov =
        FieldOfViewFor(fieldOfView + speedFieldOfView * Mathf::Clamp01(speed / 200.0f), camera->aspect());
    camera->fieldOfView = Mathf::Lerp(camera->fieldOfView, wantedFov, dt * 2.0f);
  }
}
