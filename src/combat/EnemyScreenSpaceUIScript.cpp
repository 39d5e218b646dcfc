/*
 * Ties a health bar to whichever owner shares its object, then redraws it late in each frame.
 * Start finds the owner, hands it a link back to this component so that it can reach the panel,
 * and caches the slider, rectangle and canvas that LateUpdate works on. An AI car takes precedence
 * over a walking enemy.
 */
#include "combat/EnemyScreenSpaceUIScript.h"

#include "combat/EnemyScript.h"
#include "platform/core/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "vehicles/TavikSmartAICar.h"

namespace {
// 30 of 120 gives 0.25. HP below zero clamps to 0, and so does a maximum of zero, so the −1 for
// "no owner" never collides with a real reading.
float Fraction(float hp, float maxHP) { return maxHP > 0.0f ? Mathf::Clamp01(hp / maxHP) : 0.0f; }
}  // namespace

void EnemyScreenSpaceUIScript::Start() {
  if (TavikSmartAICar* car = gameObject().GetComponent<TavikSmartAICar>()) {
    enemyScript = car;
    car->enemyUIScript = this;
  } else if (EnemyScript* enemy = gameObject().GetComponent<EnemyScript>()) {
    walkingEnemy = enemy;
    enemy->enemyUIScript = this;
  }
  if (GameObject* panel = healthPanel.get()) {
    healthSlider = panel->GetComponentInChildren<Slider>(true);
    panelRect = panel->GetComponent<RectTransform>();
    canvas = panel->GetComponentInParent<Canvas>();
  }
}

float EnemyScreenSpaceUIScript::HealthFraction() const {
  if (const TavikSmartAICar* car = enemyScript.get()) return Fraction(car->HP, static_cast<float>(car->maxHP));
  if (const EnemyScript* enemy = walkingEnemy.get()) return Fraction(enemy->HP, static_cast<float>(enemy->maxHP));
  return -1.0f;
}

void EnemyScreenSpaceUIScript::LateUpdate() {
  if (!RenderSystem::drawing()) return;  // nobody sees the bar
  const float health = HealthFraction();
  if (health < 0.0f) return;  // on neither an AI car nor a walking enemy
  if (Slider* slider = healthSlider.get()) slider->SetValueWithoutNotify(health);
  const Camera* camera = Camera::main();
  Canvas* own = canvas.get();
  RectTransform* rect = panelRect.get();
  if (!camera || !own || !rect) return;
  const Vector3 screen = camera->WorldToScreenPoint(transform().position() + Vector3::up() * heightAboveOwner);
  const auto [x, y, width, height] = camera->pixelRect();
  // Depth matters too: a point behind the camera can still project inside the pixel rectangle.
  const bool inView = screen.z > 0.0f && screen.x >= x && screen.x <= x + width && screen.y >= y && screen.y <= y + height;
  // Switches the canvas and not the panel's active state, which the owner sets after hits.
  if (own->enabled() != inView) own->SetEnabled(inView);
  if (!inView) return;
  rect->anchoredPosition = own->ScreenToCanvasPoint({screen.x, screen.y});
  if (RectTransform* marker = sideMarker.get()) marker->anchoredPosition = rect->anchoredPosition + Vector2{0, kMarkerLift};
}
