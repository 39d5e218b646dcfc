// The game's window and its OpenGL context: 3.3 core, or ES 3.0 where the
// driver offers only that (the shaders run on both). Where there is no
// display, SDL's offscreen driver gives a context over EGL with no visible
// window, so frames can still be drawn and read back.
#pragma once

#include <string>

struct SDL_Window;

struct WindowDef {
  std::string title = "Kickdrive";
  int width = 1280;
  int height = 720;
  bool vsync = true;
  bool fullscreen = false;  // the desktop's whole screen; `width` x `height` is the windowed size
};

class Window {
 public:
  Window() = default;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;
  ~Window() { Close(); }

  /// Whether there is a display to open a window on: one named in the
  /// environment (DISPLAY or WAYLAND_DISPLAY), or in a browser the page.
  static bool HasDisplay();
  /// One line saying that the display the environment names does not answer.
  static std::string UnansweredDisplay();

  /// Opens the window and makes its context current; on failure returns false
  /// with one line saying why in `error`, and leaves nothing open.
  bool Open(const WindowDef& def, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  /// True when drawn offscreen (no display).
  bool offscreen() const { return offscreen_; }

  /// The drawable size in pixels (differs from the window size on high-density screens).
  void DrawableSize(int& width, int& height) const;
  void Present();
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  /// The window's size when not fullscreen, in the desktop's units.
  void WindowedSize(int& width, int& height) const;

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool offscreen_ = false;
  bool fullscreen_ = false;
  int windowedWidth_ = 0, windowedHeight_ = 0;  // before going fullscreen
};
