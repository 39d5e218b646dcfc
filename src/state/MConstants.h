// The session record: static values that every scene shares for the life of
// the process (mode, level, ball variant, scene names, match flags), with the
// game's enumerations and its one table of tags, layer names and scene names.
// Nothing here is saved; a scene load resets nothing.
#pragma once

#include <string>

class MConstants {
 public:
  enum class GAME_MODES { FREE = 0, LEVEL = 1, SOCCER_MODE = 2 };
  /// The soccer ball variant.
  enum class SOCCER_MODE { MAGNET = 0, NON_MAGNET = 1 };

  MConstants() = delete;

  /// The value of every member at process start, in one table: the members
  /// below start from it and ResetToInitialValues() puts them back to it.
  struct Initial {
    static constexpr int CurrentLevelNumber = 5;
    static constexpr bool isPlayerWin = false;
    /// The scene of every environment.
    static constexpr const char* Env = "Stadium";
    /// This game's store page, opened by the rate prompts.
    static constexpr const char* RATE_US = "https://play.google.com/store/apps/details?id=com.kickdrive.game";
    static constexpr bool isTimeOver = false;
    static constexpr bool isGameOver = false;
    static constexpr bool isGameStart = false;
    static constexpr bool freezMagnet = false;
    static constexpr GAME_MODES CurrentGameMode = GAME_MODES::SOCCER_MODE;
    static constexpr SOCCER_MODE MagnetMode = SOCCER_MODE::NON_MAGNET;
  };

  /// 1-based number of the level to play in the current mode.
  static inline int CurrentLevelNumber = Initial::CurrentLevelNumber;
  /// Outcome of the match decided last; kept until the next one is decided.
  static inline bool isPlayerWin = Initial::isPlayerWin;
  static inline std::string Env_1 = Initial::Env;
  static inline std::string Env_2 = Initial::Env;
  static inline std::string Env_3 = Initial::Env;
  static inline std::string RATE_US = Initial::RATE_US;
  static inline const int MaxLevelNumbers = 15;
  static inline bool isTimeOver = Initial::isTimeOver;
  static inline bool isGameOver = Initial::isGameOver;
  static inline bool isGameStart = Initial::isGameStart;
  /// The magnet ball's pull is suspended (for 0.2 s after a kick).
  static inline bool freezMagnet = Initial::freezMagnet;
  static inline GAME_MODES CurrentGameMode = Initial::CurrentGameMode;
  static inline SOCCER_MODE MagnetMode = Initial::MagnetMode;

  /// The scene of environment 1..3; empty for any other number, which loads nothing.
  static std::string SceneForEnvironment(int environment);
  /// The mode and the ball as the command line and the summary name them:
  /// "free", "level", "soccer"; "magnet", "plain".
  static const char* ModeName(GAME_MODES mode);
  static const char* BallName(SOCCER_MODE ball);

  /// Puts every member back to its value at process start (a runtime reset does too).
  static void ResetToInitialValues();
};

/// Visual theme of a level; indexes the theme objects, materials and skies.
enum class EnvSetting { WOOD = 0, SCIFI = 1, METAL = 2 };

/// Top-level menus of the menu scene.
enum class MenuNames { MAIN_MENU = 0, VEHICLE_MENU = 1, MODE_SELCT_MENU = 2, ENVIORNMENT_SELECTION = 3 };

/// Pop-ups of the menu scene.
enum class SubMenuNames {
  SETTING_MENU = 0,
  CAR_UNLOCK_POPUP = 1,
  CAR_UPGRADE_POPUP = 2,
  OUT_OF_CASH = 3,
  ENV_UNLOCK_POPUP = 4,
  LOADING = 5,
  CONGRATS_POPUP = 6,
  FREE_GOLD_POPUP = 7,
  LEVEL_UP = 8,
  LEVEL_UNLOCK_POPUP = 9,
  NO_VIDEO_POPUP = 10,
  VIEWING_AD = 11,
};

/// The tags, layer names and scene names the game code tests, exactly as the
/// scene content must carry them.
namespace Tags {
inline constexpr const char* Player = "Player";
inline constexpr const char* PlayerCollider = "PlayerCollider";
inline constexpr const char* PlayerTrigger = "PlayerTrigger";
inline constexpr const char* PlayerTarget = "PlayerTarget";
inline constexpr const char* AICarCollider = "AICarCollider";
inline constexpr const char* Missile = "Missile";
inline constexpr const char* SurfaceCollider = "SurfaceCollider";
inline constexpr const char* Water = "Water";
inline constexpr const char* BallTrigger = "BallTrigger";
inline constexpr const char* Magnet = "Magnet";
}  // namespace Tags

namespace Layers {
/// Wheel collider objects of the cars.
inline constexpr const char* Wheel = "Wheel";
/// The level's floors, walls, ramps and obstacles.
inline constexpr const char* Ground = "Ground";
/// The AI cars' bodies.
inline constexpr const char* Car = "Car";
/// The player's car's body: it meets all that an AI car's body meets, and the
/// AI cars' proximity volumes besides.
inline constexpr const char* PlayerCar = "PlayerCar";
/// The player's car's "PlayerTrigger" volume; it meets the AI cars' proximity
/// volumes and the level's own volumes, not the ground, the ball or the cars.
inline constexpr const char* PlayerProximity = "PlayerProximity";
/// Static sensors read by the ball alone (the stadium's defence sphere).
inline constexpr const char* BallSensor = "BallSensor";
inline constexpr const char* Ball = "Ball";
/// The cars' magnet zones, which only the ball touches.
inline constexpr const char* MagnetZone = "MagnetZone";
/// The unseen fence above the arena walls that keeps the ball in.
inline constexpr const char* BallFence = "BallFence";
/// The AI cars' volumes that feel the player's car come close; they meet the player's car and its "PlayerTrigger" only.
inline constexpr const char* Proximity = "Proximity";
/// Missiles in flight, the player's and the AI's.
inline constexpr const char* MissileLayerName = "Missile";
/// "Water" volumes: puddles, and the wet ground of a rainy or snowy day.
inline constexpr const char* WaterName = "Water";
/// The sensors at the player's wheels that feel the water volumes, and nothing else.
inline constexpr const char* WheelSplash = "WheelSplash";
/// Small scenery (flags, puddles) that the match camera stops drawing at 60 m.
inline constexpr const char* Props = "Props";
/// The layer numbers the game gives them.
inline constexpr int WheelLayer = 8;
inline constexpr int GroundLayer = 9;
inline constexpr int CarLayer = 10;
inline constexpr int BallLayer = 11;
inline constexpr int MagnetZoneLayer = 12;
inline constexpr int BallFenceLayer = 13;
inline constexpr int ProximityLayer = 14;
inline constexpr int MissileLayer = 15;
inline constexpr int PlayerProximityLayer = 16;
inline constexpr int BallSensorLayer = 17;
inline constexpr int WaterLayer = 18;
inline constexpr int WheelSplashLayer = 19;
inline constexpr int PropsLayer = 21;
inline constexpr int PlayerCarLayer = 22;
}  // namespace Layers

namespace SceneNames {
inline constexpr const char* UIScene = "UIScene";
inline constexpr const char* Stadium = "Stadium";
inline constexpr const char* RaceTrack01 = "Race_Track_01";
inline constexpr const char* RaceTrack02 = "Race_Track_02-2";
}  // namespace SceneNames
