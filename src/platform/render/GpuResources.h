// The device copies of meshes and textures: uploaded on first use, uploaded
// again when the resource's version has changed, freed when the resource is
// destroyed or the device closes. Only files of this folder use it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/GlFunctions.h"
#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

class GpuResources {
 public:
  struct MeshBuffers {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;  // 0: nothing to draw (empty or invalid mesh)
  };

  /// Instance attributes of mesh draws: a model matrix in locations 4..7.
  static constexpr GLuint kInstanceAttribute = 4;

  void Open();
  void Close();

  const MeshBuffers& Use(const Mesh& mesh);
  GLuint Use(const Texture& texture);
  GLuint whiteTexture() const { return white_; }

 private:
  struct Vertex {
    float position[3];
    float normal[3];
    std::uint8_t color[4];
    float uv[2];
  };
  static void Release(GpuLink::Kind kind, std::uint32_t device, std::uint32_t slot);
  void Upload(const Mesh& mesh, MeshBuffers& buffers);
  void Upload(const Texture& texture, GLuint id);
  template <class T>
  static std::uint32_t Claim(std::vector<T>& slots, std::vector<std::uint32_t>& free);

  static inline GpuResources* open_ = nullptr;
  static inline std::uint32_t generationCounter_ = 0;
  std::uint32_t generation_ = 0;
  std::vector<MeshBuffers> meshes_;
  std::vector<std::uint32_t> freeMeshes_;
  std::vector<GLuint> textures_;
  std::vector<std::uint32_t> freeTextures_;
  std::vector<Vertex> scratchVertices_;
  std::vector<std::uint32_t> scratchIndices_;
  std::vector<std::uint8_t> scratchPixels_;
  GLuint white_ = 0;
};
