// The level grid of level and soccer mode. Each mode keeps its own progress:
// levels up to its frontier are playable, the one after it can be unlocked
// from a popup, the rest are locked. Choosing a playable level starts its
// match.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class LevelUIController;
class MainMenuManager;
struct PlayerDataSerializeable;

class LevelSelectionMenuManager final : public Component {
 public:
  static inline Handle<LevelSelectionMenuManager> Instance;

  Handle<MainMenuManager> menuManger;
  std::vector<Handle<LevelUIController>> levelsList;
  /// The arena chooser beside the grid; shown in soccer mode only.
  Handle<GameObject> arenaPanel;

  /// The session mode's frontier and selection (soccer mode or level mode),
  /// the selection brought into 1..MaxLevelNumbers.
  static int Frontier(const PlayerDataSerializeable& profile);
  static int Selection(const PlayerDataSerializeable& profile);

  void Awake() override;
  void OnEnable() override;
  void onLevelClick(LevelUIController* LUIControllr);
  /// The unlock popup's confirm: opens the next level of the mode, up to the last.
  void UnlockLevel();
  void UnlockLevelButtonClik();
  void SelectEnviornMent();
  void LoadLevel();

  const OperationTable& operations() const override;
};
