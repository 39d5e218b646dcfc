#include "platform/render/Shaders.h"

namespace shaders {
// One source for every mesh program; the renderer builds a variant for each
// mix of the features a material can ask for, with these defined:
//   LIT       the sun and the ambient light shade the surface
//   TEXTURED  the material's texture tints the colour
//   SPECULAR  the sun's highlight (paint, glass); only with LIT
//   SHADOWS   the sun's shadow map darkens the surface; only with LIT
// Software drivers run both sides of a branch for every pixel, so a feature
// a surface does not use costs nothing only when it is compiled out.
//
// Shadows, highlights and the fog's blend are worked out per pixel, so that
// large flat faces (a pitch, a wall) show shadow edges and the fog gradient
// across them and paint shows a sharp highlight; the sun's plain light on a
// matt surface comes from the vertices, where it costs a pixel nothing.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aUv;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec3 uEye;
uniform float uFogDensity;
out vec4 vColor;
out float vFog;  // how much of the colour the fog leaves
#ifdef TEXTURED
uniform vec4 uUvTransform;
out vec2 vUv;
#endif
#ifdef LIT
uniform vec3 uToLight;
uniform vec3 uLightColor;
#ifdef SPECULAR
out vec3 vNormal;
#else
out vec3 vSunlight;  // the sun's light on the surface, before shadows
#endif
#endif
#ifdef SHADOWS
uniform mat4 uShadowMatrix;
out vec3 vShadow;  // the point in the shadow map
#endif
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
#ifdef LIT
  mat3 m = mat3(model);
  // For a rotation times a scale, dividing by the squared scale before the
  // model matrix gives the inverse transpose: normals stay true under
  // non-uniform scale.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 normal = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
#ifdef SPECULAR
  vNormal = normal;
#else
  // A matt surface under a far sun: its light changes only with the normal,
  // which is the same across a flat face, so the vertices work it out.
  vSunlight = uLightColor * max(dot(normal, uToLight), 0.0);
#endif
#endif
#ifdef SHADOWS
  // Looked up a few centimetres out along the normal, so that a surface
  // never shadows itself.
  vShadow = (uShadowMatrix * vec4(world.xyz + normal * 0.06, 1.0)).xyz;
#endif
  // Fog changes slowly with distance: worked out per vertex, blended per pixel.
  float d = distance(uEye, world.xyz) * uFogDensity;
  vFog = exp(-d * d);
  vColor = uColor * aColor;
#ifdef TEXTURED
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
#endif
  gl_Position = uViewProjection * world;
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
#ifdef LIT
uniform vec3 uAmbient;
#ifndef SPECULAR
in vec3 vSunlight;
#endif
#endif
#ifdef SPECULAR
in vec3 vNormal;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform float uSpecular;
uniform vec3 uHalfway;    // between the light and the view direction, for highlights
#endif
#ifdef SHADOWS
#ifdef GL_ES
precision highp sampler2DShadow;
#endif
in vec3 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
layout(location = 0) out vec4 fragColor;

#ifdef SHADOWS
float Sunlit() {
  vec3 p = vShadow;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  // Linear filtering compares the four nearest texels: soft edges for one lookup.
  return texture(uShadowMap, p);
}
#endif

void main() {
  vec4 base = vColor;
#ifdef TEXTURED
  base *= texture(uTexture, vUv);
#endif
  vec3 rgb = base.rgb;
#ifdef LIT
#ifdef SHADOWS
  float sun = Sunlit();
#else
  float sun = 1.0;
#endif
#ifdef SPECULAR
  vec3 n = normalize(vNormal);
  vec3 sunlight = uLightColor * max(dot(n, uToLight), 0.0);
#else
  vec3 sunlight = vSunlight;
#endif
  rgb *= uAmbient + sunlight * sun;
#ifdef SPECULAR
  float highlight = pow(max(dot(n, uHalfway), 0.0), 48.0);
  rgb += uLightColor * (uSpecular * highlight * sun);
#endif
#endif
  rgb = mix(uFogColor, rgb, vFog);
  fragColor = vec4(rgb, base.a);
}
)";

// The shadow map's pass: depth only, from the sun.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 4) in vec4 aModel0;
layout(location = 5) in vec4 aModel1;
layout(location = 6) in vec4 aModel2;
layout(location = 7) in vec4 aModel3;
uniform mat4 uViewProjection;
void main() {
  gl_Position = uViewProjection * mat4(aModel0, aModel1, aModel2, aModel3) * vec4(aPosition, 1.0);
}
)";

const char* const kShadowFragment = R"(
void main() {}
)";

// The sky changes slowly across the screen, so its colour is worked out at
// the corners of a grid of cells over the screen and blended between them:
// each pixel only takes its blend. The cells come from the vertex number
// alone (8 columns by 32 rows, two triangles each), no buffer needed.
const char* const kSkyVertex = R"(
// The view ray through each corner, in world space: the camera's right and up
// axes are scaled by the half-extents of the view at distance 1.
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec3 vColor;
const int kColumns = 8;
const int kRows = 32;
void main() {
  const ivec2 corners[6] = ivec2[6](ivec2(0, 0), ivec2(0, 1), ivec2(1, 1), ivec2(0, 0), ivec2(1, 1), ivec2(1, 0));
  int cell = gl_VertexID / 6;
  ivec2 at = ivec2(cell % kColumns, cell / kColumns) + corners[gl_VertexID % 6];
  vec2 p = vec2(float(at.x) / float(kColumns), float(at.y) / float(kRows)) * 2.0 - 1.0;
  vec3 ray = p.x * uRight + p.y * uUp + uForward;
  float y = normalize(ray).y;
  // The square root lifts the colour quickly off the horizon, as haze thins with height.
  vec4 c = y >= 0.0 ? mix(uHorizon, uTop, sqrt(y)) : mix(uHorizon, uGround, min(1.0, -y * 4.0));
  vColor = c.rgb;
  // At the far plane, so that it shows only where nothing has been drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vec4(vColor, 1.0);
}
)";

const char* const kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const kSpriteFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";
}  // namespace shaders
