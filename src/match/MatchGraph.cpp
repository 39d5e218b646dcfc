/*
 * Turns the recorded rows and marks of a match into small coloured rectangles under the plot. Draw
 * clears the old ones, fixes the time and speed scales, then lays out the columns from left to
 * right and the marks last. Times are taken relative to the first row.
 */
#include "match/MatchGraph.h"

#include <algorithm>
#include <string>

#include "match/MatchTelemetry.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Widgets.h"

namespace {
const Color kSpeed{0.45f, 0.7f, 1.0f, 0.55f};
const Color kHealth{0.35f, 0.95f, 0.45f, 1};
const Color kPlayerGoal{1.0f, 0.8f, 0.18f, 1};
const Color kRivalGoal{0.95f, 0.3f, 0.28f, 1};
const Color kKill{1.0f, 0.55f, 0.1f, 1};
constexpr float kPoint = 3.0f;      // the health line's points, pixels
constexpr float kMarkWidth = 2.0f;  // goal lines
constexpr float kKillSize = 7.0f;   // kill ticks under the axis
// Bars reach the top at this speed figure, or at the fastest one if faster.
constexpr float kSpeedScale = 120.0f;
constexpr float kFullHealth = 100.0f;

void Block(Transform& parent, const char* name, float x, float y, float w, float h, Color color) {
  // Anchors and pivot sit at the lower left, so x and y are offsets from that corner of the plot.
  // The blocks take no pointer input.
  CreateImage(parent, name,
              {.anchorMin = {0, 0}, .anchorMax = {0, 0}, .pivot = {0, 0}, .position = {x, y}, .size = {w, h}},
              {.color = color, .raycastTarget = false});
}
}  // namespace

void MatchGraph::OnEnable() { Draw(MatchTelemetry::Current()); }

void MatchGraph::Draw(const MatchTelemetry& series) {
  RectTransform* area = plot.get();
  if (!area) return;
  // Cleared before the row check, so a series too short to draw leaves an empty plot, not the
  // previous match.
  for (Transform* child : area->transform().children()) Destroy(child->gameObject());
  const auto& rows = series.rows();
  if (rows.size() < 2) return;
  const float width = area->sizeDelta.x, height = area->sizeDelta.y;
  const double start = rows.front().time;
  const double duration = std::max(rows.back().time - start, MatchTelemetry::kSampleSeconds);
  // With a fastest figure of 150, a speed of 75 fills half the height; if nothing exceeds 120, 60
  // does.
  float fastest = kSpeedScale;
  for (const MatchTelemetry::Row& r : rows) fastest = std::max(fastest, r.speed);

  Transform& t = area->transform();
  const float column = width / kColumns;
  // Column times only grow, so row never moves back and one pass serves all columns. In a 160 s
  // match, column 0 shows the row at 1 s.
  size_t row = 0;
  for (int c = 0; c < kColumns; ++c) {
    // The column shows the row at its middle's time.
    const double at = start + duration * (c + 0.5) / kColumns;
    while (row + 1 < rows.size() && rows[row + 1].time <= at) ++row;
    const MatchTelemetry::Row& r = rows[row];
    const float x = c * column;
    Block(t, "Speed", x, 0, std::max(column - 1, 1.0f), height * std::clamp(r.speed / fastest, 0.0f, 1.0f), kSpeed);
    const float health = height * std::clamp(r.health / kFullHealth, 0.0f, 1.0f);
    // The point's top edge marks the health; near zero it is held at the axis.
    Block(t, "Health", x, std::max(health - kPoint, 0.0f), std::max(column, kPoint), kPoint, kHealth);
  }
  for (const MatchTelemetry::Mark& m : series.marks()) {
    const float x = static_cast<float>(width * std::clamp((m.time - start) / duration, 0.0, 1.0));
    if (m.kind == MatchTelemetry::MarkKind::Kill) {
      // The tick spans from 9 to 2 pixels below the axis, centred on its time.
      Block(t, "Kill", x - kKillSize / 2, -kKillSize - 2, kKillSize, kKillSize, kKill);
    } else {
      Block(t, "Goal", x - kMarkWidth / 2, 0, kMarkWidth, height,
            m.kind == MatchTelemetry::MarkKind::PlayerGoal ? kPlayerGoal : kRivalGoal);
    }
  }
}
