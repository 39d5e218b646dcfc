/*
 * Flattens a tree of UI objects into a list of graphics in painting order and a list of enabled
 * controls. Layout rebuilds both from the canvas's own object downwards, passing rectangle, fade,
 * raycast blocking and turn from parent to child. Drawing walks the graphics forwards and hit
 * testing walks them backwards, so what is painted last is hit first. Raycasts read what the last
 * Layout left, while DrawOverlay lays out again itself. Enabled canvases share one static list,
 * kept in sorting order.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/UiAtlas.h"

void Canvas::SetSortingOrder(int order) {
  sortingOrder_ = order;
  // Re-sorts both lists, for a canvas the runtime has enabled. One still being
  // built (its object may yet be deactivated) joins them when it is enabled.
  if (std::find(enabled_.begin(), enabled_.end(), this) != enabled_.end()) OnEnable();
}

void Canvas::OnEnable() {
  Register(sortingOrder_);
  AddToEnabled();
}

void Canvas::OnDisable() {
  Unregister();
  std::erase(enabled_, this);
}

void Canvas::AddToEnabled() {
  // Erasing first keeps a canvas from being listed twice when OnEnable runs again for a new order.
  std::erase(enabled_, this);
  // upper_bound puts the canvas after those of equal order, so the latest one added is hit first
  // among equals.
  auto at = std::upper_bound(enabled_.begin(), enabled_.end(), sortingOrder_,
                             [](int order, const Canvas* c) { return order < c->sortingOrder_; });
  enabled_.insert(at, this);
}

void Canvas::Layout(int screenWidth, int screenHeight) {
  elements_.clear();
  controls_.clear();
  // At least one pixel each way, so a zero-sized window cannot give a zero scale to divide by.
  float w = static_cast<float>(std::max(screenWidth, 1)), h = static_cast<float>(std::max(screenHeight, 1));
  scale_ = Screen::LayoutScale(w, h);
  // For 1600 x 720 pixels the smaller ratio is 1, so the canvas becomes 1600 x 720 units; 1920 x
  // 1080 gives scale 1.5 and 1280 x 720 units.
  size_ = {w / scale_, h / scale_};
  if (!gameObject().activeInHierarchy()) return;
  LayoutNode(transform(), {0, 0, size_.x, size_.y}, 1, true, {});
}

void Canvas::LayoutNode(Transform& node, const ScreenRect& parent, float alpha, bool blocksRaycasts,
                        const Affine2D& parentTurn) {
  GameObject& object = node.gameObject();
  // The object's own flag is enough: Layout has checked the root's ancestors, and the walk never
  // goes below an inactive object.
  if (!object.activeSelf()) return;
  bool isRoot = &node == &transform();
  ScreenRect rect = parent;
  Vector2 pivot{0.5f, 0.5f};
  // First what shapes the subtree, then what is drawn on this object.
  for (const auto& c : object.components()) {
    if (c->destroyRequested()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
      // The root keeps the whole canvas rectangle, whatever its anchors say.
      if (!isRoot) rect = rt->RectIn(parent);
      rt->rect_ = rect;
      pivot = rt->pivot;
    } else if (auto* group = dynamic_cast<CanvasGroup*>(c.get())) {
      if (!group->enabled()) continue;
      alpha *= Mathf::Clamp01(group->alpha);
      blocksRaycasts = blocksRaycasts && group->blocksRaycasts;
    } else if (!isRoot && dynamic_cast<Canvas*>(c.get())) {
      return;  // a canvas of its own
    }
  }
  ScreenRect pixels{rect.x * scale_, rect.y * scale_, rect.width * scale_, rect.height * scale_};
  Affine2D turn = parentTurn;
  // Only a turn about the screen's axis shows; the cheap test first.
  if (float angle = isRoot || node.localRotation().z == 0 ? 0 : node.localEulerAngles().z; angle != 0) {
    // The pivot is taken from the unturned rectangle; the parents' turn is applied after this one
    // and carries it to its final place.
    Vector2 at{pixels.x + pivot.x * pixels.width, pixels.y + pivot.y * pixels.height};
    turn = parentTurn * Affine2D::RotationAbout(at, angle);
  }
  bool turned = !turn.isIdentity();
  Affine2D fromScreen = turned ? turn.Inverse() : Affine2D{};
  // A second pass, so that a group or rectangle listed after a graphic on the same object still
  // affects it.
  for (const auto& c : object.components()) {
    if (c->destroyRequested()) continue;
    if (auto* g = dynamic_cast<Graphic*>(c.get())) {
      if (g->enabled())
        elements_.push_back({g, pixels, alpha, blocksRaycasts && g->raycastTarget, turned, turn, fromScreen});
    } else if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      // Runs for disabled controls too, and before the children are visited, so changes to their
      // rectangles count in this layout.
      s->Refresh();
      Vector2 centre{pixels.x + pixels.width / 2, pixels.y + pixels.height / 2};
      if (s->enabled()) controls_.push_back({s, turned ? turn.Apply(centre) : centre, {pixels.width, pixels.height}});
    }
  }
  for (Transform* child : node.children()) LayoutNode(*child, rect, alpha, blocksRaycasts, turn);
}

const std::vector<Canvas::Element>& Canvas::elements() const {
  std::erase_if(elements_, [](const Element& e) { return !e.graphic; });
  return elements_;
}

Graphic* Canvas::Raycast(Vector2 screenPoint) const {
  for (auto it = elements_.rbegin(); it != elements_.rend(); ++it)
    if (it->graphic && it->hittable && Contains(it->rect, it->turned ? it->fromScreen.Apply(screenPoint) : screenPoint))
      return it->graphic.get();
  return nullptr;
}

Graphic* Canvas::RaycastAll(Vector2 screenPoint) {
  for (auto it = enabled_.rbegin(); it != enabled_.rend(); ++it)
    if (Graphic* g = (*it)->Raycast(screenPoint)) return g;
  return nullptr;
}

void Canvas::DrawOverlay(ScreenBatch& batch) {
  Layout(Screen::width(), Screen::height());
  for (const Element& e : elements()) {
    // Graphics draw themselves upright; only the vertices added from this index on are then
    // turned. With 90 degrees about (100, 100), a vertex at (150, 100) moves to (100, 150).
    size_t first = batch.vertices().size();
    e.graphic->Draw(batch, e.rect, scale_, e.alpha);
    if (e.turned)
      for (SpriteVertex& v : batch.VerticesFrom(first)) {
        Vector2 p = e.toScreen.Apply({v.x, v.y});
        v.x = p.x;
        v.y = p.y;
      }
  }
  DrawFocusRing(batch);
}

// A bright rounded ring just outside the selected control, over a dark one so
// it shows on light and dark faces alike. Only a usable control shows it: a
// selection left under a popup, or on a greyed button, draws nothing.
void Canvas::DrawFocusRing(ScreenBatch& batch) const {
  // Holds plain pointers, so this relies on the layout DrawOverlay has just done.
  for (const Control& c : controls_) {
    const Selectable& s = *c.selectable;
    if (!s.isSelected() || !s.navigable || !s.IsInteractable()) continue;
    const Sprite* outline = SpriteSheet::Find("PanelOutline");
    const Texture& atlas = UiAtlas::Get().texture();
    auto ring = [&](float grow, Color color) {
      const float g = grow * scale_;
      const ScreenRect r{c.centre.x - c.size.x / 2 - g, c.centre.y - c.size.y / 2 - g, c.size.x + 2 * g, c.size.y + 2 * g};
      Image::DrawSliced(batch, *outline, r, scale_, color, atlas);
    };
    ring(10, {0, 0, 0, 0.8f});
    ring(7, kFocusRingColor);
    ring(4, kFocusRingColor);
    return;
  }
}
