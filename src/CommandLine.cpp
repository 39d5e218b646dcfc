/*
 * Turns the argument list into a CommandLine value, or into a one-sentence reason why it cannot.
 * Parse walks the arguments once from left to right, and small helpers check each number, duration
 * and size before it is stored. A second stage then looks at the finished value for flags that
 * contradict each other, so the order in which flags are given does not matter there. The first
 * problem found ends the parse, and the partly filled value is dropped.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>

#include "platform/core/NumberText.h"

namespace {
// Empty text is refused here, so a caller that allows a missing part, as ParseSeconds does, must
// test for empty itself.
bool AllDigits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// Plain decimal digits only: no sign, no "0x" prefix, no exponent.
bool ParseInt(std::string_view text, long long lo, long long hi, long long& out) {
  // Eighteen digits is the longest input that cannot overflow a long long, whose largest value has
  // nineteen. With the digits already checked, the conversion below cannot fail, so its result is
  // not examined.
  if (!AllDigits(text) || text.size() > 18) return false;
  std::from_chars(text.data(), text.data() + text.size(), out);
  // The number is stored even when it is out of range, so callers may use it only after a true
  // result.
  return out >= lo && out <= hi;
}

// Decimal seconds such as "2", "2.5" or ".5"; nothing in hexadecimal or with an exponent.
bool ParseSeconds(std::string_view text, double& out) {
  const size_t dot = text.find('.');
  const std::string_view whole = text.substr(0, dot);
  // For "2.5" the parts are "2" and "5"; for "1.2.3" the fraction is "2.3", which fails the digit
  // check. Without a dot, whole is the entire text and the fraction stays empty.
  const std::string_view fraction = dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
  if (!(whole.empty() || AllDigits(whole)) || !(fraction.empty() || AllDigits(fraction))) return false;
  // A lone "." or empty text passes the line above, since each part may be missing, but not both.
  if (whole.empty() && fraction.empty()) return false;
  // Zero is refused and exactly 86400, a full day, is accepted.
  return NumberText::Read(text, out) && std::isfinite(out) && out > 0.0 && out <= 24.0 * 3600.0;
}

// "WxH", each side a whole number of pixels.
bool ParseSize(std::string_view text, int& width, int& height) {
  // Splits at the first 'x', so "1280x720" gives 1280 and 720, while "1x2x3" fails because "2x3"
  // is not all digits.
  const size_t x = text.find('x');
  if (x == std::string_view::npos) return false;
  long long w = 0, h = 0;
  if (!ParseInt(text.substr(0, x), CommandLine::kMinSide, CommandLine::kMaxSide, w) ||
      !ParseInt(text.substr(x + 1), CommandLine::kMinSide, CommandLine::kMaxSide, h))
    return false;
  // Written only once both sides have passed, so a refused size leaves the caller's numbers as
  // they were. The limits keep both casts lossless.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}
}  // namespace

const char* CommandLine::Usage() {
  // The level range, screen names and default size are plain text here, separate from the checks
  // in Parse and the defaults in the header, so they have to be changed together.
  return "usage: kickdrive [options]   (each option with a value also as --option=value)\n"
         "  --headless            run without a window or sound\n"
         "  --mode free|level|soccer\n"
         "                        start a match at once instead of the main menu; headless\n"
         "                        runs without it play level 5 of the soccer mode\n"
         "  --level N             level number 1..15 of the mode\n"
         "  --ball magnet|plain   the soccer ball variant\n"
         "  --autopilot           a built-in driver plays the player's car; headless\n"
         "                        without it the match starts as if START were pressed\n"
         "                        and the player's car gets no input (an idle player)\n"
         "  --seconds S           stop after S seconds of game time (decimals allowed)\n"
         "  --seed N              seed of the random generator (default 1 headless and\n"
         "                        for screenshots, a new one each session in a window)\n"
         "  --data-dir DIR        folder of the save files\n"
         "  --no-ads              serve no adverts\n"
         "  --screenshot FILE     write the frame at the game time --seconds gives (else\n"
         "                        the first settled one, half a second in) as PNG and exit\n"
         "  --size WxH            window and screenshot size in pixels (default 1280x720)\n"
         "  --screen NAME         open on a screen: main, garage, modes, levels, settings,\n"
         "                        controls (the menus; levels shows the grid of --mode\n"
         "                        level or soccer, soccer without it), results (the\n"
         "                        results of a won match) or icon (the desktop icon, cut\n"
         "                        to a disc)\n"
         "  --record FILE         also write the match's replay to FILE (the last match is\n"
         "                        always kept in the data folder as LastMatch.kdreplay)\n"
         "  --replay FILE         play a recorded match back (headless: prints the same\n"
         "                        summary; in a window: the replay viewer)\n"
         "  --telemetry FILE      write the match's series as CSV, a row per 0.1 s of game time\n"
         "  --quiet               no debug log (warnings and errors still print)\n"
         "  --print-profile       print the saved profile as JSON and exit\n"
         "  --print-promo         print the saved promotion list as JSON and exit\n"
         "  --help                this text\n";
}

// A flag given twice keeps its last value. The error text is set on failure only and is not
// cleared on success.
std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    // "--flag=value" is the same as "--flag value".
    std::string flag = args[i];
    // Optional rather than an empty string, so that "--data-dir=" (an empty value) differs from
    // "--data-dir" (value in the next argument).
    std::optional<std::string> inlineValue;
    // Only the first '=' splits: "--record=a=b" is the flag "--record" with the value "a=b". The
    // value must be copied out before the flag is cut short.
    if (const size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
      inlineValue = flag.substr(eq + 1);
      flag.resize(eq);
    }
    // Fetches the current flag's value, from behind the '=' if there is one, else from the next
    // argument. Clearing inlineValue marks it as used, which the check at the end of the loop
    // relies on.
    auto value = [&](std::string& out) {
      if (inlineValue) {
        out = *inlineValue;
        inlineValue.reset();
        return true;
      }
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
      // Advances the loop's own index, so the value is not read again as a flag. It is taken even
      // if it starts with dashes.
      out = args[++i];
      return true;
    };
    std::string v;
    long long n = 0;
    if (flag == "--headless") {
      cl.headless = true;
    } else if (flag == "--autopilot") {
      cl.autopilot = true;
    } else if (flag == "--no-ads") {
      cl.noAds = true;
    } else if (flag == "--quiet") {
      cl.quiet = true;
    } else if (flag == "--print-profile") {
      cl.printProfile = true;
    } else if (flag == "--print-promo") {
      cl.printPromo = true;
    } else if (flag == "--help" || flag == "-h") {
      // Parsing goes on after this, so "--help --level 99" is still refused for its level.
      cl.help = true;
    } else if (flag == "--mode") {
      if (!value(v)) return std::nullopt;
      if (v == "free") cl.mode = Mode::Free;
      else if (v == "level") cl.mode = Mode::Level;
      else if (v == "soccer") cl.mode = Mode::Soccer;
      else {
        error = "--mode must be free, level or soccer, not '" + v + "'";
        return std::nullopt;
      }
    } else if (flag == "--level") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 1, 15, n)) {
        error = "--level must be a whole number from 1 to 15, not '" + v + "'";
        return std::nullopt;
      }
      cl.level = static_cast<int>(n);
    } else if (flag == "--ball") {
      if (!value(v)) return std::nullopt;
      if (v == "magnet") cl.magnetBall = true;
      else if (v == "plain") cl.magnetBall = false;
      else {
        error = "--ball must be magnet or plain, not '" + v + "'";
        return std::nullopt;
      }
    } else if (flag == "--seconds") {
      if (!value(v)) return std::nullopt;
      double s = 0;
      if (!ParseSeconds(v, s)) {
        error = "--seconds must be a decimal number of seconds above 0 (at most a day), not '" + v + "'";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      // The upper bound is the largest 32-bit unsigned number, so the cast below loses nothing.
      if (!ParseInt(v, 0, 4294967295LL, n)) {
        error = "--seed must be a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = static_cast<std::uint32_t>(n);
    } else if (flag == "--size") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, cl.width, cl.height)) {
        error = "--size must be WIDTHxHEIGHT with each side from " + std::to_string(kMinSide) + " to " +
                std::to_string(kMaxSide) + " pixels, not '" + v + "'";
        return std::nullopt;
      }
      // Needed because an explicit 1280x720 looks the same as the defaults.
      cl.sizeGiven = true;
    } else if (flag == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
      // An empty string in these text fields stands for "not given", so an empty value is refused
      // instead of being silently ignored.
      if (cl.dataDir.empty()) {
        error = "--data-dir needs a folder";
        return std::nullopt;
      }
    } else if (flag == "--screenshot") {
      if (!value(cl.screenshot)) return std::nullopt;
      if (cl.screenshot.empty()) {
        error = "--screenshot needs a file name";
        return std::nullopt;
      }
    } else if (flag == "--record" || flag == "--replay" || flag == "--telemetry") {
      // The three file flags differ only in the field they fill; the reference picks it, and the
      // checks are shared.
      std::string& file = flag == "--record" ? cl.record : flag == "--replay" ? cl.replay : cl.telemetry;
      if (!value(file)) return std::nullopt;
      if (file.empty()) {
        error = flag + " needs a file name";
        return std::nullopt;
      }
    } else if (flag == "--screen") {
      if (!value(cl.screen)) return std::nullopt;
      if (cl.screen != "main" && cl.screen != "garage" && cl.screen != "modes" && cl.screen != "levels" &&
          cl.screen != "settings" && cl.screen != "controls" && cl.screen != "results" && cl.screen != "icon") {
        error = "--screen must be main, garage, modes, levels, settings, controls, results or icon, not '" + cl.screen +
                "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + flag + "'";
      return std::nullopt;
    }
    // A value still here was not asked for by its flag: "--quiet=1" ends up at this point.
    if (inlineValue) {
      error = flag + " takes no value";
      return std::nullopt;
    }
  }
  if (!cl.replay.empty()) {
    // A replay plays what was recorded: nothing about the match can be chosen.
    const std::pair<bool, const char*> chosen[] = {
        {cl.mode != Mode::Menu, "--mode"}, {cl.level != 0, "--level"},   {cl.magnetBall.has_value(), "--ball"},
        {cl.autopilot, "--autopilot"},     {cl.seed.has_value(), "--seed"}, {!cl.record.empty(), "--record"},
        {!cl.screen.empty(), "--screen"},  {cl.noAds, "--no-ads"}};
    // The first entry in table order is reported, not the first on the command line. Flags outside
    // the table, such as --seconds, --size and --telemetry, remain allowed with a replay.
    for (const auto& [given, name] : chosen)
      if (given) {
        error = std::string(name) + " cannot be combined with --replay, which plays the match as it was recorded";
        return std::nullopt;
      }
  }
  if (cl.headless && !cl.screenshot.empty()) {
    error = "--screenshot renders a frame and cannot be combined with --headless";
    return std::nullopt;
  }
  // opensMenu is true for every named screen except results, so "--screen results" may run
  // headless.
  if (cl.headless && cl.opensMenu()) {
    error = "--screen " + cl.screen + " shows a menu, which needs a window (or --screenshot) and cannot be combined with --headless";
    return std::nullopt;
  }
  // Only an explicit "--mode free" is refused; with no mode given the screen is accepted.
  if (cl.screen == "levels" && cl.mode == Mode::Free) {
    error = "--screen levels shows the level grid of --mode level or soccer; free driving has none";
    return std::nullopt;
  }
  if (cl.screen == "icon" && cl.screenshot.empty()) {
    error = "--screen icon is a picture: it needs --screenshot FILE";
    return std::nullopt;
  }
  return cl;
}
