// The mission panel shown as a match starts: the mission text typed out in
// level and free mode, the goals and cars to get in soccer mode, and the
// choice of ball for the soccer match (the magnet ball or the plain one),
// which starts on the ball the session has.
#pragma once

#include <array>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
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

  void Start() override;
  /// The ball: 0 the magnet ball, 1 the plain ball.
  void ChangeController(int index);

  const OperationTable& operations() const override;
};
