// The results screen's graph of the match just played: the player's speed
// as pale bars and health as a green line over the match's time, with goals
// (gold the player's, red the rivals') and kills (orange) marked on the time
// axis. Drawn from the recorded series each time the results show.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"

class MatchTelemetry;

class MatchGraph final : public Component {
 public:
  /// Columns of the graph, each a bar and a point.
  static constexpr int kColumns = 80;

  /// The area the graph is drawn in; its children are the graph.
  Handle<RectTransform> plot;

  void OnEnable() override;
  /// Draws `series` into the plot, replacing what was there.
  void Draw(const MatchTelemetry& series);
};
