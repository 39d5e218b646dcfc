/*
 * Gives each mesh and texture a slot holding its GL objects and refreshes them as they are used.
 * Both Use methods compare the resource's link with this device's generation: a mismatch claims a
 * slot and creates the objects, and a differing version then runs Upload. A destroyed resource
 * comes back through the static Release hook, which finds the instance through open_ and puts the
 * slot on a free list. Open has to run before Use, and Close ends the generation so that old links
 * stop matching.
 */
#include "platform/render/GpuResources.h"

#include <algorithm>
#include <cstddef>
#include <string>

#include "platform/core/Debug.h"
#include "platform/render/ColorByte.h"

void GpuResources::Open() {
  // The counter is shared by all instances and starts handing out at 1, so a live generation
  // differs from the 0 of an unlinked resource and from that of a device opened earlier.
  generation_ = ++generationCounter_;
  open_ = this;
  GpuLink::releaseHook = &GpuResources::Release;
  gl::GenTextures(1, &white_);
  gl::BindTexture(GL_TEXTURE_2D, white_);
  // One opaque white texel: multiplying a colour by it leaves the colour unchanged.
  const std::uint8_t white[4] = {255, 255, 255, 255};
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void GpuResources::Close() {
  // A second Close, or one on an instance that another Open has replaced, does nothing.
  if (open_ != this) return;
  for (MeshBuffers& m : meshes_) {
    // Released slots stay in the vector with zeroed names, so they are skipped here.
    if (m.vao) gl::DeleteVertexArrays(1, &m.vao);
    if (m.vbo) gl::DeleteBuffers(1, &m.vbo);
    if (m.ibo) gl::DeleteBuffers(1, &m.ibo);
  }
  for (GLuint t : textures_)
    if (t) gl::DeleteTextures(1, &t);
  if (white_) gl::DeleteTextures(1, &white_);
  white_ = 0;
  meshes_.clear();
  freeMeshes_.clear();
  textures_.clear();
  freeTextures_.clear();
  open_ = nullptr;
  GpuLink::releaseHook = nullptr;
  generation_ = 0;  // every link made so far is stale from now on
}

void GpuResources::Release(GpuLink::Kind kind, std::uint32_t device, std::uint32_t slot) {
  GpuResources* self = open_;
  // A stale link's slot number may now belong to another resource: slot 3 of generation 1 must not
  // free slot 3 of generation 2.
  if (!self || device != self->generation_) return;
  if (kind == GpuLink::Kind::Mesh) {
    MeshBuffers& m = self->meshes_[slot];
    gl::DeleteVertexArrays(1, &m.vao);
    gl::DeleteBuffers(1, &m.vbo);
    gl::DeleteBuffers(1, &m.ibo);
    m = {};
    self->freeMeshes_.push_back(slot);
  } else {
    gl::DeleteTextures(1, &self->textures_[slot]);
    self->textures_[slot] = 0;
    self->freeTextures_.push_back(slot);
  }
}

template <class T>
std::uint32_t GpuResources::Claim(std::vector<T>& slots, std::vector<std::uint32_t>& free) {
  // Links remember slots by index, so a freed slot is reused rather than erased, which would shift
  // the others. With three slots and slot 1 freed, the next claim returns 1 and the one after
  // grows the vector and returns 3.
  if (!free.empty()) {
    std::uint32_t slot = free.back();
    free.pop_back();
    return slot;
  }
  slots.emplace_back();
  return static_cast<std::uint32_t>(slots.size() - 1);
}

const GpuResources::MeshBuffers& GpuResources::Use(const Mesh& mesh) {
  GpuLink& link = mesh.gpu_;
  if (link.device != generation_) {
    link.device = generation_;
    // Claim may grow meshes_ and move its elements, so references are taken after it. The
    // reference this method returns likewise holds only until another mesh claims a slot.
    link.slot = Claim(meshes_, freeMeshes_);
    // Versions are counted from 1, so 0 makes the check below upload at once.
    link.uploadedVersion = 0;
    MeshBuffers& b = meshes_[link.slot];
    gl::GenVertexArrays(1, &b.vao);
    gl::GenBuffers(1, &b.vbo);
    gl::GenBuffers(1, &b.ibo);
    // The vertex array records the index buffer binding and, with each attribute pointer, the
    // array buffer bound at that moment, so all three are bound before the layout is described.
    gl::BindVertexArray(b.vao);
    gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
    gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    const GLsizei stride = sizeof(Vertex);
    gl::EnableVertexAttribArray(0);
    gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    gl::EnableVertexAttribArray(1);
    gl::VertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, normal)));
    gl::EnableVertexAttribArray(2);
    gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    gl::EnableVertexAttribArray(3);
    gl::VertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    // A mat4 attribute takes four locations, one per column; divisor 1 advances them once per
    // instance instead of once per vertex. Only the buffer pointers remain to be set for a draw.
    for (GLuint i = 0; i < 4; ++i) {
      gl::EnableVertexAttribArray(kInstanceAttribute + i);
      gl::VertexAttribDivisor(kInstanceAttribute + i, 1);
    }
    gl::BindVertexArray(0);
  }
  MeshBuffers& buffers = meshes_[link.slot];
  if (link.uploadedVersion != mesh.version()) {
    // Stored even if the mesh proves invalid, so its error is logged once per version and not on
    // every use.
    link.uploadedVersion = mesh.version();
    Upload(mesh, buffers);
  }
  return buffers;
}

void GpuResources::Upload(const Mesh& mesh, MeshBuffers& b) {
  const size_t n = mesh.vertices().size();
  const bool hasNormals = mesh.normals().size() == n, hasColors = mesh.colors().size() == n,
             hasUv = mesh.uv().size() == n;
  scratchVertices_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    Vertex& v = scratchVertices_[i];
    Vector3 p = mesh.vertices()[i];
    Vector3 nn = hasNormals ? mesh.normals()[i] : Vector3::up();
    Color c = hasColors ? mesh.colors()[i] : Color::white();
    Vector2 t = hasUv ? mesh.uv()[i] : Vector2{};
    v = {{p.x, p.y, p.z}, {nn.x, nn.y, nn.z}, {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}, {t.x, t.y}};
  }
  const auto& tris = mesh.triangles();
  // With 4 vertices, indices 0 to 3 pass; a 4, a negative index or an incomplete triple rejects
  // the whole mesh by setting its index count to 0. An empty mesh is valid and also gets 0.
  bool valid = tris.size() % 3 == 0;
  for (int index : tris)
    if (index < 0 || static_cast<size_t>(index) >= n) valid = false;
  if (!valid) {
    Debug::LogError("Mesh: " + std::to_string(tris.size()) + " triangle indices do not fit its " +
                    std::to_string(n) + " vertices; it is not drawn");
  }
  scratchIndices_.assign(tris.begin(), tris.end());
  b.indexCount = valid ? static_cast<GLsizei>(tris.size()) : 0;
  // Bound before the index buffer, whose binding would otherwise change whichever vertex array was
  // current.
  gl::BindVertexArray(b.vao);
  gl::BindBuffer(GL_ARRAY_BUFFER, b.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(n * sizeof(Vertex)), scratchVertices_.data(),
                 GL_DYNAMIC_DRAW);
  gl::BindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratchIndices_.size() * sizeof(std::uint32_t)),
                 scratchIndices_.data(), GL_DYNAMIC_DRAW);
  gl::BindVertexArray(0);
}

GLuint GpuResources::Use(const Texture& texture) {
  GpuLink& link = texture.gpu_;
  if (link.device != generation_) {
    link.device = generation_;
    link.slot = Claim(textures_, freeTextures_);
    link.uploadedVersion = 0;
    gl::GenTextures(1, &textures_[link.slot]);
  }
  GLuint id = textures_[link.slot];
  if (link.uploadedVersion != texture.version()) {
    link.uploadedVersion = texture.version();
    Upload(texture, id);
  }
  return id;
}

void GpuResources::Upload(const Texture& texture, GLuint id) {
  // Our rows run from the top; texture coordinates have v = 0 at the bottom row.
  const int w = texture.width(), h = texture.height();
  const size_t row = static_cast<size_t>(w) * 4;
  scratchPixels_.resize(row * h);
  // Copies the rows in reverse, since GL takes the first row as the bottom one: with h = 4, output
  // row 0 comes from source row 3.
  for (int y = 0; y < h; ++y)
    std::copy_n(texture.pixels().data() + row * (h - 1 - y), row, scratchPixels_.data() + row * y);
  gl::BindTexture(GL_TEXTURE_2D, id);
  gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, scratchPixels_.data());
  const bool point = texture.filter == Texture::Filter::Point;
  // Built from the level just uploaded, so it has to follow TexImage2D. Without mipmaps the
  // minifying filter must not ask for them, or GL treats the texture as incomplete.
  if (texture.mipmaps) gl::GenerateMipmap(GL_TEXTURE_2D);
  // Blending two sizes (trilinear) would double the cost of every textured
  // pixel on a software driver, for a difference nobody sees on these textures.
  const GLint minify = texture.mipmaps ? (point ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_NEAREST)
                                       : (point ? GL_NEAREST : GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minify);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
  const GLint wrap = texture.wrap == Texture::Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}
