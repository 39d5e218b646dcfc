// The navigation service: the active level's navigation mesh and the path
// agents on it. The mesh is built from the level's static colliders whenever
// a scene has been loaded and again on Rebuild, which the level set-up calls
// when it activates a different level. Inside each game step, after the
// physics step, every enabled NavMeshAgent is planned from where its object
// stands, ready for the next FixedUpdate.
#pragma once

#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector3.h"
#include "platform/nav/NavCrowd.h"
#include "platform/nav/NavMesh.h"

class NavMeshAgent;

class Navigation : public Subsystem {
 public:
  /// The one service, which takes part in the frame from its first use.
  static Navigation& Get();

  /// Builds the mesh from the static geometry of the active objects' colliders.
  void Rebuild(const NavMeshBuildSettings& settings = {});
  /// Colliders on these layers (a mask) never become part of the mesh: the
  /// things that move, even while one is held still.
  void SetDynamicLayers(int layerMask) { dynamicLayers_ = layerMask; }
  int dynamicLayers() const { return dynamicLayers_; }
  /// Builds the mesh from world-space triangles (three vertices each).
  void Build(const std::vector<Vector3>& triangles, const NavMeshBuildSettings& settings = {});
  /// Leaves no mesh: every agent stands still.
  void Clear();

  const NavMesh& mesh() const { return mesh_; }

  void Simulate(float dt) override;
  void SceneLoaded() override { Rebuild(); }
  /// No mesh, no agents, no dynamic layers: as in a fresh process.
  void Reset() override;

 private:
  friend class NavMeshAgent;

  Navigation();
  ~Navigation() override;

  int Join(NavMeshAgent& agent);
  void Leave(int id);

  NavMesh mesh_;
  NavCrowd crowd_;
  std::vector<Handle<NavMeshAgent>> agents_;  // by crowd id
  std::vector<bool> joined_;                  // by crowd id: the slot is taken
  int dynamicLayers_ = 0;
};
