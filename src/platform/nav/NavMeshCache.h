// Navigation meshes of earlier builds, kept on disk so that a level opens
// without running Recast again: building the mesh is most of a match's
// start-up, and the same arena gives the same mesh every time.
//
// A kept mesh is used only for exactly the input it was built from: each file
// holds the triangles and the build settings beside the Detour tile data, and
// a file whose input differs in any byte, or that is cut short or damaged, is
// passed over (and replaced by the next build). The file name is a hash of the
// input, so meshes of different arenas live side by side. Files are replaced
// atomically, so games starting together never read half a file.
//
// Nothing is kept until a folder is set: the game sets its cache folder at
// start-up, tests and tools build afresh.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Runtime.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavMeshBuildSettings.h"

class NavMeshCache {
 public:
  /// Where meshes are kept; empty keeps none.
  static void SetFolder(std::string folder) { folder_ = std::move(folder); }
  static const std::string& folder() { return folder_; }

  /// The tile data kept for exactly these triangles and settings; empty when
  /// there is none (or no folder).
  static std::vector<std::uint8_t> Find(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings);
  /// Keeps the tile data built from these triangles and settings. A failure
  /// only costs the next start-up a build: it is logged, and play goes on.
  static void Keep(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings,
                   std::span<const std::uint8_t> tile);

  /// The file that holds (or would hold) the mesh of this input.
  static std::string PathFor(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings);

 private:
  static inline std::string folder_;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { folder_.clear(); });
};
