// Holds the mesh that the MeshRenderer on the same object draws.
#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

class MeshFilter : public Component {
 public:
  MeshFilter() = default;
  explicit MeshFilter(std::shared_ptr<const Mesh> m) : mesh(std::move(m)) {}

  /// Shared with whoever else holds it; none: nothing is drawn.
  std::shared_ptr<const Mesh> mesh;
};
