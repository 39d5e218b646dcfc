#include "platform/render/RenderSystem.h"

#include <fcntl.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <span>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/files/RegularFile.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/ColorByte.h"
#include "platform/render/GlFunctions.h"
#include "platform/render/GpuResources.h"
#include "platform/render/Light.h"
#include "platform/render/MeshPrograms.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/ScreenBatch.h"
#include "platform/render/Screen.h"
#include "platform/render/ShaderProgram.h"
#include "platform/render/Shaders.h"

namespace {
// Mesa's software driver keeps caches (compiled shader variants, start-up
// tables) until the process ends, in a library it unloads before the leak
// checker runs, so they cannot be named in a suppression. Under the address
// sanitizer, allocations made while the render system drives the GL are not
// reported as leaks; the render system's own allocations are all in members
// it frees, and a steady frame makes none.
struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  // Active for the lifetime of the enclosing local variable. It nests, so Render can call
  // SaveScreenshot while its own scope is still open.
  __lsan::ScopedDisabler disabler;
#endif
};

// The six planes of a view frustum, from the rows of its view-projection
// matrix; a point p is inside when dot(n, p) + d >= 0 for all of them.
struct Frustum {
  // Stored in pairs: 0 and 1 bound clip x, 2 and 3 bound y, 4 and 5 bound z. The four floats are
  // the normal and the offset d.
  std::array<std::array<float, 4>, 6> planes;

  // A point is in view when -w <= x <= w, and likewise for y and z. Row 3 plus row i gives the
  // lower side of that test, row 3 minus row i the upper side.
  explicit Frustum(const Matrix4x4& vp) {
    for (int i = 0; i < 3; ++i)
      for (int s = 0; s < 2; ++s) {
        auto& p = planes[i * 2 + s];
        float sign = s == 0 ? 1.0f : -1.0f;
        for (int c = 0; c < 4; ++c) p[c] = vp.at(3, c) + sign * vp.at(i, c);
        // Dividing by the normal's length turns the plane value into a distance in world units,
        // which SphereVisible needs to compare it with a radius.
        float len = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        if (len > 0)
          for (float& v : p) v /= len;
      }
  }
  // Rejects a sphere only when it lies wholly behind one plane: with radius 3, a centre 2 units
  // outside still counts as visible, one 4 units outside does not. Near the frustum's corners a
  // sphere that is just out of view can pass, which costs a draw but never loses a visible mesh.
  bool SphereVisible(Vector3 c, float r) const {
    for (const auto& p : planes)
      if (p[0] * c.x + p[1] * c.y + p[2] * c.z + p[3] < -r) return false;
    return true;
  }
};

// Pointers are borrowed from the renderers and hold for the pass being drawn. The matrix is an
// index, so sorting moves small items and leaves the matrices where they are. The shadow pass
// reuses the type with no material, depth or variant.
struct DrawItem {
  const Material* material;
  const Mesh* mesh;
  float viewDepth;
  std::uint32_t matrix;  // index into the frame's model matrices
  unsigned variant;      // the mesh program that draws it (MeshPrograms::VariantOf)
};

// The sun's shadow map: one square depth image over the part of the scene in
// front of the camera. Its texels are about shadowDistance / kShadowMapSize
// metres across, fine enough for a car's outline at the chase camera's range.
constexpr int kShadowMapSize = 1024;
// Casters up to this far behind the shadowed area, towards the sun, still
// throw their shadow into it (tall stands, floodlights).
constexpr float kShadowCasterReach = 120.0f;
// Uniform locations; Open fills them by position, so the order here must match the order there.
struct SkyUniforms {
  int right, up, forward, top, horizon, ground;
};
// Filled by position in Open as well.
struct SpriteUniforms {
  int viewProjection, texture;
};

// Smoke drifting past the lens would cover the view in a haze that hides the
// match, and blending the whole screen over and over for it is the dearest
// thing a frame can draw on a software driver. A particle fades out as it
// grows on screen from half the view's height to the full height, that is as
// the camera comes within about its own size of it, and is not drawn beyond:
// a blast a few metres ahead keeps its whole cloud.
constexpr float kLensFadeFrom = 0.5f, kLensFadeTo = 1.0f;
float LensFade(float heightOnScreen) {
  return Mathf::Clamp01((kLensFadeTo - heightOnScreen) / (kLensFadeTo - kLensFadeFrom));
}

// The round white dot that particles without a texture use; only its alpha varies.
std::shared_ptr<Texture> SoftDot() {
  auto dot = std::make_shared<Texture>(32, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) {
      // Texel centres mapped to -1..1: column 0 gives -0.969 and column 15 gives -0.031, so the
      // dot is centred between texels 15 and 16.
      float dx = (x + 0.5f) / 16.0f - 1.0f, dy = (y + 0.5f) / 16.0f - 1.0f;
      float r = std::sqrt(dx * dx + dy * dy);
      float a = Mathf::Clamp01(1.0f - r);
      // Smoothstep falloff: at half the radius a is 0.5 and so is alpha, at three quarters a is
      // 0.25 and alpha about 0.16. From the full radius outwards it is 0, so the quad's corners
      // stay invisible.
      dot->SetPixel(x, y, {1, 1, 1, a * a * (3 - 2 * a)});
    }
  dot->wrap = Texture::Wrap::Clamp;
  dot->Apply();
  return dot;
}

// Points the bound vertex array's instance attributes (a model matrix per
// instance, one column each) at `buffer`, from its `first` matrix on.
void BindInstanceMatrices(GLuint buffer, size_t first) {
  // Attribute pointers capture the buffer bound at the time of the call, so this bind has to come
  // first.
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  // The draw calls pass no first instance, so the pointers carry it: for first = 3 the columns
  // begin at bytes 192, 208, 224 and 240.
  const size_t offset = first * 16 * sizeof(float);
  for (GLuint c = 0; c < 4; ++c)
    gl::VertexAttribPointer(GpuResources::kInstanceAttribute + c, 4, GL_FLOAT, GL_FALSE, 16 * sizeof(float),
                            reinterpret_cast<void*>(offset + c * 4 * sizeof(float)));
}
}  // namespace

struct RenderSystem::Impl {
  Window window;
  GpuResources resources;
  MeshPrograms meshPrograms;
  ShaderProgram skyProgram, spriteProgram, shadowProgram;
  int shadowViewProjection = -1;
  GLuint shadowFramebuffer = 0, shadowTexture = 0, shadowInstanceBuffer = 0;
  size_t shadowInstanceCapacity = 0;  // bytes
  bool shadowsThisFrame = false;
  Matrix4x4 shadowMatrix;  // world to shadow-map texture space (0..1 in x, y and depth)
  SkyUniforms skyU{};
  SpriteUniforms spriteU{};
  GLuint instanceBuffer = 0, spriteVao = 0, spriteBuffer = 0, emptyVao = 0;
  size_t instanceCapacity = 0, spriteCapacity = 0;  // bytes
  std::shared_ptr<Texture> softDot;
  Material defaultMaterial;
  Stats stats;
  std::string screenshotPath, screenshotError;
  bool screenshotRequested = false, screenshotTaken = false, screenshotCutToDisc = false;

  // Frame scratch, kept between frames so that a steady scene allocates nothing.
  std::vector<Matrix4x4> matrices;
  // Refilled for each camera; after CollectMeshes the opaque items come first.
  std::vector<DrawItem> items;
  // Separate from the camera's lists, but flattened through the same instanceData, which is
  // uploaded before CollectMeshes overwrites it.
  std::vector<Matrix4x4> shadowMatrices;
  std::vector<DrawItem> shadowItems;
  std::vector<float> instanceData;
  // Rebuilt each frame; also the list that decides which kept views survive.
  std::vector<Camera*> overlayCameras;
  // Distance from the camera, paired with the emitter it belongs to.
  std::vector<std::pair<float, ParticleEmitter*>> emitters;
  std::vector<SpriteVertex> particleSprites;
  // A stretch of consecutive vertices sharing texture and blending, counted in vertices rather
  // than sprites.
  struct SpriteRun {
    const Texture* texture;
    bool additive;
    int first, count;
  };
  // An unspoken argument of DrawSprites: the caller must fill it to match the vertices it passes.
  std::vector<SpriteRun> spriteRuns;
  ScreenBatch screenBatch;
  /// The last view of each camera that redraws less often than every frame.
  struct KeptView {
    // A key to compare with, not followed through this pointer, since the camera may already be
    // gone when the view is released.
    const Camera* camera;
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
    int framesShown = 0;  // since it was drawn
  };
  std::vector<KeptView> keptViews;

  bool Open(const WindowDef& def, std::string& error);
  void Close();
  void DrawFrame();
  /// Draws `camera`'s view into `target` (x, y, width, height in pixels) of
  /// the bound framebuffer.
  void DrawCamera(const Camera& camera, bool sceneCamera, const std::array<int, 4>& target);
  /// A camera over the scene: drawn, or its kept view shown again.
  void DrawOverlayCamera(const Camera& camera);
  void ReleaseKeptView(KeptView& view);
  /// Renders the sun's shadow map around what `camera` looks at; false when
  /// there is nothing to shadow (no sun, or a sun without shadows).
  bool DrawShadowMap(const Camera& camera);
  void DrawSky(const Camera& camera, const Material& sky);
  /// Finds the visible meshes, sorts them for drawing and uploads their matrices;
  /// returns the number of opaque ones (they come first).
  /// `shadowed`: lit surfaces receive this frame's shadow map.
  size_t CollectMeshes(const Camera& camera, const Matrix4x4& view, const Frustum& frustum, bool shadowed);
  void DrawMeshes(size_t begin, size_t end);
  void DrawParticles(const Camera& camera, const Matrix4x4& viewProjection);
  void DrawScreenOverlays(int width, int height);
  void DrawSprites(std::span<const SpriteVertex> vertices, const Matrix4x4& viewProjection, bool depthTest);
  void UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes);
  GLuint TextureId(const Texture* texture) { return texture ? resources.Use(*texture) : resources.whiteTexture(); }
};

// The window comes first because the GL calls need its context. After a failed shader build the
// window is closed again, so isOpen tells whether Open succeeded.
bool RenderSystem::Impl::Open(const WindowDef& def, std::string& error) {
  if (!window.Open(def, error)) return false;
  const char* version = reinterpret_cast<const char*>(gl::GetString(GL_VERSION));
  // OpenGL ES contexts name themselves in the version string, and the programs are built
  // differently for them.
  const bool es = version && std::strstr(version, "OpenGL ES");
  std::string why;
  // The chain stops at the first program that fails, so the reason reported belongs to that one.
  if (!meshPrograms.Build(es, why) ||
      !skyProgram.Build(shaders::kSkyVertex, shaders::kSkyFragment, es, why) ||
      !spriteProgram.Build(shaders::kSpriteVertex, shaders::kSpriteFragment, es, why) ||
      !shadowProgram.Build(shaders::kShadowVertex, shaders::kShadowFragment, es, why)) {
    error = "the OpenGL driver cannot build the renderer's shaders: " + why;
    meshPrograms.Destroy();
    skyProgram.Destroy();
    spriteProgram.Destroy();
    window.Close();
    return false;
  }
  shadowViewProjection = shadowProgram.Uniform("uViewProjection");
  skyU = {skyProgram.Uniform("uRight"), skyProgram.Uniform("uUp"),      skyProgram.Uniform("uForward"),
          skyProgram.Uniform("uTop"),   skyProgram.Uniform("uHorizon"), skyProgram.Uniform("uGround")};
  spriteU = {spriteProgram.Uniform("uViewProjection"), spriteProgram.Uniform("uTexture")};

  resources.Open();
  gl::GenBuffers(1, &instanceBuffer);
  // The sky draws without vertex buffers, yet a core profile still demands a bound vertex array.
  gl::GenVertexArrays(1, &emptyVao);
  gl::GenVertexArrays(1, &spriteVao);
  gl::GenBuffers(1, &spriteBuffer);
  // The vertex array records the layout set below, so DrawSprites only has to bind it. It refers
  // to the buffer by name, which stays valid when UploadStream gives that buffer larger storage.
  gl::BindVertexArray(spriteVao);
  gl::BindBuffer(GL_ARRAY_BUFFER, spriteBuffer);
  const GLsizei stride = sizeof(SpriteVertex);
  gl::EnableVertexAttribArray(0);
  gl::VertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, x)));
  gl::EnableVertexAttribArray(1);
  gl::VertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, u)));
  gl::EnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  gl::VertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));
  gl::BindVertexArray(0);
  // New buffers have no storage. Sizes left from an earlier opening would make UploadStream skip
  // the allocation and write into nothing.
  instanceCapacity = spriteCapacity = shadowInstanceCapacity = 0;
  softDot = SoftDot();

  // The shadow map compares depths as it is sampled, and its linear filter
  // blends four comparisons: soft shadow edges for one lookup.
  gl::GenBuffers(1, &shadowInstanceBuffer);
  gl::GenTextures(1, &shadowTexture);
  gl::BindTexture(GL_TEXTURE_2D, shadowTexture);
  gl::TexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kShadowMapSize, kShadowMapSize, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_INT, nullptr);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  gl::GenFramebuffers(1, &shadowFramebuffer);
  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  gl::FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture, 0);
  const GLenum none = GL_NONE;
  // Depth is the only attachment, so no colour is written. The setting belongs to the bound
  // framebuffer and leaves the window's own alone.
  gl::DrawBuffers(1, &none);
  const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    // Drawn without shadows rather than not at all.
    gl::DeleteFramebuffers(1, &shadowFramebuffer);
    // Zero is what DrawShadowMap and Close test for.
    shadowFramebuffer = 0;
  }
  return true;
}

// May be called repeatedly: without an open window it does nothing. GL objects go before the
// window, whose context is needed to delete them.
void RenderSystem::Impl::Close() {
  if (!window.isOpen()) return;
  for (KeptView& view : keptViews) ReleaseKeptView(view);
  keptViews.clear();
  resources.Close();
  gl::DeleteBuffers(1, &instanceBuffer);
  gl::DeleteBuffers(1, &spriteBuffer);
  gl::DeleteVertexArrays(1, &spriteVao);
  gl::DeleteVertexArrays(1, &emptyVao);
  gl::DeleteBuffers(1, &shadowInstanceBuffer);
  gl::DeleteTextures(1, &shadowTexture);
  if (shadowFramebuffer) gl::DeleteFramebuffers(1, &shadowFramebuffer);
  instanceBuffer = spriteBuffer = spriteVao = emptyVao = shadowInstanceBuffer = shadowTexture = shadowFramebuffer = 0;
  shadowProgram.Destroy();
  meshPrograms.Destroy();
  skyProgram.Destroy();
  spriteProgram.Destroy();
  softDot.reset();
  window.Close();
}

// Copies this pass's data to the start of the buffer and leaves the buffer bound. Callers may
// refill it several times a frame, because GL carries out commands in order and earlier draws
// still see their own data.
void RenderSystem::Impl::UploadStream(GLuint buffer, size_t& capacity, const void* data, size_t bytes) {
  gl::BindBuffer(GL_ARRAY_BUFFER, buffer);
  if (bytes > capacity) {
    // Growth at least doubles, so a slowly growing scene seldom reallocates: from 6400 bytes, a
    // request for 7000 gives 12800 and one for 20000 gives exactly 20000.
    capacity = std::max(bytes, capacity * 2);
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  gl::BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

// Draws one frame into the window's back buffer without presenting it. While minimised it returns
// early, so particles stand still and the previous stats remain.
void RenderSystem::Impl::DrawFrame() {
  int width = 0, height = 0;
  window.DrawableSize(width, height);
  if (width <= 0 || height <= 0) return;  // minimised
  // Published before anything is drawn, so that code asking Screen for its size agrees with this
  // frame.
  Screen::width_ = width;
  Screen::height_ = height;
  stats = {};

  // Effects advance once per drawn frame, by the scaled frame time.
  const float dt = Time::deltaTime();
  // Runs whether or not a camera sees the emitter, and before drawing, so the views of this frame
  // show the same particle state.
  for (ParticleEmitter* e : ParticleEmitter::enabledEmitters()) e->Simulate(dt);

  // Clears obey both the scissor rectangle and the depth mask, so what an earlier pass left behind
  // must not limit them.
  gl::Disable(GL_SCISSOR_TEST);
  gl::Viewport(0, 0, width, height);
  gl::DepthMask(GL_TRUE);
  Camera* sceneCamera = Camera::SceneCamera();
  if (!sceneCamera) {
    // Without a scene camera the frame starts black; smaller cameras and overlays are still drawn
    // on top.
    gl::ClearColor(0, 0, 0, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    shadowsThisFrame = DrawShadowMap(*sceneCamera);  // DrawCamera sets its own viewport after it
    DrawCamera(*sceneCamera, true, sceneCamera->pixelRect());
    // The driver's raster threads start on the scene while this thread
    // builds what goes over it.
    gl::Flush();
  }
  overlayCameras.clear();
  for (Camera* c : Camera::allCameras())
    if (!c->rect.fillsScreen()) overlayCameras.push_back(c);
  // Lower depth is drawn first and ends up underneath. The stable sort keeps cameras of equal
  // depth in their listed order, so they do not swap from frame to frame.
  std::stable_sort(overlayCameras.begin(), overlayCameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  for (Camera* c : overlayCameras) DrawOverlayCamera(*c);
  // Views of cameras that have gone.
  for (size_t i = keptViews.size(); i-- > 0;)
    if (std::find(overlayCameras.begin(), overlayCameras.end(), keptViews[i].camera) == overlayCameras.end()) {
      // Walking from the back means that erasing an entry shifts only those already visited.
      ReleaseKeptView(keptViews[i]);
      keptViews.erase(keptViews.begin() + static_cast<std::ptrdiff_t>(i));
    }
  // Last, so that overlays cover the camera views, including markers drawn over a small map.
  DrawScreenOverlays(width, height);
}

void RenderSystem::Impl::DrawOverlayCamera(const Camera& camera) {
  const std::array<int, 4> r = camera.pixelRect();
  // A camera redrawn every frame gains nothing from a kept image, and an empty rectangle cannot
  // have one.
  if (camera.redrawInterval <= 1 || r[2] <= 0 || r[3] <= 0) {
    DrawCamera(camera, false, r);
    return;
  }
  auto it = std::find_if(keptViews.begin(), keptViews.end(), [&](const KeptView& v) { return v.camera == &camera; });
  // The insertion may move the vector's elements, so the reference is taken only afterwards.
  if (it == keptViews.end()) it = keptViews.insert(keptViews.end(), KeptView{.camera = &camera});
  KeptView& view = *it;
  // A new entry has size 0 by 0 and therefore always differs here, since empty rectangles were
  // handled above.
  if (view.width != r[2] || view.height != r[3]) {
    // New, or the screen changed size: a fresh image to draw into.
    ReleaseKeptView(view);
    view.width = r[2];
    view.height = r[3];
    gl::GenFramebuffers(1, &view.framebuffer);
    gl::GenRenderbuffers(1, &view.color);
    gl::GenRenderbuffers(1, &view.depth);
    gl::BindRenderbuffer(GL_RENDERBUFFER, view.color);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, view.width, view.height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, view.depth);
    gl::RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, view.width, view.height);
    gl::BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl::BindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, view.color);
    gl::FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, view.depth);
    const bool complete = gl::CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
      // Drawn every frame rather than not at all.
      ReleaseKeptView(view);
      DrawCamera(camera, false, r);
      return;
    }
    // Zero means due for drawing: a fresh image holds nothing worth showing yet.
    view.framesShown = 0;
  }
  if (view.framesShown == 0) {
    gl::BindFramebuffer(GL_FRAMEBUFFER, view.framebuffer);
    // The image is only as large as the view, so the target starts at its own corner and not at
    // the view's place on the screen.
    DrawCamera(camera, false, {0, 0, view.width, view.height});
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  }
  // Counts the frames since the last drawing and wraps to 0. With an interval of 2 the view is
  // drawn on frames 0, 2, 4 and merely copied on 1, 3, 5.
  view.framesShown = (view.framesShown + 1) % camera.redrawInterval;
  // Only the read side changes; the window stays the target of the copy.
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, view.framebuffer);
  // Source and target have the same size, so pixels are copied one to one. The scissor test would
  // clip the copy, which is why DrawCamera switches it off when it ends.
  gl::BlitFramebuffer(0, 0, view.width, view.height, r[0], r[1], r[0] + r[2], r[1] + r[3], GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  gl::BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
}

// Zeroing the names and the size lets the entry be released twice or filled again.
void RenderSystem::Impl::ReleaseKeptView(KeptView& view) {
  if (view.framebuffer) gl::DeleteFramebuffers(1, &view.framebuffer);
  if (view.color) gl::DeleteRenderbuffers(1, &view.color);
  if (view.depth) gl::DeleteRenderbuffers(1, &view.depth);
  view.framebuffer = view.color = view.depth = 0;
  view.width = view.height = 0;
}

void RenderSystem::Impl::DrawCamera(const Camera& camera, bool sceneCamera, const std::array<int, 4>& r) {
  gl::Viewport(r[0], r[1], r[2], r[3]);
  gl::Scissor(r[0], r[1], r[2], r[3]);
  gl::Enable(GL_SCISSOR_TEST);
  const Matrix4x4 view = camera.worldToCameraMatrix();
  const Matrix4x4 viewProjection = camera.projectionMatrix() * view;

  gl::DepthMask(GL_TRUE);
  const Material* sky = camera.clearFlags == Camera::ClearFlags::Skybox ? RenderSettings::skybox.get() : nullptr;
  if (camera.clearFlags == Camera::ClearFlags::DepthOnly || sky) {
    gl::Clear(GL_DEPTH_BUFFER_BIT);
  } else {
    Color bg = camera.backgroundColor;
    gl::ClearColor(bg.r, bg.g, bg.b, 1);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  // Fog, shadows and particles (smoke, rain) belong to the view of the
  // scene; a minimap over it shows the ground plainly.
  const bool shadowed = sceneCamera && shadowsThisFrame;
  // Opaque surfaces, then the sky where they left the far plane (no pixel is
  // shaded twice), then what blends over both.
  const size_t opaque = CollectMeshes(camera, view, Frustum(viewProjection), shadowed);
  MeshPrograms::View meshView{.viewProjection = viewProjection, .shadowMatrix = shadowMatrix};
  meshView.eye = camera.transform().position();
  const Light* sun = Light::Sun();
  meshView.toLight = sun ? -sun->transform().forward() : Vector3::up();
  meshView.lightColor = sun ? sun->color * sun->intensity : Color::black();
  meshView.ambient = RenderSettings::ambientLight;
  // Highlights as a far viewer looking along the camera's axis sees them.
  meshView.halfway = (meshView.toLight - camera.transform().forward()).normalized();
  meshView.fogColor = sky ? sky->horizonColor : camera.backgroundColor;
  meshView.fogDensity = sceneCamera ? std::max(RenderSettings::fogDensity, 0.0f) : 0.0f;
  meshPrograms.SetView(meshView);
  gl::ActiveTexture(GL_TEXTURE1);
  gl::BindTexture(GL_TEXTURE_2D, shadowed ? shadowTexture : 0);
  gl::ActiveTexture(GL_TEXTURE0);
  DrawMeshes(0, opaque);
  // The driver's raster threads start on the opaque surfaces, most of the
  // frame's pixels, while this thread builds the sky, what blends over it and
  // the particles (a thousand raindrops in the rain).
  if (sceneCamera) gl::Flush();
  if (sky) DrawSky(camera, *sky);
  DrawMeshes(opaque, items.size());
  if (sceneCamera) DrawParticles(camera, viewProjection);
  gl::Disable(GL_SCISSOR_TEST);
}

// Covers the pixels still at the far depth, so it has to follow the opaque meshes. Less-or-equal
// is needed because the cleared depth equals the far plane, and depth writes are off so that the
// sky hides nothing drawn later.
void RenderSystem::Impl::DrawSky(const Camera& camera, const Material& sky) {
  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Disable(GL_BLEND);
  gl::Disable(GL_CULL_FACE);
  gl::DepthMask(GL_FALSE);
  skyProgram.Use();
  // Half the view's height and width at distance 1 along the camera's axis: 60 degrees and an
  // aspect of 1.5 give 0.577 and 0.866. Scaling right and up by them lets view directions be built
  // from forward, right and up.
  const float tanY = std::tan(camera.fieldOfView * Mathf::Deg2Rad * 0.5f), tanX = tanY * camera.aspect();
  const Quaternion rotation = camera.transform().rotation();
  const Vector3 right = rotation * Vector3::right() * tanX, up = rotation * Vector3::up() * tanY,
                forward = rotation * Vector3::forward();
  gl::Uniform3f(skyU.right, right.x, right.y, right.z);
  gl::Uniform3f(skyU.up, up.x, up.y, up.z);
  gl::Uniform3f(skyU.forward, forward.x, forward.y, forward.z);
  gl::Uniform4f(skyU.top, sky.color.r, sky.color.g, sky.color.b, 1);
  gl::Uniform4f(skyU.horizon, sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b, 1);
  gl::Uniform4f(skyU.ground, sky.groundColor.r, sky.groundColor.g, sky.groundColor.b, 1);
  gl::BindVertexArray(emptyVao);
  gl::DrawArrays(GL_TRIANGLES, 0, shaders::kSkyVertices);
  ++stats.drawCalls;
  // Turned back on because the next depth clear would otherwise have no effect.
  gl::DepthMask(GL_TRUE);
}

size_t RenderSystem::Impl::CollectMeshes(const Camera& camera, const Matrix4x4& view, const Frustum& frustum,
                                         bool shadowed) {
  matrices.clear();
  items.clear();
  const Vector3 eye = camera.transform().position();
  for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
    const Mesh* mesh = r->mesh();
    if (!mesh || mesh->triangles().empty()) continue;
    const int layer = r->gameObject().layer();
    if (!(camera.cullingMask & (1u << layer))) continue;
    const Matrix4x4 world = r->transform().localToWorldMatrix();
    const Bounds local = mesh->bounds();
    const Vector3 centre = world.MultiplyPoint3x4(local.center);
    float scale = 0.0f;
    for (int c = 0; c < 3; ++c)
      scale = std::max(scale, std::sqrt(world.at(0, c) * world.at(0, c) + world.at(1, c) * world.at(1, c) +
                                        world.at(2, c) * world.at(2, c)));
    const float radius = local.extents.magnitude() * scale;
    const float cullDistance = camera.layerCullDistances[layer];
    if (cullDistance > 0.0f && Vector3::Distance(eye, centre) > cullDistance) continue;
    if (!frustum.SphereVisible(centre, radius)) continue;
    const Material* material = r->material ? r->material.get() : &defaultMaterial;
    items.push_back({material, mesh, view.MultiplyPoint3x4(centre).z, static_cast<std::uint32_t>(matrices.size()),
                     MeshPrograms::VariantOf(*material, shadowed)});
    matrices.push_back(world);
  }
  // Opaque first, grouped by program, material and mesh; then transparent, far
  // to near, and at equal depth (side by side under the minimap's camera) in
  // the scene's own order, so that every drawing of a frame is the same.
  std::sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material->transparent != b.material->transparent) return !a.material->transparent;
    if (a.material->transparent) return a.viewDepth != b.viewDepth ? a.viewDepth > b.viewDepth : a.matrix < b.matrix;
    if (a.variant != b.variant) return a.variant < b.variant;
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    return a.viewDepth < b.viewDepth;  // near first: hidden fragments fail the depth test early
  });
  instanceData.resize(items.size() * 16);
  size_t opaque = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    std::memcpy(&instanceData[i * 16], matrices[items[i].matrix].m.data(), sizeof(float) * 16);
    if (!items[i].material->transparent) opaque = i + 1;
  }
  if (!items.empty())
    UploadStream(instanceBuffer, instanceCapacity, instanceData.data(), instanceData.size() * sizeof(float));
  return opaque;
}

bool RenderSystem::Impl::DrawShadowMap(const Camera& camera) {
  const Light* sun = Light::Sun();
  if (!sun || !sun->shadows || !shadowFramebuffer) return false;
  // The shadowed area: a square ahead of the camera, most of it where the
  // chase camera looks.
  const float half = std::max(RenderSettings::shadowDistance, 1.0f) * 0.5f;
  // Only the heading counts, so looking up or down does not pull the area towards the camera. When
  // the view is vertical no heading is left and the area is centred on the camera itself.
  Vector3 ahead = camera.transform().forward();
  ahead.y = 0;
  const Vector3 centre =
      camera.transform().position() + (ahead.sqrMagnitude() > 1e-6f ? ahead.normalized() * (half * 0.8f) : Vector3{});
  // The light's view, its centre moved in whole texels so that shadow edges
  // stay still as the camera moves.
  const Quaternion toLight = Quaternion::Inverse(sun->transform().rotation());
  // Half the width of the square. A shadowDistance of 70 gives half = 35, a centre 28 metres ahead
  // and size = 45.5, so the map is 91 metres wide with texels of about 0.089 metres.
  const float size = half * 1.3f;
  const float texel = 2.0f * size / kShadowMapSize;
  Vector3 c = toLight * centre;
  // Snapping is done in the light's axes, where the texel grid lies; rounding the world position
  // would not line up with it.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // Moves the light's view back towards the sun, so the centre lies 120 metres deep and tall
  // casters in front of it are not cut off.
  c.z -= kShadowCasterReach;
  // Rotates a world point into the light's axes and then subtracts c, which is why c was computed
  // in those axes.
  const Matrix4x4 lightView = Matrix4x4::TRS(-c, toLight, Vector3::one());
  const Matrix4x4 lightViewProjection =
      Matrix4x4::Ortho(size, 1.0f, 0.0f, kShadowCasterReach + 2.0f * size + half) * lightView;
  // Clip coordinates run from -1 to 1, texture coordinates and stored depth from 0 to 1: -1
  // becomes 0, 0 becomes 0.5 and 1 stays 1.
  Matrix4x4 toTexture = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.5f, 0.5f, 0.5f});
  shadowMatrix = toTexture * lightViewProjection;

  // Casters are tested against the light's box and not the camera's view, since something off
  // screen can still throw its shadow into the picture.
  const Frustum frustum(lightViewProjection);
  shadowMatrices.clear();
  shadowItems.clear();
  for (MeshRenderer* r : MeshRenderer::enabledRenderers()) {
    const Mesh* mesh = r->mesh();
    if (!r->castShadows || !mesh || mesh->triangles().empty()) continue;
    // No material means the opaque default, which does cast.
    if (r->material && r->material->transparent) continue;
    // What the scene camera does not show casts no shadow in its view either.
    if (!(camera.cullingMask & (1u << r->gameObject().layer()))) continue;
    const Matrix4x4 world = r->transform().localToWorldMatrix();
    const Bounds b = r->bounds();
    // Level surfaces (the ground, lines painted on it) could only shadow what
    // lies under them: not worth filling the map with.
    if (b.extents.y < 0.05f) continue;
    if (!frustum.SphereVisible(b.center, b.extents.magnitude())) continue;
    shadowItems.push_back({nullptr, mesh, 0.0f, static_cast<std::uint32_t>(shadowMatrices.size()), 0});
    shadowMatrices.push_back(world);
  }
  // Brings equal meshes together so that they share an instanced draw; depth order is of no use
  // here.
  std::sort(shadowItems.begin(), shadowItems.end(), [](const DrawItem& a, const DrawItem& b) { return a.mesh < b.mesh; });
  instanceData.resize(shadowItems.size() * 16);
  for (size_t i = 0; i < shadowItems.size(); ++i)
    std::memcpy(&instanceData[i * 16], shadowMatrices[shadowItems[i].matrix].m.data(), sizeof(float) * 16);

  gl::BindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer);
  gl::Viewport(0, 0, kShadowMapSize, kShadowMapSize);
  gl::Disable(GL_SCISSOR_TEST);
  gl::DepthMask(GL_TRUE);
  // Done even without casters: the old map must go, and a map cleared to the far depth shadows
  // nothing.
  gl::Clear(GL_DEPTH_BUFFER_BIT);
  if (!shadowItems.empty()) {
    UploadStream(shadowInstanceBuffer, shadowInstanceCapacity, instanceData.data(),
                 instanceData.size() * sizeof(float));
    shadowProgram.Use();
    gl::UniformMatrix4fv(shadowViewProjection, 1, GL_FALSE, lightViewProjection.m.data());
    gl::Enable(GL_DEPTH_TEST);
    gl::DepthFunc(GL_LEQUAL);
    gl::Disable(GL_BLEND);
    // Both sides cast, so that thin and open shapes do; the offset keeps lit
    // faces from shadowing themselves at grazing light.
    gl::Disable(GL_CULL_FACE);
    gl::Enable(GL_POLYGON_OFFSET_FILL);
    gl::PolygonOffset(1.5f, 3.0f);
    for (size_t i = 0; i < shadowItems.size();) {
      const Mesh* mesh = shadowItems[i].mesh;
      size_t runEnd = i + 1;
      while (runEnd < shadowItems.size() && shadowItems[runEnd].mesh == mesh) ++runEnd;
      // The mesh's buffers as the resource cache holds them; an index count of 0 leaves nothing to
      // draw.
      const GpuResources::MeshBuffers& buffers = resources.Use(*mesh);
      if (buffers.indexCount > 0) {
        gl::BindVertexArray(buffers.vao);
        // The vertex array is the mesh's own and is shared with DrawMeshes, which points it at
        // another buffer, so the instance attributes are set again for every run.
        BindInstanceMatrices(shadowInstanceBuffer, i);
        gl::DrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                  static_cast<GLsizei>(runEnd - i));
        ++stats.drawCalls;
      }
      i = runEnd;
    }
    gl::BindVertexArray(0);
    // The offset would otherwise shift the depths of the scene as well.
    gl::Disable(GL_POLYGON_OFFSET_FILL);
  }
  // The window becomes the target again; DrawCamera expects it and sets the viewport itself.
  gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Draws items from begin up to but excluding end, one instanced call per run of neighbours with
// the same material and mesh: A A A B takes two calls, of three instances and of one. Requires the
// matrices from CollectMeshes to be uploaded in the same order.
void RenderSystem::Impl::DrawMeshes(size_t begin, size_t end) {
  // Leaves the GL state untouched when a view has no opaque or no transparent meshes.
  if (begin >= end) return;

  gl::ActiveTexture(GL_TEXTURE0);

  gl::Enable(GL_DEPTH_TEST);
  gl::DepthFunc(GL_LEQUAL);
  gl::Enable(GL_CULL_FACE);
  gl::CullFace(GL_BACK);
  gl::FrontFace(GL_CW);  // our meshes wind clockwise seen from the front
  gl::BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

  const Material* boundMaterial = nullptr;
  size_t i = begin;
  while (i < end) {
    const DrawItem& first = items[i];
    size_t runEnd = i + 1;
    while (runEnd < end && items[runEnd].material == first.material && items[runEnd].mesh == first.mesh) ++runEnd;
    const GpuResources::MeshBuffers& buffers = resources.Use(*first.mesh);
    if (buffers.indexCount > 0) {
      const Material& m = *first.material;
      // A material has one variant within a view, so following the material is enough to know when
      // the program has to change too.
      if (&m != boundMaterial) {
        boundMaterial = &m;
        // Comes before SetMaterial, which writes to the variant that is current.
        meshPrograms.Use(first.variant);
        meshPrograms.SetMaterial(m);
        if (m.mainTexture) gl::BindTexture(GL_TEXTURE_2D, TextureId(m.mainTexture.get()));
        if (m.transparent) {
          gl::Enable(GL_BLEND);
          // Transparent surfaces are still tested against depth but do not write it, so they
          // cannot hide others that blend after them.
          gl::DepthMask(GL_FALSE);
        } else {
          gl::Disable(GL_BLEND);
          gl::DepthMask(GL_TRUE);
        }
      }
      gl::BindVertexArray(buffers.vao);
      // Run positions index the uploaded matrices directly, because both follow the sorted order.
      BindInstanceMatrices(instanceBuffer, i);
      gl::DrawElementsInstanced(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr,
                                static_cast<GLsizei>(runEnd - i));
      ++stats.drawCalls;
      stats.meshInstances += static_cast<int>(runEnd - i);
    }
    i = runEnd;
  }
  gl::BindVertexArray(0);
  // Restores writing after a transparent run, so that later depth clears work.
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

void RenderSystem::Impl::DrawParticles(const Camera& camera, const Matrix4x4& viewProjection) {
  emitters.clear();
  const Vector3 eye = camera.transform().position();
  for (ParticleEmitter* e : ParticleEmitter::enabledEmitters()) {
    if (e->particleCount() == 0 || !(camera.cullingMask & (1u << e->gameObject().layer()))) continue;
    emitters.emplace_back(Vector3::Distance(eye, e->transform().position()), e);
  }
  if (emitters.empty()) return;
  std::sort(emitters.begin(), emitters.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  const Quaternion facing = camera.transform().rotation();
  const Vector3 right = facing * Vector3::right(), up = facing * Vector3::up();
  // A particle's height over the view's height is its size times this over
  // its clip-space w (its distance ahead, for a perspective camera).
  const float heightScale = 0.5f * camera.projectionMatrix().at(1, 1);
  particleSprites.clear();
  spriteRuns.clear();
  for (const auto& [distance, e] : emitters) {
    const Texture* texture = e->texture ? e->texture.get() : softDot.get();
    if (spriteRuns.empty() || spriteRuns.back().texture != texture || spriteRuns.back().additive != e->additive)
      spriteRuns.push_back({texture, e->additive, static_cast<int>(particleSprites.size()), 0});
    for (const Particle& p : e->particles()) {
      const float t = p.age / p.lifetime;
      const float size = Mathf::Lerp(e->startSize, e->endSize, t);
      const float w = viewProjection.at(3, 0) * p.position.x + viewProjection.at(3, 1) * p.position.y +
                      viewProjection.at(3, 2) * p.position.z + viewProjection.at(3, 3);
      if (w <= 0.0f) continue;  // behind the camera
      const float lensFade = LensFade(size * heightScale / w);
      if (lensFade <= 0.0f) continue;
      const float half = 0.5f * size;
      Color c = Color::Lerp(e->startColor, e->endColor, t);
      c.a *= lensFade;
      const std::uint8_t rgba[4] = {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)};
      if (rgba[3] == 0) continue;  // faded out: blending it would change no pixel
      const Vector3 rx = right * (half * e->aspect), uy = up * half;
      const Vector3 corners[4] = {p.position - rx - uy, p.position - rx + uy, p.position + rx + uy,
                                  p.position + rx - uy};
      const float uvs[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      for (int k : {0, 1, 2, 0, 2, 3})
        particleSprites.push_back({corners[k].x, corners[k].y, corners[k].z, uvs[k][0], uvs[k][1],
                           {rgba[0], rgba[1], rgba[2], rgba[3]}});
      spriteRuns.back().count += 6;
      ++stats.particles;
    }
  }
  DrawSprites(particleSprites, viewProjection, true);
}

// Lets the registered overlays fill one batch in their registered order, then draws it over the
// finished frame.
void RenderSystem::Impl::DrawScreenOverlays(int width, int height) {
  screenBatch.Clear();
  for (ScreenOverlay* overlay : ScreenOverlay::registered()) overlay->DrawOverlay(screenBatch);
  if (screenBatch.vertices().empty()) return;
  // The particle runs have been drawn by now, so the list can be reused for the overlay's.
  spriteRuns.clear();
  for (const ScreenBatch::Run& run : screenBatch.runs())
    spriteRuns.push_back({run.texture, false, run.firstVertex, run.vertexCount});
  // Pixels, origin at the bottom-left, to clip space.
  Matrix4x4 pixels;
  // On a screen 1920 wide, x = 0 lands at -1, 960 at 0 and 1920 at 1.
  pixels.at(0, 0) = 2.0f / width;
  pixels.at(1, 1) = 2.0f / height;
  pixels.at(0, 3) = -1.0f;
  pixels.at(1, 3) = -1.0f;
  // The last camera may have left the viewport on its own small rectangle.
  gl::Viewport(0, 0, width, height);
  DrawSprites(screenBatch.vertices(), pixels, false);
}

// Uploads the vertices once and draws them run by run as listed in spriteRuns. Runs are not
// reordered, since with blending the later one lies on top.
void RenderSystem::Impl::DrawSprites(std::span<const SpriteVertex> vertices, const Matrix4x4& viewProjection,
                                     bool depthTest) {
  if (vertices.empty()) return;
  UploadStream(spriteBuffer, spriteCapacity, vertices.data(), vertices.size_bytes());
  spriteProgram.Use();
  gl::UniformMatrix4fv(spriteU.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  gl::Uniform1i(spriteU.texture, 0);
  gl::ActiveTexture(GL_TEXTURE0);
  if (depthTest)
    gl::Enable(GL_DEPTH_TEST);
  else
    gl::Disable(GL_DEPTH_TEST);
  gl::Disable(GL_CULL_FACE);
  // Sprites blend, so they leave no depth behind, not even when they are tested against it.
  gl::DepthMask(GL_FALSE);
  gl::Enable(GL_BLEND);
  gl::BindVertexArray(spriteVao);
  for (const SpriteRun& run : spriteRuns) {
    if (run.count == 0) continue;
    // Additive runs add their colour, weighted by alpha, to what is there; the others also dim
    // what is there by the same alpha.
    gl::BlendFunc(GL_SRC_ALPHA, run.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    gl::BindTexture(GL_TEXTURE_2D, TextureId(run.texture));
    gl::DrawArrays(GL_TRIANGLES, run.first, run.count);
    ++stats.drawCalls;
  }
  gl::BindVertexArray(0);
  gl::DepthMask(GL_TRUE);
  gl::Disable(GL_BLEND);
}

// ---- the public face -----------------------------------------------------------------

RenderSystem::RenderSystem() : impl_(std::make_unique<Impl>()) {}
RenderSystem::~RenderSystem() { Close(); }

bool RenderSystem::Open(const WindowDef& def, std::string& error) {
  [[maybe_unused]] DriverAllocations scope;
  Close();
  if (!impl_->Open(def, error)) return false;
  ++openSystems_;
  return true;
}

void RenderSystem::Close() {
  [[maybe_unused]] DriverAllocations scope;
  if (isOpen()) --openSystems_;
  impl_->Close();
  Screen::width_ = Screen::kReferenceWidth;
  Screen::height_ = Screen::kReferenceHeight;
}

bool RenderSystem::isOpen() const { return impl_->window.isOpen(); }
bool RenderSystem::offscreen() const { return impl_->window.offscreen(); }
bool RenderSystem::fullscreen() const { return impl_->window.fullscreen(); }
void RenderSystem::WindowedSize(int& width, int& height) const { impl_->window.WindowedSize(width, height); }

void RenderSystem::Render() {
  [[maybe_unused]] DriverAllocations scope;
  if (!isOpen()) return;
  if (Input::GetKeyDown(KeyCode::F11)) impl_->window.ToggleFullscreen();
  impl_->DrawFrame();
  if (impl_->screenshotRequested && !impl_->screenshotTaken) {
    SaveScreenshot(impl_->screenshotPath, impl_->screenshotError, impl_->screenshotCutToDisc);
    impl_->screenshotTaken = true;
  }
  impl_->window.Present();
}

// Draws without presenting, which leaves the picture in place for ReadPixel or SaveScreenshot.
void RenderSystem::DrawFrame() {
  [[maybe_unused]] DriverAllocations scope;
  if (isOpen()) impl_->DrawFrame();
}

// Blocks until the GL has completed all commands issued so far.
void RenderSystem::Finish() {
  [[maybe_unused]] DriverAllocations scope;
  if (isOpen()) gl::Finish();
}

void RenderSystem::RequestScreenshot(std::string path, bool cutToDisc) {
  impl_->screenshotPath = std::move(path);
  impl_->screenshotCutToDisc = cutToDisc;
  impl_->screenshotRequested = true;
  impl_->screenshotTaken = false;
  impl_->screenshotError.clear();
}

bool RenderSystem::screenshotTaken() const { return impl_->screenshotTaken; }
const std::string& RenderSystem::screenshotError() const { return impl_->screenshotError; }

namespace {
// Keeps the disc inscribed in the image: alpha falls from 255 to 0 over the
// pixel that the rim crosses, so the edge is smooth at any size.
void CutToDisc(std::vector<std::uint8_t>& rgba, int width, int height) {
  const float cx = width * 0.5f, cy = height * 0.5f, radius = std::min(width, height) * 0.5f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
      const float coverage = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);
      rgba[(static_cast<size_t>(y) * width + x) * 4 + 3] = static_cast<std::uint8_t>(std::lround(coverage * 255));
    }
}
}  // namespace

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error, bool cutToDisc) {
  [[maybe_unused]] DriverAllocations scope;
  if (!isOpen()) {
    error = "no frame to save: the renderer is not open";
    return false;
  }
  int width = 0, height = 0;
  impl_->window.DrawableSize(width, height);
  const size_t row = static_cast<size_t>(width) * 4;
  std::vector<std::uint8_t> pixels(row * height), flipped(row * height);
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL rows run from the bottom, PNG rows from the top; the image is opaque.
  for (int y = 0; y < height; ++y)
    std::copy_n(pixels.data() + row * (height - 1 - y), row, flipped.data() + row * y);
  for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
  if (cutToDisc) CutToDisc(flipped, width, height);
  // Encoded in memory and written here, so that a failure can say why.
  std::vector<std::uint8_t> png;
  const auto append = [](void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    out->insert(out->end(), static_cast<std::uint8_t*>(data), static_cast<std::uint8_t*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(row))) {
    error = "cannot encode the screenshot";
    return false;
  }
  // Only a regular file or a new name: a FIFO or a device is never written.
  RegularFile::Status status;
  std::string reason;
  const int fd = RegularFile::Open(path, O_WRONLY | O_CREAT, 0644, status, reason);
  if (fd < 0) {
    const std::string why = status == RegularFile::Status::NotAFile ? reason : std::strerror(errno);
    error = "cannot write the screenshot to '" + path + "': " + why;
    return false;
  }
  const bool written = ::ftruncate(fd, 0) == 0 && RegularFile::WriteAll(fd, png.data(), png.size());
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = "cannot write the screenshot to '" + path + "': " + std::strerror(written ? errno : writeErrno);
    return false;
  }
  return true;
}

// Pixel coordinates count from the bottom-left corner, as GL does. While closed the result is the
// clear colour.
Color RenderSystem::ReadPixel(int x, int y) const {
  [[maybe_unused]] DriverAllocations scope;
  if (!isOpen()) return Color::clear();
  std::uint8_t p[4] = {};
  gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl::ReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

const RenderSystem::Stats& RenderSystem::stats() const { return impl_->stats; }
