// The mesh shader's variants: one program for each mix of features a
// material can ask for (lit, textured, specular, shadowed), all built when the
// renderer opens, so that choosing one per draw never compiles anything and
// no pixel pays for a feature its surface does not use. Only files of this
// folder use it.
#pragma once

#include <array>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/render/Material.h"
#include "platform/render/ShaderProgram.h"

class MeshPrograms {
 public:
  /// What one camera's view shares across every draw.
  struct View {
    Matrix4x4 viewProjection;
    Matrix4x4 shadowMatrix;  // world to shadow-map texture space; read by shadowed variants only
    Vector3 eye, toLight, halfway;
    Color lightColor, ambient, fogColor;
    float fogDensity = 0.0f;
  };

  /// Builds every variant; on failure returns false with the compiler's complaint.
  bool Build(bool es, std::string& error);
  void Destroy();

  /// The variant that draws `material`; `shadowed`: the view has a shadow map
  /// (bound to texture unit 1) that lit surfaces receive.
  static unsigned VariantOf(const Material& material, bool shadowed);
  /// Hands the view to every variant; call before the view's draws.
  void SetView(const View& view);
  /// Makes `variant` current (again, after other programs have been in use);
  /// the material's own values follow with SetMaterial.
  void Use(unsigned variant);
  /// The material's colour, texture placement and highlight, to the current variant.
  void SetMaterial(const Material& material);

 private:
  enum Feature : unsigned { kLit = 1, kTextured = 2, kSpecular = 4, kShadows = 8 };
  static constexpr unsigned kVariants = 16;
  struct Uniforms {
    int viewProjection, shadowMatrix, eye, toLight, halfway, lightColor, ambient, fogColor, fogDensity, texture,
        shadowMap, color, uvTransform, specular;
  };
  struct Variant {
    ShaderProgram program;
    Uniforms u{};
  };
  /// Only lit surfaces take highlights and shadows: the other mixes are never built.
  static bool Meaningful(unsigned features) { return (features & kLit) || !(features & (kSpecular | kShadows)); }

  std::array<Variant, kVariants> variants_;
  unsigned current_ = 0;
};
