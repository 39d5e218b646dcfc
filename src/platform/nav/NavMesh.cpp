#include "platform/nav/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/DetourNavMeshQuery.h>
#include <recastnavigation/Recast.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/core/Debug.h"
#include "platform/nav/NavMeshCache.h"

namespace {
static_assert(sizeof(Vector3) == 3 * sizeof(float), "triangles are handed to Recast as packed floats");
// Detour can be built with 64-bit references, which would lose their upper half here; such a build
// stops at this check.
static_assert(sizeof(dtPolyRef) == sizeof(unsigned), "polygon references pass through NavMesh as unsigned");

// Every walkable polygon carries this flag; the query filter asks for it.
constexpr unsigned short kWalkableFlag = 1;
// Detour's own limit for a polygon; its tile builder refuses more.
constexpr int kMaxVertsPerPolygon = 6;
// Size of the query's node pool. A path search that uses it up ends with a partial path.
constexpr int kMaxSearchNodes = 2048;
// The voxel grid costs memory by its area (some 40 bytes a cell at the peak of
// a build): a level bigger than this, about 420 x 420 m at the default cell
// size, is refused with a message instead of exhausting memory.
constexpr long long kMaxGridCells = 2'000'000;

// Recast's diagnostics go to the game's log; only errors are worth a line.
class RecastLog : public rcContext {
 public:
  // The flag turns logging on; without it doLog would not be called.
  RecastLog() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* message, const int length) override {
    if (category == RC_LOG_ERROR) Debug::LogError("NavMesh: " + std::string(message, length));
  }
};

// Recast objects must go back through Recast's own free functions. These deleters let every early
// return in BuildTileData release what was allocated so far.
struct HeightfieldDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactHeightfieldDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourSetDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct PolyMeshDetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// How far from a polygon Detour's nearest-polygon search takes a point to be,
// squared metres, from the polygon's nearest point: a point right under or
// over it within a climb is at 0.
float SearchDistance(const float* point, const float* closest, bool over, float climb) {
  float diff[3];
  dtVsub(diff, point, closest);
  if (!over) return dtVlenSqr(diff);
  const float d = dtAbs(diff[1]) - climb;
  return d > 0 ? d * d : 0;
}

// Detour's nearest-polygon search, choosing polygon for polygon as Detour's
// own does: a polygon right under (or over) the point within a climb of it
// counts as at distance 0, any other by its nearest point, and the first of
// the nearest wins. It only skips working out the nearest point of polygons
// that cannot win: every one after a polygon at distance 0, and those whose
// outline's bounds already lie farther off than the best so far.
class NearestPolygon final : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const float* center) : query_(query), center_(center) {}

  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count && best_ > 0; ++i) {
      // Margin against rounding: only a polygon clearly farther off is skipped.
      if (OutlineDistanceSqr(*tile, *polys[i]) * (1.0f - 1e-5f) > best_) continue;
      float closest[3];
      bool over = false;
      query_.closestPointOnPoly(refs[i], center_, closest, &over);
      const float d = SearchDistance(center_, closest, over, tile->header->walkableClimb);
      if (d < best_) {
        dtVcopy(point_, closest);
        best_ = d;
        ref_ = refs[i];
      }
    }
  }
  dtPolyRef ref() const { return ref_; }
  Vector3 point() const { return {point_[0], point_[1], point_[2]}; }

 private:
  // Squared distance across the ground from the point to the bounds of the
  // polygon's outline: never more than to its nearest point.
  float OutlineDistanceSqr(const dtMeshTile& tile, const dtPoly& poly) const {
    float minX = FLT_MAX, maxX = -FLT_MAX, minZ = FLT_MAX, maxZ = -FLT_MAX;
    for (int j = 0; j < poly.vertCount; ++j) {
      const float* v = &tile.verts[poly.verts[j] * 3];
      minX = std::min(minX, v[0]);
      maxX = std::max(maxX, v[0]);
      minZ = std::min(minZ, v[2]);
      maxZ = std::max(maxZ, v[2]);
    }
    const float dx = std::max({minX - center_[0], 0.0f, center_[0] - maxX});
    const float dz = std::max({minZ - center_[2], 0.0f, center_[2] - maxZ});
    return dx * dx + dz * dz;
  }

  const dtNavMeshQuery& query_;
  const float* center_;
  float best_ = FLT_MAX;
  dtPolyRef ref_ = 0;
  float point_[3] = {};
};

// The first polygon, in the order Detour hands them over, that the point
// stands on: at distance 0 as NearestPolygon weighs it. A polygon whose
// outline does not hold the point is at distance 0 only with the point on one
// of its edges, so it is looked at closely only when the point is level with
// some part of it; the rest are passed over without working out their
// nearest point.
class StandingOn final : public dtPolyQuery {
 public:
  StandingOn(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}

  void process(const dtMeshTile* tile, dtPoly** polys, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count && ref_ == 0; ++i) {
      const dtPoly& poly = *polys[i];
      float outline[DT_VERTS_PER_POLYGON * 3];
      for (int j = 0; j < poly.vertCount; ++j) dtVcopy(&outline[j * 3], &tile->verts[poly.verts[j] * 3]);
      // The same test, on the same corners, that Detour's nearest point makes.
      if (!dtPointInPolygon(point_, outline, poly.vertCount) && !Level(*tile, poly)) continue;
      float closest[3];
      bool over = false;
      query_.closestPointOnPoly(refs[i], point_, closest, &over);
      if (SearchDistance(point_, closest, over, tile->header->walkableClimb) != 0) continue;
      dtVcopy(nearest_, closest);
      ref_ = refs[i];
    }
  }
  dtPolyRef ref() const { return ref_; }
  Vector3 nearest() const { return {nearest_[0], nearest_[1], nearest_[2]}; }

 private:
  // Metres: far more than the rounding of the detail mesh's heights.
  static constexpr float kLevel = 0.001f;

  // The point's height lies within the heights of the polygon's surface,
  // whose edges all lie between its lowest and highest vertex.
  bool Level(const dtMeshTile& tile, const dtPoly& poly) const {
    float low = FLT_MAX, high = -FLT_MAX;
    for (int j = 0; j < poly.vertCount; ++j) {
      low = std::min(low, tile.verts[poly.verts[j] * 3 + 1]);
      high = std::max(high, tile.verts[poly.verts[j] * 3 + 1]);
    }
    const dtPolyDetail& detail = tile.detailMeshes[&poly - tile.polys];
    for (unsigned j = 0; j < detail.vertCount; ++j) {
      low = std::min(low, tile.detailVerts[(detail.vertBase + j) * 3 + 1]);
      high = std::max(high, tile.detailVerts[(detail.vertBase + j) * 3 + 1]);
    }
    return point_[1] >= low - kLevel && point_[1] <= high + kLevel;
  }

  const dtNavMeshQuery& query_;
  const float* point_;
  dtPolyRef ref_ = 0;
  float nearest_[3] = {};
};

bool IsFinite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Keeps the finite triangles and gives each its area: walkable when it is not
// steeper than the settings allow, whichever way it is wound.
void PrepareTriangles(const std::vector<Vector3>& triangles, float maxSlope, std::vector<Vector3>& verts,
                      std::vector<unsigned char>& areas) {
  // The upward part of a unit normal at the steepest allowed slope: 45 degrees gives about 0.707,
  // so a flat floor (1) passes and a wall (0) does not.
  const float minUp = std::cos(maxSlope * Mathf::Deg2Rad);
  verts.reserve(triangles.size());
  areas.reserve(triangles.size() / 3);
  // Leftover vertices that do not complete a triangle are ignored.
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    Vector3 a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
    // One NaN or infinite corner would spoil the bounds and with them the grid size for the whole
    // level.
    if (!IsFinite(a) || !IsFinite(b) || !IsFinite(c)) continue;
    Vector3 normal = Vector3::Cross(b - a, c - a);
    float length = normal.magnitude();
    // Scaling the limit by the length saves normalising, and the length test keeps degenerate
    // triangles from counting as walkable. The absolute value makes winding irrelevant.
    bool walkable = length > 1e-12f && std::fabs(normal.y) >= minUp * length;
    verts.insert(verts.end(), {a, b, c});
    // Steep triangles are kept as unwalkable, since they still block space and headroom in the
    // voxel grid.
    areas.push_back(walkable ? RC_WALKABLE_AREA : RC_NULL_AREA);
  }
}

// Runs Recast over the triangles and packs the result as Detour tile data
// (allocated with dtAlloc; null when nothing walkable is left).
unsigned char* BuildTileData(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& s, int& dataSize) {
  std::vector<Vector3> verts;
  std::vector<unsigned char> areas;
  PrepareTriangles(triangles, s.maxSlope, verts, areas);
  // Must come before the address of the first vertex is taken.
  if (areas.empty()) return nullptr;
  const float* v = &verts[0].x;
  const int vertCount = static_cast<int>(verts.size());
  const int triCount = static_cast<int>(areas.size());

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.maxSlope;
  // Sizes in cells are rounded to the cautious side: height and radius up, climb down. With cells
  // 0.3 high and 0.2 wide, height 2 becomes 7 cells, climb 0.4 becomes 1 and radius 0.5 becomes 3.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.maxClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(12.0f / s.cellSize);
  cfg.maxSimplificationError = 1.3f;
  // Areas in cells: isolated regions under 64 are dropped, and those under 400 are merged into a
  // neighbour where possible.
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = kMaxVertsPerPolygon;
  cfg.detailSampleDist = s.cellSize * 6.0f;
  cfg.detailSampleMaxError = s.cellHeight;
  rcCalcBounds(v, vertCount, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Checked before the grid is allocated, and multiplied as long long so that a huge level cannot
  // overflow int. 1400 x 1400 cells pass, 1500 x 1500 do not.
  if (static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
    Debug::LogError("NavMesh: the level's geometry spans " + std::to_string(cfg.width) + " x " +
                    std::to_string(cfg.height) + " cells, more than " + std::to_string(kMaxGridCells) +
                    "; no navigation mesh is built");
    return nullptr;
  }

  RecastLog ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
      !rcRasterizeTriangles(&ctx, v, areas.data(), triCount, *solid, cfg.walkableClimb))
    return nullptr;
  // Kerbs an agent can climb stay walkable; ledges and spans without headroom do not.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactHeightfieldDeleter> compact(rcAllocCompactHeightfield());
  if (!compact || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *compact))
    return nullptr;
  // The compact field holds all that later steps need, so the voxels are freed early to keep peak
  // memory down.
  solid.reset();
  // Shrinking the walkable area by the agent's radius lets path finding treat the agent as a
  // point. It has to precede the distance field, from which the regions are then grown.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *compact) || !rcBuildDistanceField(&ctx, *compact) ||
      !rcBuildRegions(&ctx, *compact, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return nullptr;

  std::unique_ptr<rcContourSet, ContourSetDeleter> contours(rcAllocContourSet());
  if (!contours ||
      !rcBuildContours(&ctx, *compact, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return nullptr;
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> polys(rcAllocPolyMesh());
  if (!polys || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *polys)) return nullptr;
  std::unique_ptr<rcPolyMeshDetail, PolyMeshDetailDeleter> detail(rcAllocPolyMeshDetail());
  if (!detail ||
      !rcBuildPolyMeshDetail(&ctx, *polys, *compact, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return nullptr;
  // Filtering and erosion can remove everything even when the input had walkable triangles.
  if (polys->npolys == 0) return nullptr;

  // Recast leaves the flags at zero, and the query filter passes no polygon without a matching
  // flag, so lookups would find nothing if this were skipped.
  for (int i = 0; i < polys->npolys; ++i)
    polys->flags[i] = polys->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  // These pointers are only borrowed: dtCreateNavMeshData copies the arrays into its own block, so
  // the Recast meshes can be freed on return.
  dtNavMeshCreateParams params{};
  params.verts = polys->verts;
  params.vertCount = polys->nverts;
  params.polys = polys->polys;
  params.polyAreas = polys->areas;
  params.polyFlags = polys->flags;
  params.polyCount = polys->npolys;
  params.nvp = polys->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // World units here, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.maxClimb;
  rcVcopy(params.bmin, polys->bmin);
  rcVcopy(params.bmax, polys->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The bounding-volume tree lets box queries skip most polygons of the tile.
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
    Debug::LogError("NavMesh: the polygon mesh could not be packed for path finding");
    return nullptr;
  }
  return data;
}
}  // namespace

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

// The filter is made once and outlives rebuilds; NavCrowd copies it into each crowd it creates.
NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
  filter_->setIncludeFlags(kWalkableFlag);
  filter_->setExcludeFlags(0);
}

NavMesh::~NavMesh() = default;

// The query goes first because it points into the mesh. A NavCrowd on this mesh needs MeshChanged
// before its next Step, as its crowd was set up with the old Detour mesh.
void NavMesh::Clear() {
  query_.reset();
  mesh_.reset();
}

bool NavMesh::Build(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings) {
  Clear();
  settings_ = settings;
  // A mesh kept from an earlier build of the same geometry saves running Recast.
  if (const std::vector<std::uint8_t> kept = NavMeshCache::Find(triangles, settings); !kept.empty()) {
    auto* data = static_cast<unsigned char*>(dtAlloc(kept.size(), DT_ALLOC_PERM));
    if (data) std::memcpy(data, kept.data(), kept.size());
    if (data && SetUp(data, static_cast<int>(kept.size()))) return true;
    Debug::Log("NavMesh: the kept navigation mesh could not be set up; it is built afresh");
  }
  int dataSize = 0;
  unsigned char* data = BuildTileData(triangles, settings, dataSize);
  if (!data) return false;
  NavMeshCache::Keep(triangles, settings, {data, static_cast<size_t>(dataSize)});
  return SetUp(data, dataSize);
}

bool NavMesh::SetUp(unsigned char* data, int dataSize) {
  std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
  if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // the mesh owns the data only once init has succeeded
    Debug::LogError("NavMesh: the navigation mesh could not be set up");
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxSearchNodes))) {
    Debug::LogError("NavMesh: the navigation mesh query could not be set up");
    return false;
  }
  mesh_ = std::move(mesh);
  query_ = std::move(query);
  return true;
}

int NavMesh::polygonCount() const {
  if (!mesh_) return 0;
  const dtNavMesh& mesh = *mesh_;
  int count = 0;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* tile = mesh.getTile(i);
    // Unused tile slots have no header.
    if (tile && tile->header) count += tile->header->polyCount;
  }
  return count;
}

std::optional<Vector3> NavMesh::SamplePosition(Vector3 position, float maxDistance) const {
  Vector3 nearest;
  unsigned polygon = 0;
  if (!FindNearest(position, maxDistance, nearest, polygon)) return std::nullopt;
  return nearest;
}

// A polygon the point stands on has it inside its outline and its surface
// within a climb, so its bounds meet the thinnest box round the point that
// reaches a climb up and down (Detour rounds box and bounds outwards). Every
// such polygon is then among the few this box touches, in the same order as
// among those of any larger box, and the first of them is what the search
// chooses in either: nothing beats a polygon at distance 0, nor comes before it.
bool NavMesh::FindStandingOn(Vector3 position, Vector3& nearest, unsigned& polygon) const {
  if (!query_) return false;
  constexpr float kAcross = 0.01f;  // metres: any box holding the point will do
  const float extents[3] = {kAcross, settings_.maxClimb + 1.0f, kAcross};
  StandingOn search(*query_, &position.x);
  if (dtStatusFailed(query_->queryPolygons(&position.x, extents, filter_.get(), &search)) || search.ref() == 0)
    return false;
  nearest = search.nearest();
  polygon = search.ref();
  return true;
}

bool NavMesh::FindNearest(Vector3 position, float maxDistance, Vector3& nearest, unsigned& polygon) const {
  if (!query_) return false;
  const float extents[3] = {maxDistance, maxDistance, maxDistance};
  NearestPolygon search(*query_, &position.x);
  if (dtStatusFailed(query_->queryPolygons(&position.x, extents, filter_.get(), &search)) || search.ref() == 0)
    return false;
  const dtPolyRef ref = search.ref();
  const Vector3 found = search.point();
  // Detour picks among the polygons whose bounds reach into the box; the
  // nearest point of a large one can still lie outside it.
  Vector3 offset = found - position;
  if (std::fabs(offset.x) > maxDistance || std::fabs(offset.y) > maxDistance || std::fabs(offset.z) > maxDistance)
    return false;
  nearest = found;
  polygon = ref;
  return true;
}
