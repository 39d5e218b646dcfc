// Draws the scene at the end of each frame: the camera that draws the scene
// (Camera::SceneCamera), then cameras with smaller viewports over it, then the
// 2D screen overlays. Repeated meshes with one material are drawn as one
// instanced draw, and the frame allocates nothing once its buffers have grown
// to the scene's size. Open it only where something should be drawn:
// headless runs never create one, and the scene's render components then just
// hold their data.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Subsystem.h"
#include "platform/render/Window.h"

class RenderSystem : public Subsystem {
 public:
  struct Stats {
    int drawCalls = 0;
    int meshInstances = 0;  // meshes drawn after culling
    int particles = 0;      // particles drawn: in front of the camera and not faded out
  };

  RenderSystem();
  ~RenderSystem() override;

  /// Opens the window (or offscreen surface) and the renderer's GL state; on
  /// failure returns false with one line saying why in `error`.
  bool Open(const WindowDef& def, std::string& error);
  void Close();
  bool isOpen() const;
  bool offscreen() const;
  /// Whether any render system is open, that is whether the scene is drawn at
  /// all. Where it is not (headless), work that only shapes the picture
  /// (skid-mark meshes, blob shadows, visual wheels, health bars) is skipped.
  static bool drawing() { return openSystems_ > 0; }
  /// The window as the player left it: fullscreen, and its windowed size.
  bool fullscreen() const;
  void WindowedSize(int& width, int& height) const;

  /// The frame's drawing: handles the fullscreen key (F11), draws, writes a
  /// requested screenshot and presents.
  void Render() override;
  /// Draws one frame into the back buffer without presenting it.
  void DrawFrame();
  /// Waits until the GPU has finished the frame's drawing.
  void Finish();

  /// The next frame drawn by Render() is written to `path` as PNG; with
  /// `cutToDisc`, only the disc inscribed in the frame is kept and the
  /// corners are transparent (an icon).
  void RequestScreenshot(std::string path, bool cutToDisc = false);
  /// True once the requested screenshot has been written (or has failed: see
  /// screenshotError()).
  bool screenshotTaken() const;
  const std::string& screenshotError() const;
  /// Writes the frame in the back buffer as PNG; false with `error` set on failure.
  bool SaveScreenshot(const std::string& path, std::string& error, bool cutToDisc = false);
  /// The colour of a drawn pixel, counted from the bottom-left corner.
  Color ReadPixel(int x, int y) const;

  const Stats& stats() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  static inline int openSystems_ = 0;
};
