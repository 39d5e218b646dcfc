// A navigation mesh: the walkable surface of a level as connected polygons,
// built at run time from world-space triangles, and the point queries on it.
// Triangles are walkable by slope (see NavMeshBuildSettings::maxSlope); steep
// ones and the space under low ceilings block, and every blocked area is
// grown by the agent radius so that an agent's centre may go anywhere on the
// mesh. An empty mesh (no geometry, or nothing walkable) answers every query
// with "nothing here".
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

class NavMesh {
 public:
  NavMesh();
  ~NavMesh();
  NavMesh(const NavMesh&) = delete;
  NavMesh& operator=(const NavMesh&) = delete;

  /// Replaces the mesh by one built from `triangles` (three world-space
  /// vertices each). Returns false and leaves the mesh empty when nothing
  /// walkable is left; a build failure is logged.
  bool Build(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings = {});
  void Clear();

  bool empty() const { return mesh_ == nullptr; }
  int polygonCount() const;
  const NavMeshBuildSettings& settings() const { return settings_; }

  /// The point of the mesh nearest to `position` within `maxDistance` along
  /// each axis, or nothing.
  std::optional<Vector3> SamplePosition(Vector3 position, float maxDistance) const;
  /// As SamplePosition, with the Detour reference of the polygon found.
  bool FindNearest(Vector3 position, float maxDistance, Vector3& nearest, unsigned& polygon) const;
  /// The polygon right under (or over) the point within a climb of it, as
  /// FindNearest finds it for any distance of at least a climb; false when
  /// the point stands on no polygon. It looks at few polygons: the quick
  /// first try for something that stands on the mesh.
  bool FindStandingOn(Vector3 position, Vector3& nearest, unsigned& polygon) const;

  // Detour objects for the agents' crowd; null while the mesh is empty.
  dtNavMesh* detourMesh() const { return mesh_.get(); }
  dtNavMeshQuery* detourQuery() const { return query_.get(); }
  const dtQueryFilter& filter() const { return *filter_; }

 private:
  struct MeshDeleter {
    void operator()(dtNavMesh* mesh) const;
  };
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };

  /// Takes Detour tile data (from dtAlloc) as the mesh; frees it on failure.
  bool SetUp(unsigned char* data, int dataSize);

  std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
  std::unique_ptr<dtQueryFilter> filter_;
  NavMeshBuildSettings settings_;
};
