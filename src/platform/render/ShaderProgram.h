// A linked GLSL program. Only files of this folder use it.
#pragma once

#include <string>

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;
  ~ShaderProgram() { Destroy(); }

  /// Compiles and links; `es` picks the GLSL ES 3.00 version line and
  /// `defines` (lines of "#define NAME") follows it in both stages. On failure
  /// returns false with the compiler's first complaint in `error`.
  bool Build(const char* vertex, const char* fragment, bool es, std::string& error, const char* defines = "");
  void Destroy();
  void Use() const;
  /// -1 when the program has no such uniform.
  int Uniform(const char* name) const;

 private:
  unsigned id_ = 0;
};
