// The 2D drawing path for the user interface: coloured, optionally textured
// quads in screen pixels (x right, y up from the bottom-left corner), drawn
// over the 3D scene in the order they are given. Quads in a row with the same
// texture are drawn together; a texture change starts a new draw.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector2.h"
#include "platform/render/Texture.h"

/// A rectangle in pixels (or in texture units 0..1 for texture coordinates).
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct SpriteVertex {
  float x, y, z;
  float u, v;
  std::uint8_t rgba[4];
};

class ScreenBatch {
 public:
  struct Run {
    const Texture* texture;  // nullptr: plain colour
    int firstVertex;
    int vertexCount;
  };

  /// A quad covering `rect`; `uv` picks the part of the texture shown (v = 0
  /// at the texture's bottom row). The texture must stay alive until the frame
  /// is drawn.
  void DrawQuad(const ScreenRect& rect, Color color, const Texture* texture = nullptr,
                const ScreenRect& uv = {0, 0, 1, 1});
  /// One triangle, for shapes that are not rectangles (radial fills).
  void DrawTriangle(const std::array<Vector2, 3>& positions, const std::array<Vector2, 3>& uvs, Color color,
                    const Texture* texture = nullptr);
  /// Empties the batch; its storage is kept for the next frame.
  void Clear();

  const std::vector<SpriteVertex>& vertices() const { return vertices_; }
  /// The vertices from index `first` on, for a caller that moves what it just
  /// added (a turned UI element).
  std::span<SpriteVertex> VerticesFrom(size_t first) {
    return std::span<SpriteVertex>(vertices_).subspan(std::min(first, vertices_.size()));
  }
  const std::vector<Run>& runs() const { return runs_; }

 private:
  /// Vertices added next belong to the last run if it has this texture, else to a new one.
  void ContinueRun(const Texture* texture);

  std::vector<SpriteVertex> vertices_;
  std::vector<Run> runs_;
};

/// Something drawn over the 3D scene each frame through the screen batch (a
/// UI canvas). Overlays draw in ascending `sortOrder`; Register when it should
/// show, Unregister before it goes away.
class ScreenOverlay {
 public:
  virtual ~ScreenOverlay() { Unregister(); }
  /// Adds this frame's quads; screen size is Screen::width() x Screen::height().
  virtual void DrawOverlay(ScreenBatch& batch) = 0;

  void Register(int order = 0);
  void Unregister();
  static const std::vector<ScreenOverlay*>& registered() { return overlays_; }

 private:
  static inline std::vector<ScreenOverlay*> overlays_;
  int sortOrder_ = 0;
  bool registered_ = false;
};
