// The debug log: plain lines on standard error. `--quiet` silences the
// plain log lines; warnings and errors still print. Tests can route every
// line to a sink of their own.
#pragma once

#include <functional>
#include <string_view>

class Debug {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Log(std::string_view message);
  static void LogWarning(std::string_view message);
  static void LogError(std::string_view message);

  /// Quiet: Log lines are dropped; LogWarning and LogError lines still print.
  static void SetQuiet(bool quiet);
  /// Replaces standard error as the destination of every line; an empty sink restores it.
  static void SetSink(Sink sink);
};
