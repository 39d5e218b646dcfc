/*
 * Defines the function pointers, null at first, and fills them from the current context, which
 * must therefore exist before Load runs.
 */
#include "platform/render/GlFunctions.h"

#include <SDL.h>

namespace gl {
#define KD_GL_DEFINE(type, name) type name = nullptr;
KD_GL_FUNCTIONS(KD_GL_DEFINE)
#undef KD_GL_DEFINE

bool Load(std::string& error) {
#define KD_GL_LOAD(type, name)                                                   \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name));              \
  if (!name) {                                                                   \
    error = "the OpenGL driver lacks gl" #name;                                  \
    return false;                                                                \
  }
  // Loading follows the list's order and stops at the first failure, leaving later pointers as
  // they were.
  KD_GL_FUNCTIONS(KD_GL_LOAD)
#undef KD_GL_LOAD
  return true;
}
}  // namespace gl
