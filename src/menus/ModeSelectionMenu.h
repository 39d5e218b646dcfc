// The mode choice: free mode starts its match at once; level and soccer mode
// go on to the level selection. While the menu opens, a short "viewing
// advert" overlay covers it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneManager.h"

class ModeSelectionMenu final : public Component {
 public:
  static constexpr float kAdOverlaySeconds = 0.5f;
  /// Mode numbers of the buttons.
  static constexpr int kFree = 1, kLevel = 2, kSoccer = 3;

  void OnEnable() override;
  /// Ends the advert overlay, and only it: a popup opened since stays.
  void showAd();
  void SelectMode(int id);
  void LoadLevel(int id);

  const OperationTable& operations() const override;
};
