// One button of the level grid: its number, whether it is playable, the next
// to unlock or locked, whether it is the selected level, and its best stars.
#pragma once

#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class LevelUIController final : public Component {
 public:
  int levelID = 1;
  /// Marks the level that can be unlocked next (level mode).
  Handle<GameObject> freeLockedImage;
  Handle<GameObject> lockImage;
  Handle<Button> levelButton;
  /// The highlighted button of the selected level.
  Handle<Button> levelButtonCurrent;
  Handle<Text> levelNoText;
  std::vector<Handle<Image>> starsList;
  /// [0] earned star, [1] star not earned.
  std::array<const Sprite*, 2> starsSpriteList{};

  void OnEnable() override;
  void RefreshState();

  const OperationTable& operations() const override;
};
