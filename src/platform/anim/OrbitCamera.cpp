#include "platform/anim/OrbitCamera.h"

#include "platform/core/Mathf.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void OrbitCamera::LateUpdate() {
  angle = Mathf::Repeat(angle + speed * Time::deltaTime(), 360.0f);
  // Angle 0 sits behind the centre looking along +Z; positive angles turn right.
  Vector3 around = Quaternion::AngleAxis(angle, Vector3::up()) * Vector3::back();
  transform().SetPosition(center + around * distance + Vector3::up() * height);
  transform().LookAt(center);
}
