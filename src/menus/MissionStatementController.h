// The mission panel shown as a match starts: the mission text typed out in
// level and free mode, the goals and cars to get in soccer mode, and the
// choice of ball for the soccer match (the magnet ball or the plain one).
// Every match starts with the magnet ball; a button press changes it.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "presentation/UITextTypeWriter.h"

class MissionStatementController final : public Component {
 public:
  Handle<Text> missionUIText;
  Handle<UITextTypeWriter> uiTypeWriter;
  Handle<Image> magnetImage, nonMagnetImage;
  /// [0] chosen, [1] not chosen.
  std::array<const Sprite*, 2> magnetSprite{}, nonMagnetSprite{};
  Handle<Text> toScoreGoals, toDestroyCars;
  /// The soccer targets' panel.
  Handle<GameObject> levelInfo;

  /// A ball button pressed for the player as the panel opens (the command
  /// line's ball choice): 0 or 1 as ChangeController, -1 for none. Honoured
  /// once and then cleared, so a retried match starts on the magnet ball.
  static inline int pressOnOpen = -1;
  static inline const bool resetWithTheRuntime_ = Runtime::AddProcessReset([] { pressOnOpen = -1; });

  void Start() override;
  void OnDestroy() override;
  /// The ball: 0 the magnet ball, 1 the plain ball.
  void ChangeController(int index);

  const OperationTable& operations() const override;
};
