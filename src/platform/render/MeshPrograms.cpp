/*
 * Compiles one shader program per useful combination of feature flags and feeds them their
 * uniforms. Build comes first; SetView then writes the view's values into every built variant, and
 * for each draw VariantOf picks the flags, Use binds that program and SetMaterial fills in the
 * material. SetView leaves its last program bound without updating current_, so Use has to come
 * between it and SetMaterial.
 */
#include "platform/render/MeshPrograms.h"

#include "platform/render/GlFunctions.h"
#include "platform/render/Shaders.h"

bool MeshPrograms::Build(bool es, std::string& error) {
  for (unsigned f = 0; f < kVariants; ++f) {
    if (!Meaningful(f)) continue;
    std::string defines;
    if (f & kLit) defines += "#define LIT\n";
    if (f & kTextured) defines += "#define TEXTURED\n";
    if (f & kSpecular) defines += "#define SPECULAR\n";
    if (f & kShadows) defines += "#define SHADOWS\n";
    Variant& v = variants_[f];
    if (!v.program.Build(shaders::kMeshVertex, shaders::kMeshFragment, es, error, defines.c_str())) {
      // One failed variant discards those already built, so the set is complete or empty.
      Destroy();
      return false;
    }
    const ShaderProgram& p = v.program;
    // Filled by position, so this order has to match the fields of Uniforms.
    v.u = {p.Uniform("uViewProjection"), p.Uniform("uShadowMatrix"), p.Uniform("uEye"),
           p.Uniform("uToLight"),        p.Uniform("uHalfway"),      p.Uniform("uLightColor"),
           p.Uniform("uAmbient"),        p.Uniform("uFogColor"),     p.Uniform("uFogDensity"),
           p.Uniform("uTexture"),        p.Uniform("uShadowMap"),    p.Uniform("uColor"),
           p.Uniform("uUvTransform"),    p.Uniform("uSpecular")};
    // The texture units never change: the material's texture on 0, the shadow map on 1.
    p.Use();
    // Uniform calls act on the program in use, hence the Use above.
    gl::Uniform1i(v.u.texture, 0);
    gl::Uniform1i(v.u.shadowMap, 1);
  }
  return true;
}

void MeshPrograms::Destroy() {
  for (Variant& v : variants_) v.program.Destroy();
}

unsigned MeshPrograms::VariantOf(const Material& m, bool shadowed) {
  unsigned f = m.mainTexture ? unsigned{kTextured} : 0u;
  // Highlight and shadow flags need lighting: an unlit textured material with specular 0.5 gives
  // kTextured alone, while a lit one in shadow with specular 0 gives kTextured, kLit and kShadows.
  if (m.lit) {
    f |= kLit;
    if (m.specular > 0.0f) f |= kSpecular;
    if (shadowed) f |= kShadows;
  }
  return f;
}

void MeshPrograms::SetView(const View& view) {
  for (unsigned f = 0; f < kVariants; ++f) {
    if (!Meaningful(f)) continue;
    const Uniforms& u = variants_[f].u;
    // Uniform values belong to a program, so each variant needs its own copy of the view.
    variants_[f].program.Use();
    gl::UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    gl::UniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, view.shadowMatrix.m.data());
    gl::Uniform3f(u.eye, view.eye.x, view.eye.y, view.eye.z);
    gl::Uniform3f(u.toLight, view.toLight.x, view.toLight.y, view.toLight.z);
    gl::Uniform3f(u.halfway, view.halfway.x, view.halfway.y, view.halfway.z);
    gl::Uniform3f(u.lightColor, view.lightColor.r, view.lightColor.g, view.lightColor.b);
    gl::Uniform3f(u.ambient, view.ambient.r, view.ambient.g, view.ambient.b);
    gl::Uniform3f(u.fogColor, view.fogColor.r, view.fogColor.g, view.fogColor.b);
    gl::Uniform1f(u.fogDensity, view.fogDensity);
  }
}

void MeshPrograms::Use(unsigned variant) {
  current_ = variant;
  variants_[variant].program.Use();
}

void MeshPrograms::SetMaterial(const Material& m) {
  // Locations can differ between variants, so they are taken from the one last passed to Use.
  const Uniforms& u = variants_[current_].u;
  gl::Uniform4f(u.color, m.color.r, m.color.g, m.color.b, m.color.a);
  gl::Uniform4f(u.uvTransform, m.mainTextureScale.x, m.mainTextureScale.y, m.mainTextureOffset.x,
                m.mainTextureOffset.y);
  gl::Uniform1f(u.specular, m.specular);
}
