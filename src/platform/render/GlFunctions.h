// The OpenGL entry points the renderer uses, loaded through SDL from whatever
// driver the context came from (desktop GL 3.3 core or GL ES 3.0), so nothing
// links against a GL library directly. Called as gl::Clear(...). Only files of
// this folder include this header.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>  // WebGL2: the OpenGL ES 3.0 entry points
#else
#include <GL/glcorearb.h>
#endif

#include <string>

// Keeps the renderer's OpenGL entry points in one table, where each row pairs a function pointer
// type with the name it is called by, without the usual gl prefix. The table produces nothing by
// itself: a user passes in a macro, which is applied to every row in turn. Below, that turns the
// rows into pointer declarations inside namespace gl, and Load has to succeed with a context
// current before any of them is called. A new entry point starts as a new row here, and its
// pointer type must exist in both GL headers above, or one of the two builds stops compiling.
#define KD_GL_FUNCTIONS(X)                                                                   \
  X(PFNGLGETSTRINGPROC, GetString)                                                           \
  X(PFNGLGETERRORPROC, GetError)                                                             \
  X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                       \
  X(PFNGLVIEWPORTPROC, Viewport)                                                             \
  X(PFNGLSCISSORPROC, Scissor)                                                               \
  X(PFNGLENABLEPROC, Enable)                                                                 \
  X(PFNGLDISABLEPROC, Disable)                                                               \
  X(PFNGLCLEARCOLORPROC, ClearColor)                                                         \
  X(PFNGLCLEARPROC, Clear)                                                                   \
  X(PFNGLDEPTHMASKPROC, DepthMask)                                                           \
  X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                           \
  X(PFNGLBLENDFUNCPROC, BlendFunc)                                                           \
  X(PFNGLCULLFACEPROC, CullFace)                                                             \
  X(PFNGLFRONTFACEPROC, FrontFace)                                                           \
  X(PFNGLREADPIXELSPROC, ReadPixels)                                                         \
  X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                       \
  X(PFNGLFINISHPROC, Finish)                                                                 \
  X(PFNGLFLUSHPROC, Flush)                                                                   \
  X(PFNGLGENBUFFERSPROC, GenBuffers)                                                         \
  X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                   \
  X(PFNGLBINDBUFFERPROC, BindBuffer)                                                         \
  X(PFNGLBUFFERDATAPROC, BufferData)                                                         \
  X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                   \
  X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                               \
  X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                         \
  X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                               \
  X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                               \
  X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                       \
  X(PFNGLVERTEXATTRIBDIVISORPROC, VertexAttribDivisor)                                       \
  X(PFNGLDRAWELEMENTSPROC, DrawElements)                                                     \
  X(PFNGLDRAWELEMENTSINSTANCEDPROC, DrawElementsInstanced)                                   \
  X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                         \
  X(PFNGLCREATESHADERPROC, CreateShader)                                                     \
  X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                     \
  X(PFNGLCOMPILESHADERPROC, CompileShader)                                                   \
  X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                       \
  X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                             \
  X(PFNGLDELETESHADERPROC, DeleteShader)                                                     \
  X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                   \
  X(PFNGLATTACHSHADERPROC, AttachShader)                                                     \
  X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                         \
  X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                       \
  X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                     \
  X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                           \
  X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                   \
  X(PFNGLUSEPROGRAMPROC, UseProgram)                                                         \
  X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                         \
  X(PFNGLUNIFORM1IPROC, Uniform1i)                                                           \
  X(PFNGLUNIFORM1FPROC, Uniform1f)                                                           \
  X(PFNGLUNIFORM3FPROC, Uniform3f)                                                           \
  X(PFNGLUNIFORM4FPROC, Uniform4f)                                                           \
  X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)                                             \
  X(PFNGLGENTEXTURESPROC, GenTextures)                                                       \
  X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                 \
  X(PFNGLBINDTEXTUREPROC, BindTexture)                                                       \
  X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                         \
  X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                   \
  X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                   \
  X(PFNGLGENERATEMIPMAPPROC, GenerateMipmap)                                                 \
  X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                   \
  X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                               \
  X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                         \
  X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                               \
  X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                     \
  X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                 \
  X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                             \
  X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                       \
  X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                             \
  X(PFNGLRENDERBUFFERSTORAGEPROC, RenderbufferStorage)                                       \
  X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                               \
  X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                               \
  X(PFNGLDRAWBUFFERSPROC, DrawBuffers)

namespace gl {
// Turns one row into a declaration: X(PFNGLCLEARPROC, Clear) becomes `extern PFNGLCLEARPROC
// Clear;`, so gl::Clear(mask) reads like a function call but goes through a pointer variable. The
// `extern` matters because several source files include this header: without it each would define
// its own copy of every pointer, and the link would fail on duplicates. The semicolon belongs
// inside the macro, since the table puts no separator between its rows.
#define KD_GL_DECLARE(type, name) extern type name;
// Expanding inside the namespace keeps short names such as Enable, Clear and Flush from clashing
// with others at global scope. These are declarations only, so exactly one source file has to
// define the pointers, in this namespace and with the same types; expanding the same table there
// keeps the two sets in step when a row is added or removed. The whole program shares one set of
// pointers, whichever context is current. On Windows a driver may give different addresses for
// different contexts, so pointers loaded for one context should not be assumed to hold for
// another. The helper macro is dropped right afterwards, while the table stays defined for files
// that include this header.
KD_GL_FUNCTIONS(KD_GL_DECLARE)
#undef KD_GL_DECLARE

/// Loads every entry point from the current context; false names the first missing one in `error`.
bool Load(std::string& error);
}  // namespace gl
