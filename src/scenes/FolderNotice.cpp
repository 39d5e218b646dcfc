/*
 * Puts up a one-line warning on a canvas sorted one step above the adverts and kept across scene
 * loads.
 */
#include "scenes/FolderNotice.h"

#include "platform/core/GameObject.h"
#include "platform/services/AdvertOverlay.h"
#include "platform/ui/Widgets.h"
#include "scenes/UiKit.h"

namespace {
// Over everything, adverts included: a small strip at the bottom edge.
constexpr int kSortingOrder = AdvertOverlay::kSortingOrder + 1;
const Color kNoticeColor{0.55f, 0.1f, 0.1f, 0.9f};
}  // namespace

GameObject& CreateFolderNotice() {
  using namespace ui;
  Canvas& canvas = CreateCanvas("FolderNotice", kSortingOrder);
  GameObject& root = canvas.gameObject();
  // Set on the canvas's root, so the strip and its text survive along with it.
  DontDestroyOnLoad(root);
  Transform& strip = Panel(root.transform(), "Strip", At({0.5f, 0}, {0, 6}, {600, 34}, {0.5f, 0}), kNoticeColor)
                         .transform();
  // Leaves 8 units free at each side of the 600 by 34 strip.
  Label(strip, "Text", At({0.5f, 0.5f}, {0, 0}, {584, 30}),
        "Another Kickdrive uses this save folder: nothing here is saved", 19);
  return root;
}
