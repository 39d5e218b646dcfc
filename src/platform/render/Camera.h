// A view of the scene from its object's pose, looking along the object's
// forward axis. Of the enabled cameras that fill the screen, the one with the
// highest depth draws the scene (on a tie, the one enabled last); cameras
// with a smaller viewport rectangle (a minimap) are drawn over it afterwards,
// in depth order.
#pragma once

#include <array>
#include <cstdint>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Matrix4x4.h"
#include "platform/core/Vector3.h"
#include "platform/render/EnabledList.h"

/// A rectangle in viewport units (0..1 across the screen, from the bottom-left).
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  bool fillsScreen() const { return x <= 0 && y <= 0 && x + width >= 1 && y + height >= 1; }
};

class Camera : public Component {
 public:
  enum class ClearFlags { Skybox, SolidColor, DepthOnly };
  static constexpr const char* kMainCameraTag = "MainCamera";

  /// Vertical field of view in degrees (perspective cameras).
  float fieldOfView = 60.0f;
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  /// Higher draws later; the highest full-screen camera draws the scene.
  float depth = 0.0f;
  bool orthographic = false;
  /// Half the view's height in world units (orthographic cameras).
  float orthographicSize = 5.0f;
  /// Per layer, the distance beyond which objects of that layer are not
  /// drawn; 0 means the far plane.
  std::array<float, 32> layerCullDistances{};
  /// Bit n set: objects on layer n are drawn.
  std::uint32_t cullingMask = 0xffffffffu;
  ClearFlags clearFlags = ClearFlags::Skybox;
  /// Used where there is no sky (SolidColor, or Skybox without a sky material).
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
  ViewportRect rect;
  /// A camera that does not fill the screen draws its view afresh every this
  /// many frames and shows its last view in between: for small views that
  /// change little from one frame to the next (a minimap).
  int redrawInterval = 1;

  /// The first enabled camera tagged "MainCamera", or nullptr.
  static Camera* main();
  /// The camera that draws the scene this frame, or nullptr.
  static Camera* SceneCamera();
  static const std::vector<Camera*>& allCameras() { return enabledCameras_.items(); }

  /// Width over height of the camera's part of the screen.
  float aspect() const;
  /// World to view space (X right, Y up, Z forward).
  Matrix4x4 worldToCameraMatrix() const;
  /// View space to OpenGL clip space.
  Matrix4x4 projectionMatrix() const;
  /// Pixels from the bottom-left of the screen in x and y; z is the distance
  /// in front of the camera along its forward axis (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The camera's part of the screen in pixels: x, y from the bottom-left, width, height.
  std::array<int, 4> pixelRect() const;

  void OnEnable() override;
  void OnDisable() override { enabledCameras_.Remove(*this); }

 private:
  friend class EnabledList<Camera>;
  static inline EnabledList<Camera> enabledCameras_;
  static inline std::uint64_t enableCounter_ = 0;
  size_t enabledIndex_ = EnabledList<Camera>::kNone;
  std::uint64_t enableOrder_ = 0;
};
