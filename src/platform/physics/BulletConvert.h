// Conversions between our math types and Bullet's. Both use the same axes.
#pragma once

#include <btBulletDynamicsCommon.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector3.h"

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(Vector3 p, Quaternion q) { return btTransform(ToBullet(q), ToBullet(p)); }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }
