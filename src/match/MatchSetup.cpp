/*
 * Captures the session state a match starts from, and converts it to and from the named text
 * values of a replay record. Capture reads the globals and ToValues writes them out; FromValues
 * checks the values and rebuilds the set-up; Apply and ApplyProfile put it back. The two
 * conversions have to agree on names, on the order of the clock words and on the shift of the
 * pressed ball. Numbers that must survive exactly travel as bit patterns, and the profile as its
 * serialized bytes.
 */
#include "match/MatchSetup.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <span>

#include "menus/MissionStatementController.h"
#include "platform/core/BitCast.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "platform/render/Screen.h"
#include "platform/services/MobileAds.h"
#include "platform/vehicle/CarSettings.h"
#include "state/PlayerDataController.h"

namespace {
// Doubles and floats are kept as the hexadecimal digits of their bits, so
// that they read back exactly.
std::string Bits(double v) {
  // Sixteen hexadecimal digits and the terminator. The value 1.0 becomes 3ff0000000000000.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(BitCast<std::uint64_t>(v)));
  return text;
}

bool ReadUnsigned(std::string_view text, std::uint64_t& out, int base = 10) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out, base);
  // The whole text has to be a number: for "12x" the parse stops at the x and the result is false,
  // though out already holds 12. A minus sign is refused as well.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ReadInt(std::string_view text, int lo, int hi, int& out) {
  std::uint64_t v = 0;
  // The bounds are compared as unsigned, so lo must not be negative: -1 would turn into a huge
  // limit. On failure out keeps its value.
  if (!ReadUnsigned(text, v) || v < static_cast<std::uint64_t>(lo) || v > static_cast<std::uint64_t>(hi)) return false;
  out = static_cast<int>(v);
  return true;
}

bool ReadBool(std::string_view text, bool& out) {
  if (text != "0" && text != "1") return false;
  out = text == "1";
  return true;
}

// "x y z ..." as hexadecimal bit patterns.
std::vector<std::uint64_t> Words(std::string_view text) {
  std::vector<std::uint64_t> words;
  while (!text.empty()) {
    const size_t space = text.find(' ');
    std::uint64_t w = 0;
    // One bad word empties the whole result, so callers need only compare the number of words. Two
    // spaces in a row make an empty word and fail too.
    if (!ReadUnsigned(text.substr(0, space), w, 16)) return {};
    words.push_back(w);
    text = space == std::string_view::npos ? std::string_view() : text.substr(space + 1);
  }
  return words;
}

// Tilt takes precedence over the wheel when both are set; buttons stand for neither.
const char* SteeringName(bool tilt, bool wheel) { return tilt ? "tilt" : wheel ? "wheel" : "buttons"; }
}  // namespace

MatchSetup MatchSetup::Capture(MatchSeat seat) {
  MatchSetup s;
  s.random = Random::GetState();
  s.clock = Runtime::Get().clock();
  s.mode = MConstants::CurrentGameMode;
  s.level = MConstants::CurrentLevelNumber;
  s.ball = MConstants::MagnetMode;
  s.seat = seat;
  s.handlingPreset = CarSettings::handlingPreset;
  s.tiltSteering = CarSettings::useAccelerometerForSteering;
  s.wheelSteering = CarSettings::useSteeringWheelForSteering;
  s.advertsFill = MobileAds::fillEnabled();
  s.lastAdvertEnd = MobileAds::lastFullScreenEnd();
  s.screenWidth = Screen::width();
  s.screenHeight = Screen::height();
  s.interfaceScale = Screen::interfaceScale;
  s.ballPressedOnOpen = MissionStatementController::pressOnOpen;
  // Without a profile controller the bytes stay empty, which ApplyProfile takes as nothing to
  // restore.
  if (const PlayerDataController* profile = PlayerDataController::Instance.get())
    s.profile = nrbf::Writer::Write(PlayerDataSerializeable::Layout().ToValue(profile->playerData));
  return s;
}

void MatchSetup::Apply() const {
  // Restores the global state except the profile, which has its own step. The seat and the screen
  // size are not applied here either; they are only carried in the set-up.
  Random::SetState(random);
  Runtime::Get().RestoreClock(clock);
  MConstants::CurrentGameMode = mode;
  MConstants::CurrentLevelNumber = level;
  MConstants::MagnetMode = ball;
  CarSettings::handlingPreset = handlingPreset;
  CarSettings::useAccelerometerForSteering = tiltSteering;
  CarSettings::useSteeringWheelForSteering = wheelSteering;
  MobileAds::SetFillEnabled(advertsFill);
  MobileAds::SetLastFullScreenEnd(lastAdvertEnd);
  Screen::interfaceScale = interfaceScale;
  MissionStatementController::pressOnOpen = ballPressedOnOpen;
}

void MatchSetup::ApplyProfile() const {
  PlayerDataController* controller = PlayerDataController::Instance.get();
  // Needs the controller to exist already, so calling this too early changes nothing.
  if (!controller || profile.empty()) return;
  // Replaces the controller's data as a whole. FromValues has already decoded the bytes of a
  // set-up read from a record, so a malformed profile is refused there first.
  controller->playerData = PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(profile));
}

ReplayRecord::Values MatchSetup::ToValues() const {
  const Runtime::Clock& c = clock;
  // FromValues picks these seven words by position, so a change of order or number has to be made
  // there too. The time scale is a float widened to a double, which narrows back to the same
  // value.
  const std::string clockText = Bits(c.time) + ' ' + Bits(c.fixedTime) + ' ' + Bits(c.realtime) + ' ' +
                                Bits(c.heldRealtime) + ' ' + Bits(c.levelLoadTime) + ' ' + Bits(c.stepAccumulator) +
                                ' ' + Bits(c.timeScale);
  // The pressed ball is stored one higher because ReadInt takes no negative numbers: -1 is written
  // as 0 and 1 as 2.
  return {
      {"mode", MConstants::ModeName(mode)},
      {"level", std::to_string(level)},
      {"ball", MConstants::BallName(ball)},
      {"autopilot", seat.autopilot ? "1" : "0"},
      {"starts_itself", seat.startsItself ? "1" : "0"},
      {"seed", std::to_string(random.seed)},
      {"draws", std::to_string(random.draws)},
      {"clock", clockText},
      {"frame_count", std::to_string(c.frameCount)},
      {"held", c.held ? "1" : "0"},
      {"handling", std::to_string(handlingPreset)},
      {"steering", SteeringName(tiltSteering, wheelSteering)},
      {"adverts", advertsFill ? "1" : "0"},
      {"last_advert_end", Bits(lastAdvertEnd)},
      {"screen", std::to_string(screenWidth) + "x" + std::to_string(screenHeight)},
      {"interface_scale", Bits(interfaceScale)},
      {"ball_pressed", std::to_string(ballPressedOnOpen + 1)},
      {"profile", std::string(profile.begin(), profile.end())},
  };
}

bool MatchSetup::FromValues(const ReplayRecord::Values& values, MatchSetup& out, std::string& error) {
  // Everything is read into a local set-up and moved to out only at the end, so a refused record
  // leaves the caller's set-up as it was.
  MatchSetup s;
  // Holds the first name that failed; later failures do not replace it. The view stays valid
  // because the names passed in are string literals.
  std::string_view failed;
  auto get = [&](const char* name) -> std::string_view {
    const std::string* v = ReplayRecord::Find(values, name);
    // A missing value is noted here and read as empty text, so the checks below can run without a
    // separate test for it.
    if (!v && failed.empty()) failed = name;
    return v ? std::string_view(*v) : std::string_view();
  };
  auto check = [&](bool ok, const char* name) {
    if (!ok && failed.empty()) failed = name;
  };
  const std::string_view mode = get("mode");
  check(mode == "free" || mode == "level" || mode == "soccer", "mode");
  // Any other text ends up as soccer, but the check above has then already failed and the set-up
  // is not handed out.
  s.mode = mode == "free" ? MConstants::GAME_MODES::FREE
           : mode == "level" ? MConstants::GAME_MODES::LEVEL : MConstants::GAME_MODES::SOCCER_MODE;
  check(ReadInt(get("level"), 1, MConstants::MaxLevelNumbers, s.level), "level");
  const std::string_view ball = get("ball");
  check(ball == "magnet" || ball == "plain", "ball");
  s.ball = ball == "magnet" ? MConstants::SOCCER_MODE::MAGNET : MConstants::SOCCER_MODE::NON_MAGNET;
  check(ReadBool(get("autopilot"), s.seat.autopilot), "autopilot");
  check(ReadBool(get("starts_itself"), s.seat.startsItself), "starts_itself");
  std::uint64_t seed64 = 0;
  // Read as 64 bits and range-checked before narrowing, so 4294967296 is refused instead of
  // wrapping to 0.
  check(ReadUnsigned(get("seed"), seed64) && seed64 <= UINT32_MAX, "seed");
  s.random.seed = static_cast<std::uint32_t>(seed64);
  check(ReadUnsigned(get("draws"), s.random.draws), "draws");
  const std::vector<std::uint64_t> clock = Words(get("clock"));
  check(clock.size() == 7, "clock");
  // A failed check only notes the name and does not return, so the size is tested again before the
  // words are indexed.
  if (clock.size() == 7) {
    Runtime::Clock& c = s.clock;
    for (auto [field, word] : {std::pair{&c.time, clock[0]}, {&c.fixedTime, clock[1]}, {&c.realtime, clock[2]},
                               {&c.heldRealtime, clock[3]}, {&c.levelLoadTime, clock[4]}, {&c.stepAccumulator, clock[5]}})
      *field = BitCast<double>(word);
    c.timeScale = static_cast<float>(BitCast<double>(clock[6]));
  }
  check(ReadInt(get("frame_count"), 0, INT32_MAX, s.clock.frameCount), "frame_count");
  check(ReadBool(get("held"), s.clock.held), "held");
  check(ReadInt(get("handling"), 0, CarSettings::kPresetCount - 1, s.handlingPreset), "handling");
  const std::string_view steering = get("steering");
  // The spellings are those SteeringName writes; "buttons" leaves both flags false.
  check(steering == "tilt" || steering == "wheel" || steering == "buttons", "steering");
  s.tiltSteering = steering == "tilt";
  s.wheelSteering = steering == "wheel";
  check(ReadBool(get("adverts"), s.advertsFill), "adverts");
  const std::vector<std::uint64_t> advertEnd = Words(get("last_advert_end"));
  check(advertEnd.size() == 1, "last_advert_end");
  if (advertEnd.size() == 1) s.lastAdvertEnd = BitCast<double>(advertEnd[0]);
  const std::string_view screen = get("screen");
  const size_t x = screen.find('x');
  // For "1280x720" the x is at 4, giving "1280" and "720". Without an x the test stops before the
  // substrings are taken. Each side may be 1 to 65536.
  check(x != std::string_view::npos && ReadInt(screen.substr(0, x), 1, 1 << 16, s.screenWidth) &&
            ReadInt(screen.substr(x + 1), 1, 1 << 16, s.screenHeight),
        "screen");
  const std::vector<std::uint64_t> scale = Words(get("interface_scale"));
  check(scale.size() == 1, "interface_scale");
  if (scale.size() == 1) s.interfaceScale = static_cast<float>(BitCast<double>(scale[0]));
  // A bit pattern can also spell infinity, a NaN or a negative number, so the value is checked
  // after narrowing to float.
  check(std::isfinite(s.interfaceScale) && s.interfaceScale > 0, "interface_scale");
  int pressed = 0;
  check(ReadInt(get("ball_pressed"), 0, 2, pressed), "ball_pressed");
  // Undoes the shift made in ToValues: 0 to 2 become -1 to 1.
  s.ballPressedOnOpen = pressed - 1;
  const std::string_view profile = get("profile");
  s.profile.assign(profile.begin(), profile.end());
  // An empty profile is valid if the value is present; a record without the value has already
  // failed in get.
  if (!s.profile.empty()) {
    try {
      // Decoded only to see whether it can be; the result is dropped and the bytes are kept. A
      // format error becomes an ordinary failed check instead of leaving this function.
      PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(s.profile));
    } catch (const nrbf::FormatError&) {
      check(false, "profile");
    }
  }
  if (!failed.empty()) {
    error = "its set-up has no valid \"" + std::string(failed) + "\"";
    return false;
  }
  out = std::move(s);
  return true;
}

std::string MatchSetup::Description() const {
  std::string text = std::string(MConstants::ModeName(mode)) + " level " + std::to_string(level);
  if (mode == MConstants::GAME_MODES::SOCCER_MODE) text += std::string(", ") + MConstants::BallName(ball) + " ball";
  if (!profile.empty()) {
    // Decodes the whole profile on each call, just to name the car.
    const PlayerDataSerializeable p = PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(profile));
    const int car = p.CurrentSelectedVehicle;
    text += ", car " + std::to_string(car);
    // Cars are numbered from 1, so car 2 reads entry 1. A number outside the list is still
    // printed, without its upgrade steps.
    if (car >= 1 && car <= static_cast<int>(p.CarsList.size()))
      text += " (" + std::to_string(p.CarsList[car - 1].UpgradeLevel) + " upgrade steps)";
  }
  // The autopilot is named first, so a seat with both flags set reads as driven by it.
  text += seat.autopilot ? ", the autopilot driving" : seat.startsItself ? ", the idle player" : ", played by hand";
  return text;
}
