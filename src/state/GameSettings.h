// The player's settings that are not part of the profile: sound volumes, the
// window, the key and pad bindings, the interface scale and pad rumble. They
// live in their own file beside the profile ("Settings.json" in the data
// folder), so the profile keeps its format; the profile's sound switch still
// mutes everything, and the steering choice stays in the profile.
//
// The file is JSON, one object; members it does not know are ignored, and a
// missing member keeps its default. A file that is not such an object, or a
// member of the wrong type, makes the file damaged: it is kept aside as
// "Settings.json.unreadable" and the defaults are used, as with the saves.
// Numbers out of range are brought into range. Saves replace the file
// atomically, with the data folder locked.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct GameSettings {
  static constexpr const char* kFileName = "/Settings.json";
  static constexpr float kMinInterfaceScale = 0.75f, kMaxInterfaceScale = 1.0f;
  static constexpr int kMinWindowSide = 160, kMaxWindowSide = 8192;

  float musicVolume = 0.6f;    // 0..1
  float effectsVolume = 1.0f;  // 0..1
  bool fullscreen = false;
  int windowWidth = 1280;
  int windowHeight = 720;
  /// The HUD's and menus' size, times the size that fits the window: smaller
  /// leaves more of the view to the match (the designed size is the largest
  /// whose corners stay clear of each other).
  float interfaceScale = 1.0f;
  bool rumble = true;           // pads shake on hard hits, goals and the car's destruction
  /// The player's own choices by control id ("Fire" → "G", "Jump" → "B"):
  /// only those that differ from the defaults are stored.
  std::vector<std::pair<std::string, std::string>> keys;
  std::vector<std::pair<std::string, std::string>> padButtons;

  /// The settings as the file holds them.
  std::string ToJson() const;
  /// Reads a file's content; false with `error` set when it is damaged.
  static bool FromJson(std::string_view text, GameSettings& settings, std::string& error);

  /// The settings in the data folder, or the defaults when there are none
  /// or the file is damaged (it is then kept aside).
  static GameSettings Load();
  /// Writes them to the data folder; false (logged) when that fails.
  bool Save() const;

  /// The settings in force: loaded at the start, changed by the settings screen.
  static GameSettings current;

  /// Puts everything but the window into effect: the bindings, the volumes,
  /// rumble and the interface scale.
  void Apply() const;

  /// Takes the bindings from the input layer as they stand now.
  void CaptureBindings();
  /// Gives the input layer these bindings, from the defaults up; a name that
  /// is no key or button is logged and left at its default.
  void ApplyBindings() const;
};
