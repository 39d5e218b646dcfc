#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && out >= lo && out <= hi;
}

bool ParseSeconds(const std::string& text, double& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end == text.c_str() + text.size() && std::isfinite(out) && out > 0.0 && out <= 24.0 * 3600.0;
}
}  // namespace

const char* CommandLine::Usage() {
  return "usage: kickdrive [options]\n"
         "  --headless            run without a window or sound\n"
         "  --mode free|level|soccer\n"
         "                        start a match at once instead of the main menu\n"
         "  --level N             level number 1..15 of the mode\n"
         "  --ball magnet|plain   the soccer ball variant\n"
         "  --autopilot           a built-in driver plays the player's car\n"
         "  --seconds S           stop after S seconds of game time (decimals allowed)\n"
         "  --seed N              seed of the random generator (default 1)\n"
         "  --data-dir DIR        folder of the save files\n"
         "  --no-ads              serve no adverts\n"
         "  --screenshot FILE     write one rendered frame as PNG and exit\n"
         "  --screen NAME         open on a screen: main, garage, modes, levels (the menus)\n"
         "                        or results (the results of a won match)\n"
         "  --quiet               no debug log\n"
         "  --print-profile       print the saved profile as JSON and exit\n"
         "  --print-promo         print the saved promotion list as JSON and exit\n"
         "  --help                this text\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine cl;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& flag = args[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = flag + " needs a value";
        return false;
      }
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
        error = "--seconds must be a number of seconds above 0 (at most a day), not '" + v + "'";
        return std::nullopt;
      }
      cl.seconds = s;
    } else if (flag == "--seed") {
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, 0, 4294967295LL, n)) {
        error = "--seed must be a whole number from 0 to 4294967295, not '" + v + "'";
        return std::nullopt;
      }
      cl.seed = static_cast<std::uint32_t>(n);
    } else if (flag == "--data-dir") {
      if (!value(cl.dataDir)) return std::nullopt;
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
    } else if (flag == "--screen") {
      if (!value(cl.screen)) return std::nullopt;
      if (cl.screen != "main" && cl.screen != "garage" && cl.screen != "modes" && cl.screen != "levels" &&
          cl.screen != "results") {
        error = "--screen must be main, garage, modes, levels or results, not '" + cl.screen + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown option '" + flag + "'";
      return std::nullopt;
    }
  }
  if (cl.headless && !cl.screenshot.empty()) {
    error = "--screenshot renders a frame and cannot be combined with --headless";
    return std::nullopt;
  }
  return cl;
}
