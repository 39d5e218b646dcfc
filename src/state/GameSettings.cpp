/*
 * Carries the player's settings between a JSON file, a GameSettings value and the running engine.
 * Load reads the file through FromJson, and Save writes what ToJson builds; Apply pushes a value
 * into the audio, input and screen layers. Bindings travel both ways: CaptureBindings takes them
 * from the input layer as differences from the defaults, and ApplyBindings rebuilds them there.
 * Changes made in the input layer reach the file only if CaptureBindings runs before Save.
 */
#include "state/GameSettings.h"

#include <cmath>
#include <functional>

#include "platform/audio/AudioListener.h"
#include "platform/core/Debug.h"
#include "platform/core/JsonString.h"
#include "platform/core/JsonValue.h"
#include "platform/core/Mathf.h"
#include "platform/core/NumberText.h"
#include "platform/files/RecordFile.h"
#include "platform/input/Input.h"
#include "platform/input/InputAction.h"
#include "platform/render/Screen.h"

namespace {
using Names = std::vector<std::pair<std::string, std::string>>;

RecordFile File() { return RecordFile(GameSettings::kFileName, "settings"); }

std::string Number(float value) { return NumberText::Write(value); }

void AppendNames(std::string& out, const Names& names) {
  out += "{";
  for (size_t i = 0; i < names.size(); ++i) {
    out += i == 0 ? "\n    " : ",\n    ";
    AppendJsonString(out, names[i].first);
    out += ": ";
    AppendJsonString(out, names[i].second);
  }
  out += names.empty() ? "}" : "\n  }";
}

// A member's value of the wrong type makes the whole file damaged.
bool Expect(const JsonValue& value, JsonValue::Type type, std::string_view name, std::string& error) {
  if (value.type() == type) return true;
  error = "line " + std::to_string(value.line()) + ": \"" + std::string(name) + "\" should be " +
          JsonValue::Describe(type) + ", not " + JsonValue::Describe(value.type());
  return false;
}

// Fails at the first value that is not a string, with the earlier pairs already in names, so the
// caller must drop the list on failure; FromJson does, by reading into a scratch value.
bool ReadNames(const JsonValue& object, std::string_view name, Names& names, std::string& error) {
  if (!Expect(object, JsonValue::Type::Object, name, error)) return false;
  names.clear();
  for (const auto& [id, value] : object.members()) {
    if (!Expect(value, JsonValue::Type::String, id, error)) return false;
    names.emplace_back(id, value.asString());
  }
  return true;
}

// Records a control only when its binding differs from the default; name turns the key or button
// into the text that ApplyBindings looks up again.
template <typename T>
void Capture(Names& names, T bound, T preset, std::string_view id, std::string_view (*name)(T)) {
  if (bound != preset) names.emplace_back(std::string(id), std::string(name(bound)));
}
}  // namespace

GameSettings GameSettings::current;

void GameSettings::Apply() const {
  ApplyBindings();
  AudioListener::SetMixVolumes(effectsVolume, musicVolume);
  Input::rumbleEnabled = rumble;
  Screen::interfaceScale = interfaceScale;
}

// The member names here must match those FromJson asks for: a name it does not find counts as
// missing, and that setting would silently come back as its default.
std::string GameSettings::ToJson() const {
  std::string out = "{\n";
  out += "  \"musicVolume\": " + Number(musicVolume) + ",\n";
  out += "  \"effectsVolume\": " + Number(effectsVolume) + ",\n";
  out += std::string("  \"fullscreen\": ") + (fullscreen ? "true" : "false") + ",\n";
  out += "  \"windowWidth\": " + std::to_string(windowWidth) + ",\n";
  out += "  \"windowHeight\": " + std::to_string(windowHeight) + ",\n";
  out += "  \"interfaceScale\": " + Number(interfaceScale) + ",\n";
  out += std::string("  \"rumble\": ") + (rumble ? "true" : "false") + ",\n";
  out += "  \"keys\": ";
  AppendNames(out, keys);
  out += ",\n  \"padButtons\": ";
  AppendNames(out, padButtons);
  out += "\n}\n";
  return out;
}

// Everything is read into a fresh value and moved into settings only when every member passed, so
// a damaged file leaves settings untouched, and a member missing from the file gets its default
// rather than what settings held before.
bool GameSettings::FromJson(std::string_view text, GameSettings& settings, std::string& error) {
  std::optional<JsonValue> doc = JsonValue::Parse(text, error);
  if (!doc) return false;
  if (!doc->isObject()) {
    error = "the settings are not a JSON object";
    return false;
  }
  GameSettings read;
  using T = JsonValue::Type;
  const auto number = [&](std::string_view name, float lo, float hi, float& field) {
    const JsonValue* v = doc->Find(name);
    if (!v) return true;
    if (!Expect(*v, T::Number, name, error)) return false;
    field = Mathf::Clamp(static_cast<float>(v->asNumber()), lo, hi);
    return true;
  };
  // Goes through number by way of a float, which holds whole numbers of this size exactly, then
  // rounds: a windowWidth of 1000.6 becomes 1001, and 100 is raised to 160. An absent member
  // leaves the field as it was.
  const auto whole = [&](std::string_view name, int lo, int hi, int& field) {
    float value = static_cast<float>(field);
    if (!number(name, static_cast<float>(lo), static_cast<float>(hi), value)) return false;
    field = static_cast<int>(std::lround(value));
    return true;
  };
  const auto flag = [&](std::string_view name, bool& field) {
    const JsonValue* v = doc->Find(name);
    if (!v) return true;
    if (!Expect(*v, T::Bool, name, error)) return false;
    field = v->asBool();
    return true;
  };
  const auto names = [&](std::string_view name, Names& field) {
    const JsonValue* v = doc->Find(name);
    return !v || ReadNames(*v, name, field, error);
  };
  const bool ok = number("musicVolume", 0, 1, read.musicVolume) && number("effectsVolume", 0, 1, read.effectsVolume) &&
                  flag("fullscreen", read.fullscreen) &&
                  whole("windowWidth", kMinWindowSide, kMaxWindowSide, read.windowWidth) &&
                  whole("windowHeight", kMinWindowSide, kMaxWindowSide, read.windowHeight) &&
                  number("interfaceScale", kMinInterfaceScale, kMaxInterfaceScale, read.interfaceScale) &&
                  flag("rumble", read.rumble) && names("keys", read.keys) && names("padButtons", read.padButtons);
  if (!ok) return false;
  settings = std::move(read);
  return true;
}

GameSettings GameSettings::Load() {
  GameSettings settings;
  // A false result from FromJson leaves settings at the defaults, which are then returned.
  File().LoadText([&settings](std::string_view content, std::string& error) {
    return FromJson(content, settings, error);
  });
  return settings;
}

bool GameSettings::Save() const { return File().SaveText(ToJson()); }

// Compares by way of the input layer itself: notes the current bindings, resets the layer to get
// the defaults, stores the differences, then binds the player's choices again. The layer holds the
// defaults in between.
void GameSettings::CaptureBindings() {
  keys.clear();
  padButtons.clear();
  // What the game starts with, to store only the player's own changes.
  std::vector<std::pair<KeyCode, GamepadButton>> chosen;
  for (const BindableControl& c : BindableControls()) chosen.emplace_back(BoundKey(c), BoundButton(c));
  ResetBindings();
  // Pairs each control with its noted binding by position, so both loops must meet the controls in
  // the same order.
  size_t i = 0;
  for (const BindableControl& c : BindableControls()) {
    Capture(keys, chosen[i].first, BoundKey(c), c.id, KeyName);
    Capture(padButtons, chosen[i].second, BoundButton(c), c.id, GamepadButtonName);
    ++i;
  }
  ApplyBindings();
}

void GameSettings::ApplyBindings() const {
  // Without the reset, a control with no entry in the lists would keep an earlier binding instead
  // of its default.
  ResetBindings();
  const auto apply = [](const Names& names, const char* what, const std::function<bool(const BindableControl&, const std::string&)>& bind) {
    for (const auto& [id, name] : names) {
      const BindableControl* control = FindBindableControl(id);
      if (!control) {
        Debug::Log(std::string("settings: no control \"") + id + "\" to bind; ignored");
      } else if (!bind(*control, name)) {
        Debug::Log(std::string("settings: \"") + name + "\" is no " + what + "; " + id + " keeps its default");
      }
    }
  };
  apply(keys, "key", [](const BindableControl& c, const std::string& name) {
    const KeyCode key = KeyFromName(name);
    BindKey(c, key);
    return key != KeyCode::None;
  });
  apply(padButtons, "pad button", [](const BindableControl& c, const std::string& name) {
    const GamepadButton button = GamepadButtonFromName(name);
    BindButton(c, button);
    return button != GamepadButton::None;
  });
}
