// Ray casts through Bullet's broadphase as the physics layer makes them: the
// segment's bounding box walks the broadphase tree, and each object met is
// tested exactly where its shape is a box, a sphere or a compound of those
// (ground boxes, car bodies, the ball), with Bullet's own ray test elsewhere
// (meshes, capsules). Results go to the callback as they would from
// btCollisionWorld::rayTest. Inside the platform only (and its benchmarks).
#pragma once

#include <btBulletCollisionCommon.h>

#include <span>

/// Feeds every hit of the segment that the callback's filter accepts to it.
/// The broadphase is walked with the segment's bounding box rather than
/// Bullet's ray-box test: our rays are short or run along the axes (wheels,
/// obstacle feelers), where the box prunes as well and costs a third per node.
/// Every object the ray meets lies in the box, and the tree is walked in the
/// same order, so the hits are the same.
void WalkRay(btBroadphaseInterface& broadphase, const btVector3& from, const btVector3& to,
             btCollisionWorld::RayResultCallback& callback);

/// WalkRay over objects gathered by a walk with a larger box, in the order
/// that walk met them. The broadphase tree is walked depth first, so the
/// objects whose tree bounds meet the segment's box come in the order its own
/// walk would meet them: the hits are the same.
void WalkRayAmong(std::span<const btBroadphaseProxy* const> candidates, const btVector3& from, const btVector3& to,
                  btCollisionWorld::RayResultCallback& callback);
