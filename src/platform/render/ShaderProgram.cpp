/*
 * Builds one linked GLSL program from two stage bodies and owns its GL name in id_. Build runs
 * both stages through Compile, then links them. A failed Build leaves id_ at 0, so Use and Uniform
 * need a successful one first.
 */
#include "platform/render/ShaderProgram.h"

#include "platform/render/GlFunctions.h"

namespace {
GLuint Compile(GLenum type, const char* body, const char* defines, bool es, std::string& error) {
  const char* header = es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n";
  // GL joins the three strings with nothing between them. The header comes first because #version
  // must precede all other code, and defines must end in a newline or its last line would run into
  // the body.
  const char* sources[] = {header, defines, body};
  GLuint shader = gl::CreateShader(type);
  gl::ShaderSource(shader, 3, sources, nullptr);
  gl::CompileShader(shader);
  GLint ok = 0;
  gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log;
    gl::DeleteShader(shader);
    return 0;
  }
  return shader;
}
}  // namespace

bool ShaderProgram::Build(const char* vertex, const char* fragment, bool es, std::string& error,
                          const char* defines) {
  Destroy();
  GLuint vs = Compile(GL_VERTEX_SHADER, vertex, defines, es, error);
  if (!vs) return false;
  GLuint fs = Compile(GL_FRAGMENT_SHADER, fragment, defines, es, error);
  if (!fs) {
    gl::DeleteShader(vs);
    return false;
  }
  id_ = gl::CreateProgram();
  gl::AttachShader(id_, vs);
  gl::AttachShader(id_, fs);
  gl::LinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  gl::DeleteShader(vs);
  gl::DeleteShader(fs);
  GLint ok = 0;
  gl::GetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    gl::GetProgramInfoLog(id_, sizeof log, nullptr, log);
    error = std::string("shader link: ") + log;
    Destroy();
    return false;
  }
  return true;
}

void ShaderProgram::Destroy() {
  if (id_ && gl::DeleteProgram) gl::DeleteProgram(id_);
  id_ = 0;
}

void ShaderProgram::Use() const { gl::UseProgram(id_); }

int ShaderProgram::Uniform(const char* name) const { return gl::GetUniformLocation(id_, name); }
