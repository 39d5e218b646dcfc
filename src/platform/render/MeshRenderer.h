// Draws the mesh of the MeshFilter on the same object with a material, at the
// object's world pose, while the component is enabled and its object active.
// Without a graphics device it only holds its data.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Bounds.h"
#include "platform/render/EnabledList.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> m) : material(std::move(m)) {}

  /// Shared with every renderer that holds it; none: drawn in plain white.
  std::shared_ptr<Material> material;
  /// Stands in the sun's way when the sun casts shadows (opaque materials only).
  bool castShadows = true;

  /// The mesh's box in world space (the world box around its transformed corners).
  Bounds bounds() const;
  /// The mesh of the MeshFilter on this object, or nullptr.
  const Mesh* mesh() const;

  void OnEnable() override { enabledRenderers_.Add(*this); }
  void OnDisable() override { enabledRenderers_.Remove(*this); }
  static const std::vector<MeshRenderer*>& enabledRenderers() { return enabledRenderers_.items(); }

 private:
  friend class EnabledList<MeshRenderer>;
  static inline EnabledList<MeshRenderer> enabledRenderers_;
  size_t enabledIndex_ = EnabledList<MeshRenderer>::kNone;
  mutable Handle<MeshFilter> filter_;
};
