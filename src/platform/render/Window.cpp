/*
 * Opens an SDL window with an OpenGL context and tears both down again. Open runs in a fixed
 * order: choose the driver, start SDL's video, set the context attributes, create the window,
 * create the context, load the GL functions. A failure after video has started goes through Close,
 * which copes with a half-opened state. The fullscreen flag and the saved windowed size are kept
 * here, so that WindowedSize can answer while the window fills the screen.
 */
#include "platform/render/Window.h"

#include <SDL.h>

#include <cstdlib>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "platform/render/GlFunctions.h"

namespace {
// SDL reads these attributes when it creates a context, so they must be set before each attempt:
// 3.3 core first, ES 3.0 for the retry.
void SetContextVersion(bool es) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
}

#ifdef __EMSCRIPTEN__
// A page has its canvas; SDL has only the one driver there.
void ChooseVideoDriver() {}
#else
// Without a display, draw offscreen, unless the caller has picked a driver.
// With only an X display named, try X and then offscreen: probing Wayland
// would only print its own complaint when that display does not answer.
void ChooseVideoDriver() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // An empty variable counts as unset, here and in HasDisplay.
  if (driver && *driver) return;
  // The hint must be in place before SDL's video starts, since the driver is picked then.
  if (!Window::HasDisplay()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  else if (!wayland || !*wayland) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
}
#endif
}  // namespace

#ifdef __EMSCRIPTEN__
bool Window::HasDisplay() { return EM_ASM_INT({ return typeof document !== 'undefined'; }) != 0; }

std::string Window::UnansweredDisplay() { return "the page has no canvas to draw on"; }
#else
bool Window::HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::string Window::UnansweredDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // With both variables set the text reads like "WAYLAND_DISPLAY=wayland-0 or DISPLAY=:0".
  std::string named = wayland && *wayland ? std::string("WAYLAND_DISPLAY=") + wayland : "";
  if (x && *x) named += (named.empty() ? "DISPLAY=" : " or DISPLAY=") + std::string(x);
  return "no display answers at " + named;
}
#endif

bool Window::Open(const WindowDef& def, std::string& error) {
  // Opening again replaces the earlier window, and fullscreen_ starts out false.
  Close();
  ChooseVideoDriver();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start the video system: ") + SDL_GetError();
    return false;
  }
  const char* current = SDL_GetCurrentVideoDriver();
  // Asks SDL which driver it really took, because the hint may list two.
  offscreen_ = current && std::string(current) == "offscreen";

  SetContextVersion(false);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width, def.height,
                             flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    Close();
    return false;
  }
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    // Phones and some boards offer only OpenGL ES, which our shaders also target.
    std::string desktopError = SDL_GetError();
    // The first error was copied beforehand because this retry can overwrite SDL's message; if
    // both fail, the desktop one is reported.
    SetContextVersion(true);
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) error = "cannot create an OpenGL 3.3 context (is a GL driver installed?): " + desktopError;
  }
  if (!context_) {
    Close();
    return false;
  }
  // Needs the context made current by its creation above.
  if (!gl::Load(error)) {
    Close();
    return false;
  }
  SDL_GL_SetSwapInterval(def.vsync ? 1 : 0);
  // Toggling enters fullscreen here because Close has cleared the flag.
  if (def.fullscreen && !offscreen_) ToggleFullscreen();
  return true;
}

void Window::Close() {
  // The context goes before the window it was made for, and video shuts down last. Each handle is
  // checked and then nulled, so repeated calls do no harm.
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  fullscreen_ = false;
}

void Window::DrawableSize(int& width, int& height) const {
  width = height = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
}

void Window::Present() {
  if (window_) SDL_GL_SwapWindow(window_);
}

void Window::WindowedSize(int& width, int& height) const {
  width = height = 0;
  if (!window_) return;
  // SDL would now report the fullscreen size.
  if (fullscreen_) {  // the size it had before it filled the screen
    width = windowedWidth_;
    height = windowedHeight_;
    return;
  }
  SDL_GetWindowSize(window_, &width, &height);
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  // The size must be read before the switch, while it is still the windowed one.
  if (!fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
  fullscreen_ = !fullscreen_;
  // The desktop variant fills the screen at its current resolution without changing the display
  // mode; 0 returns to a window.
  SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}
