// GLSL sources of the renderer's programs, written to compile both as GLSL
// 3.30 core and as GLSL ES 3.00: the version line is prepended at build time.
#pragma once

namespace shaders {
/// Lit or unlit meshes, one model matrix per instance (attributes 4..7).
extern const char* const kMeshVertex;
extern const char* const kMeshFragment;
/// Depth only, into the sun's shadow map.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
/// The sky gradient over the screen, in kSkyVertices vertices from no buffer.
inline constexpr int kSkyVertices = 8 * 32 * 6;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
/// Textured, coloured quads: particles in the world and the 2D screen path.
extern const char* const kSpriteVertex;
extern const char* const kSpriteFragment;
}  // namespace shaders
