// The root of a screen-space UI: everything under its object is laid out in
// the screen's rectangle and drawn over the 3D scene. The canvas is designed
// at 1280 x 720 canvas units and scaled by the smaller of the two ratios
// window / reference, so the whole reference area always fits; on a wider or
// taller window the canvas gains room on that axis and widgets anchored to an
// edge or a corner stay there. Children draw in their Transform order (later
// ones on top) and presses hit the topmost graphic first. Canvases draw in
// ascending `sortingOrder`. A canvas under another canvas draws on its own.
// An object's local rotation about Z turns it (counter-clockwise on the
// screen for positive angles) with its children about its pivot, for drawing
// and hitting alike; layout itself ignores rotation.
#pragma once

#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector2.h"
#include "platform/render/ScreenBatch.h"
#include "platform/ui/Affine2D.h"

class Graphic;
class Selectable;
class Transform;

class Canvas : public Component, public ScreenOverlay {
 public:
  static constexpr float kReferenceWidth = 1280;
  static constexpr float kReferenceHeight = 720;

  /// A graphic to draw, as found by the last layout.
  struct Element {
    Handle<Graphic> graphic;  // empty once the graphic is destroyed
    ScreenRect rect;        // screen pixels, before turning
    float alpha;            // product of the canvas group alphas above it
    bool hittable;          // a raycast target under groups that block raycasts
    bool turned;            // rotated by itself or a parent
    Affine2D toScreen;      // where `rect` ends up, when turned
    Affine2D fromScreen;
  };
  struct Control {
    Selectable* selectable;
    Vector2 centre;  // screen pixels, after turning
    Vector2 size;    // screen pixels, before turning
  };

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  /// Lays the tree out for a surface of that many pixels; the UI system does
  /// this before handling input and the canvas again before drawing.
  void Layout(int screenWidth, int screenHeight);
  /// Pixels per canvas unit, from the last layout.
  float scaleFactor() const { return scale_; }
  /// The canvas's size in canvas units, from the last layout.
  Vector2 size() const { return size_; }
  /// A point in screen pixels (a camera's world-to-screen projection) in canvas units.
  Vector2 ScreenToCanvasPoint(Vector2 screen) const { return screen / scale_; }

  /// The topmost hittable graphic of this canvas at a point in screen pixels, or nullptr.
  Graphic* Raycast(Vector2 screenPoint) const;
  /// The topmost hittable graphic of all canvases at a point, or nullptr.
  static Graphic* RaycastAll(Vector2 screenPoint);
  /// Enabled canvases in drawing order.
  static const std::vector<Canvas*>& enabledCanvases() { return enabled_; }

  /// The graphics of the last layout still alive: one destroyed since is dropped.
  const std::vector<Element>& elements() const;
  const std::vector<Control>& controls() const { return controls_; }

  void OnEnable() override;
  void OnDisable() override;
  void DrawOverlay(ScreenBatch& batch) override;

  /// The ring drawn round the control the keyboard and pad have selected.
  static constexpr Color kFocusRingColor{1.0f, 0.86f, 0.1f, 1};

 private:
  void DrawFocusRing(ScreenBatch& batch) const;
  void LayoutNode(Transform& node, const ScreenRect& parent, float alpha, bool blocksRaycasts, const Affine2D& turn);
  void AddToEnabled();

  mutable std::vector<Element> elements_;  // elements() drops the dead ones
  std::vector<Control> controls_;
  float scale_ = 1;
  Vector2 size_{kReferenceWidth, kReferenceHeight};
  int sortingOrder_ = 0;
  static inline std::vector<Canvas*> enabled_;
};
