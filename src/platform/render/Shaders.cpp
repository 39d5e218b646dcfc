#include "platform/render/Shaders.h"

namespace shaders {
// Lighting is worked out per vertex: the game's surfaces are flat or gently
// curved, and software rasterisers spend their time per fragment.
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
uniform vec4 uUvTransform;
uniform vec4 uColor;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uLit;
out vec4 vColor;
out vec2 vUv;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  mat3 m = mat3(model);
  // For a rotation times a scale, dividing by the squared scale before the
  // model matrix gives the inverse transpose: normals stay true under
  // non-uniform scale.
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  vec3 n = normalize(m * (aNormal / max(scale2, vec3(1e-8))));
  vec3 light = mix(vec3(1.0), uAmbient + uLightColor * max(dot(n, uToLight), 0.0), uLit);
  vec4 base = uColor * aColor;
  vColor = vec4(base.rgb * light, base.a);
  vUv = aUv * uUvTransform.xy + uUvTransform.zw;
  gl_Position = uViewProjection * model * vec4(aPosition, 1.0);
}
)";

const char* const kMeshFragment = R"(
in vec4 vColor;
in vec2 vUv;
uniform sampler2D uTexture;
uniform float uTextured;
layout(location = 0) out vec4 fragColor;
void main() {
  if (uTextured > 0.5)
    fragColor = vColor * texture(uTexture, vUv);
  else
    fragColor = vColor;
}
)";

const char* const kSkyVertex = R"(
// The view ray through each corner, in world space: the camera's right and up
// axes are scaled by the half-extents of the view at distance 1, so the ray is
// linear across the screen and interpolates exactly.
uniform vec3 uRight;
uniform vec3 uUp;
uniform vec3 uForward;
out vec3 vRay;
void main() {
  vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
  vRay = p.x * uRight + p.y * uUp + uForward;
  // At the far plane, so that it shows only where nothing has been drawn.
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const kSkyFragment = R"(
in vec3 vRay;
uniform vec4 uTop;
uniform vec4 uHorizon;
uniform vec4 uGround;
layout(location = 0) out vec4 fragColor;
void main() {
  float y = normalize(vRay).y;
  vec4 c = y >= 0.0 ? mix(uHorizon, uTop, pow(y, 0.6)) : mix(uHorizon, uGround, min(1.0, -y * 4.0));
  fragColor = vec4(c.rgb, 1.0);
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
