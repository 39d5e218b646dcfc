// Level geometry for the navigation tests and benchmarks, as world-space
// triangles: floors, ramps and walled arenas (boxes come from
// AppendBoxTriangles, as box colliders give them to the mesh).
#pragma once

#include <cmath>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/physics/ColliderGeometry.h"

namespace navgeometry {

/// A horizontal rectangle at height `y`, from `min` to `max` on x and z.
inline void AddFloor(std::vector<Vector3>& out, float minX, float minZ, float maxX, float maxZ, float y = 0.0f) {
  Vector3 a{minX, y, minZ}, b{minX, y, maxZ}, c{maxX, y, maxZ}, d{maxX, y, minZ};
  out.insert(out.end(), {a, b, c, a, c, d});
}

/// A plane rising along +x at `degrees` from `x0` to `x1`, from `z0` to `z1`.
inline void AddRamp(std::vector<Vector3>& out, float x0, float x1, float z0, float z1, float degrees) {
  float top = (x1 - x0) * std::tan(degrees * 3.14159265f / 180.0f);
  Vector3 a{x0, 0, z0}, b{x0, 0, z1}, c{x1, top, z1}, d{x1, top, z0};
  out.insert(out.end(), {a, b, c, a, c, d});
}

struct Box {
  Vector3 center, size;
};

/// A walled arena of `width` x `depth` centred on the origin, its ground's top
/// at y = 0, with a grid of `obstacles` 4 x 2 x 4 boxes inside.
inline std::vector<Box> ArenaBoxes(float width, float depth, int obstacles) {
  const float wall = 1.0f, wallHeight = 3.0f;
  std::vector<Box> boxes = {
      {{0, -0.5f, 0}, {width + 2 * wall, 1, depth + 2 * wall}},
      {{0, wallHeight / 2, -depth / 2 - wall / 2}, {width + 2 * wall, wallHeight, wall}},
      {{0, wallHeight / 2, depth / 2 + wall / 2}, {width + 2 * wall, wallHeight, wall}},
      {{-width / 2 - wall / 2, wallHeight / 2, 0}, {wall, wallHeight, depth}},
      {{width / 2 + wall / 2, wallHeight / 2, 0}, {wall, wallHeight, depth}},
  };
  const int columns = 4;
  const int rows = (obstacles + columns - 1) / columns;
  for (int i = 0; i < obstacles; ++i) {
    float x = -width / 2 + width * (i % columns + 0.5f) / columns;
    float z = -depth / 2 + depth * (i / columns + 0.5f) / rows;
    boxes.push_back({{x, 1.0f, z}, {4.0f, 2.0f, 4.0f}});
  }
  return boxes;
}

/// The same arena as triangles.
inline std::vector<Vector3> Arena(float width, float depth, int obstacles) {
  std::vector<Vector3> out;
  for (const Box& box : ArenaBoxes(width, depth, obstacles)) AppendBoxTriangles(box.center, box.size, out);
  return out;
}

}  // namespace navgeometry
