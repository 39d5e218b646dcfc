#include "platform/nav/NavMeshCache.h"

#include <recastnavigation/DetourNavMesh.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/Debug.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

namespace {
// File layout: kMagic, the format version, Detour's mesh version, then the
// input (settings, triangle count, triangles), the tile data's size, the tile
// data, and a hash of all that before it (a damaged tile is never loaded).
constexpr char kMagic[8] = {'K', 'D', 'N', 'A', 'V', 'M', 'S', 'H'};
constexpr std::uint32_t kFormat = 1;
// Far above any arena's mesh and geometry: a larger file is not one of ours.
constexpr size_t kMaxFileBytes = 64u << 20;

// The input as bytes, exactly as it will be compared.
std::vector<std::uint8_t> InputBytes(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& s) {
  std::vector<std::uint8_t> bytes;
  auto put = [&bytes](const void* data, size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    bytes.insert(bytes.end(), p, p + size);
  };
  put(kMagic, sizeof kMagic);
  put(&kFormat, sizeof kFormat);
  const std::uint32_t detourVersion = DT_NAVMESH_VERSION;
  put(&detourVersion, sizeof detourVersion);
  const float settings[] = {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.maxSlope, s.maxClimb};
  put(settings, sizeof settings);
  const std::uint64_t count = triangles.size();
  put(&count, sizeof count);
  for (const Vector3& v : triangles) {
    const float xyz[] = {v.x, v.y, v.z};
    put(xyz, sizeof xyz);
  }
  return bytes;
}

// FNV-1a: names the file and checks its content; the whole input inside
// decides whether a mesh fits.
std::uint64_t Hash(std::span<const std::uint8_t> bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (std::uint8_t b : bytes) h = (h ^ b) * 1099511628211ull;
  return h;
}

// The file of the mesh built from this input, in `folder`.
std::string PathOf(const std::string& folder, std::span<const std::uint8_t> input) {
  char name[40];
  std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(Hash(input)));
  return folder + "/" + name;
}
}  // namespace

std::string NavMeshCache::PathFor(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings) {
  return PathOf(folder_, InputBytes(triangles, settings));
}

std::vector<std::uint8_t> NavMeshCache::Find(const std::vector<Vector3>& triangles,
                                             const NavMeshBuildSettings& settings) {
  if (folder_.empty()) return {};
  const std::vector<std::uint8_t> input = InputBytes(triangles, settings);
  const std::string path = PathOf(folder_, input);
  std::vector<std::uint8_t> file;
  std::string error;
  if (RegularFile::Read(path, kMaxFileBytes, file, error) != RegularFile::Status::Ok) return {};
  std::uint32_t size = 0;
  if (file.size() < input.size() + sizeof size || std::memcmp(file.data(), input.data(), input.size()) != 0) {
    Debug::Log("NavMesh: " + path + " was kept for other geometry; the mesh is built afresh");
    return {};
  }
  std::memcpy(&size, file.data() + input.size(), sizeof size);
  const size_t start = input.size() + sizeof size;
  std::uint64_t check = 0;
  if (size == 0 || file.size() != start + size + sizeof check ||
      (std::memcpy(&check, file.data() + start + size, sizeof check), check != Hash({file.data(), start + size}))) {
    Debug::Log("NavMesh: " + path + " is cut short or damaged; the mesh is built afresh");
    return {};
  }
  return {file.begin() + static_cast<std::ptrdiff_t>(start), file.begin() + static_cast<std::ptrdiff_t>(start + size)};
}

void NavMeshCache::Keep(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings,
                        std::span<const std::uint8_t> tile) {
  if (folder_.empty() || tile.empty()) return;
  std::vector<std::uint8_t> file = InputBytes(triangles, settings);
  const std::string path = PathOf(folder_, file);
  const auto size = static_cast<std::uint32_t>(tile.size());
  const auto* sizeBytes = reinterpret_cast<const std::uint8_t*>(&size);
  file.insert(file.end(), sizeBytes, sizeBytes + sizeof size);
  file.insert(file.end(), tile.begin(), tile.end());
  const std::uint64_t check = Hash(file);
  const auto* checkBytes = reinterpret_cast<const std::uint8_t*>(&check);
  file.insert(file.end(), checkBytes, checkBytes + sizeof check);
  std::error_code ec;
  std::filesystem::create_directories(folder_, ec);
  if (std::string error; !AtomicFile::Replace(path, file, error))
    Debug::Log("NavMesh: the navigation mesh could not be kept for the next start (" + error + ")");
}
