/*
 * Assembles the floating health bar in code: a stretched canvas under the owner, a small panel
 * inside it, and in that panel a frame and a slider without a handle. The script that runs the bar
 * is added to the owner itself and keeps hold of the panel. A side badge can be added afterwards,
 * and it finds the canvas through that panel.
 */
#include "scenes/HealthBar.h"

#include "combat/EnemyScreenSpaceUIScript.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/SpriteSheet.h"
#include "platform/ui/Widgets.h"

namespace {
// Under the HUD and its controls.
constexpr int kSortingOrder = -10;
}  // namespace

EnemyScreenSpaceUIScript& BuildHealthBar(GameObject& owner, float height, Color fill) {
  RectTransform& screen = CreateRect(owner.transform(), "HealthBarCanvas", RectDef::Stretch());
  screen.gameObject().AddComponent<Canvas>().SetSortingOrder(kSortingOrder);
  // Anchored at the bottom-left, so that its position is the owner's place on the screen.
  RectTransform& panel = CreateRect(screen.transform(), "HealthPanel",
                                    {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0.5f, 0}, .size = {96, 14}});
  CreateImage(panel.transform(), "Frame", RectDef::Stretch(-2), {.color = {0, 0, 0, 0.6f}, .raycastTarget = false});
  CreateSlider(panel.transform(), "HealthSlider", RectDef::Stretch(),
               {.background = {0.25f, 0.05f, 0.05f, 0.9f}, .fill = fill, .value = 1, .withHandle = false});
  panel.gameObject().SetActive(false);  // shown by its owner after a hit

  EnemyScreenSpaceUIScript& bar = owner.AddComponent<EnemyScreenSpaceUIScript>();
  // AddSideMarker climbs from this panel to the canvas, so the field has to be set before a badge
  // is added.
  bar.healthPanel = panel.gameObject();
  bar.heightAboveOwner = height;
  return bar;
}

void AddSideMarker(EnemyScreenSpaceUIScript& bar, const char* glyph, Color color) {
  Transform& screen = *bar.healthPanel->transform().parent();
  // The badge is a sibling of the panel, not its child, so hiding the panel does not hide the
  // badge.
  RectTransform& badge = CreateRect(screen, "SideMarker",
                                    {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0.5f, 0}, .size = {34, 34}});
  CreateImage(badge.transform(), "Disc", RectDef::Stretch(),
              {.color = {0.03f, 0.04f, 0.08f, 0.85f}, .sprite = SpriteSheet::Find("Circle"), .raycastTarget = false});
  CreateImage(badge.transform(), "Glyph", RectDef::Stretch(6),
              {.color = color, .sprite = SpriteSheet::Find(glyph), .raycastTarget = false});
  bar.sideMarker = badge;
}
