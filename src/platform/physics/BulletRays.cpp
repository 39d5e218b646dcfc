#include "platform/physics/BulletRays.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace {

// Exact ray tests in a shape's own frame, `delta` being the whole ray: the
// fraction of it where the ray enters the shape and the outward normal there.
// A ray that starts inside the solid does not meet it, as with Bullet's tests.
bool RayBox(const btVector3& from, const btVector3& delta, const btVector3& half, btScalar& fraction,
            btVector3& normal) {
  btScalar enter = 0, exit = 1;
  int axis = -1;
  btScalar side = 0;
  for (int i = 0; i < 3; ++i) {
    if (btFabs(delta[i]) < SIMD_EPSILON) {
      if (btFabs(from[i]) > half[i]) return false;
      continue;
    }
    const btScalar inverse = 1 / delta[i];
    btScalar near = (-half[i] - from[i]) * inverse, far = (half[i] - from[i]) * inverse;
    btScalar nearSide = -1;  // the face the ray enters by: the one facing against it
    if (near > far) {
      std::swap(near, far);
      nearSide = 1;
    }
    if (near > enter) {
      enter = near;
      axis = i;
      side = nearSide;
    } else if (axis < 0 && near >= 0 && near == enter) {
      axis = i;  // starting on this face
      side = nearSide;
    }
    exit = std::min(exit, far);
    if (enter > exit) return false;
  }
  if (axis < 0) return false;  // starts inside
  fraction = enter;
  normal.setZero();
  normal[axis] = side;
  return true;
}

bool RaySphere(const btVector3& from, const btVector3& delta, btScalar radius, btScalar& fraction, btVector3& normal) {
  const btScalar a = delta.length2();
  const btScalar b = from.dot(delta);
  const btScalar c = from.length2() - radius * radius;
  if (c < 0 || b >= 0 || a <= 0) return false;  // inside, or heading away
  const btScalar discriminant = b * b - a * c;
  if (discriminant < 0) return false;
  const btScalar t = (-b - btSqrt(discriminant)) / a;
  if (t > 1) return false;
  fraction = std::max<btScalar>(t, 0);
  normal = (from + delta * fraction).normalized();
  return true;
}

bool ExactlyTested(const btCollisionShape* shape) {
  return shape->getShapeType() == BOX_SHAPE_PROXYTYPE || shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE;
}

// Walks a ray through the broadphase, testing what it passes with the exact
// tests above where it can (ground boxes, car bodies, the ball) and with
// Bullet's own ray test elsewhere (meshes, capsules). Results go to the
// callback as they would from btCollisionWorld::rayTest.
class RayWalk final : public btBroadphaseAabbCallback {
 public:
  RayWalk(const btVector3& from, const btVector3& to, btCollisionWorld::RayResultCallback& results)
      : from_(from), to_(to), results_(results) {}

  /// Tests one broadphase object; false once nothing can be nearer than the hit found.
  bool process(const btBroadphaseProxy* proxy) override {
    if (results_.m_closestHitFraction == 0) return false;
    if (!results_.needsCollision(const_cast<btBroadphaseProxy*>(proxy))) return true;
    Test(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }

 private:
  void Test(const btCollisionObject& object) {
    const btCollisionShape* shape = object.getCollisionShape();
    const btTransform& pose = object.getWorldTransform();
    if (ExactlyTested(shape)) {
      TestConvex(object, *shape, pose, -1);
      return;
    }
    if (shape->isCompound()) {
      const auto& compound = *static_cast<const btCompoundShape*>(shape);
      const int children = compound.getNumChildShapes();
      bool exact = true;
      for (int i = 0; i < children && exact; ++i) exact = ExactlyTested(compound.getChildShape(i));
      if (exact) {
        for (int i = 0; i < children; ++i)
          TestConvex(object, *compound.getChildShape(i), pose * compound.getChildTransform(i), i);
        return;
      }
    }
    btCollisionWorld::rayTestSingle(btTransform(btMatrix3x3::getIdentity(), from_),
                                    btTransform(btMatrix3x3::getIdentity(), to_), const_cast<btCollisionObject*>(&object),
                                    shape, pose, results_);
  }

  void TestConvex(const btCollisionObject& object, const btCollisionShape& shape, const btTransform& pose, int child) {
    const btTransform inverse = pose.inverse();
    const btVector3 from = inverse * from_;
    const btVector3 delta = inverse.getBasis() * (to_ - from_);
    btScalar fraction;
    btVector3 normal;
    const bool hit = shape.getShapeType() == BOX_SHAPE_PROXYTYPE
                         ? RayBox(from, delta, static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin(),
                                  fraction, normal)
                         : RaySphere(from, delta, static_cast<const btSphereShape&>(shape).getRadius(), fraction, normal);
    if (!hit || fraction >= results_.m_closestHitFraction) return;
    btCollisionWorld::LocalShapeInfo info;
    info.m_shapePart = -1;
    info.m_triangleIndex = child;
    btCollisionWorld::LocalRayResult result(&object, child >= 0 ? &info : nullptr, pose.getBasis() * normal, fraction);
    results_.addSingleResult(result, true);
  }

  btVector3 from_, to_;
  btCollisionWorld::RayResultCallback& results_;
};

}  // namespace

void WalkRay(btBroadphaseInterface& broadphase, const btVector3& a, const btVector3& b,
             btCollisionWorld::RayResultCallback& callback) {
  RayWalk walk(a, b, callback);
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);
  broadphase.aabbTest(lo, hi, walk);
}

void WalkRayAmong(std::span<const btBroadphaseProxy* const> candidates, const btVector3& a, const btVector3& b,
                  btCollisionWorld::RayResultCallback& callback) {
  RayWalk walk(a, b, callback);
  btVector3 lo = a, hi = a;
  lo.setMin(b);
  hi.setMax(b);
  const btDbvtVolume box = btDbvtVolume::FromMM(lo, hi);
  for (const btBroadphaseProxy* proxy : candidates) {
    if (!Intersect(static_cast<const btDbvtProxy*>(proxy)->leaf->volume, box)) continue;
    if (!walk.process(proxy)) return;
  }
}

