// How a navigation mesh is built from level geometry: the size of the agents
// it is cut for and the resolution of the voxel grid it is traced from.
#pragma once

struct NavMeshBuildSettings {
  /// Horizontal size of a voxel, metres. A third of the agent radius keeps
  /// narrow gaps open without making big arenas slow to build.
  float cellSize = 0.3f;
  /// Vertical size of a voxel, metres.
  float cellHeight = 0.2f;
  /// Walls and obstacles are cut back by this much, metres: the AI car's
  /// agent radius.
  float agentRadius = 1.0f;
  /// Clearance a surface needs under anything above it to stay walkable, metres.
  float agentHeight = 1.0f;
  /// Steepest surface still walkable, degrees from horizontal: ramps are in,
  /// walls are out.
  float maxSlope = 45.0f;
  /// Highest step between neighbouring surfaces that still connects them,
  /// metres. It must exceed the rise of the steepest ramp over two cells
  /// (2 x 0.3 x tan 45 = 0.6), or steep ramps are traced as ledges.
  float maxClimb = 0.6f;
};
