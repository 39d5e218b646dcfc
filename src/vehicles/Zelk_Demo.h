// The player-car director of the match scene. When the scene starts it
// creates the car the player chose at the current level's spawn pose; from
// then on it is the one place that moves the player's car outside normal
// driving: back to the spawn pose after a goal, a revive or a death, into a
// parked car the player drives into, and it kicks the held ball forward. It
// also offers small scene operations (pause, restart, quit, handling preset).
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CarController;
class Level;
class Follower;
class Prefab;

class Zelk_Demo final : public Component {
 public:
  static inline Handle<Zelk_Demo> instance;

  /// The car templates the player can drive, in garage order: entry k is vehicle number k + 1.
  std::vector<const Prefab*> selectableVehicles;
  int selectedCarIndex = 0;
  /// Handling preset for InitBehavior, 0..5.
  int selectedBehaviorIndex = 0;
  /// Retargeted to the player's car; may be unset.
  Handle<Follower> PlayerFollower;
  Handle<GameObject> PauseMenu;
  /// The car created by Spawn; every later move acts on it.
  Handle<GameObject> Player;
  /// Size of the kick impulse given to the held ball.
  float bumperForce = 0.0f;
  /// The player's magnet holds the ball (written by the magnet ball).
  bool isPlayerContainBall = false;

  void Spawn();
  void resetStateAfterGoal();
  /// Blows the car up; with `isRespawn` it comes back at the spawn pose 1.5 s later.
  void reSpawnPlayer(bool isRespawn);
  void reposiotionPlayerAfterDeath();
  void ResetCar();
  /// Hands control to a car already placed in the scene; from then on it is
  /// the player's car for the director, the levels manager and the launcher.
  void switchVehicle(CarController& car);
  void ShootBall();
  void resetFreezMagnet();
  void SelectVehicle(int index) { selectedCarIndex = index; }
  void SelectBehavior(int index) { selectedBehaviorIndex = index; }
  void InitBehavior();
  void RestartScene();
  void PauseGame();
  void Quit();

  const OperationTable& operations() const override;
  void Awake() override;
  void Start() override;

 private:
  /// Where the ball is put for a kick-off: the level's spot, a little to one side.
  static Vector3 KickOffSpot(const Level& level);
};
