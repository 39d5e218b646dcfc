/*
 * Log calls funnel into one writer, which joins prefix and message and gives the line to the
 * installed sink or, without one, to standard error.
 */
#include "platform/core/Debug.h"

#include <cstdio>
#include <string>

namespace {
bool quietLog = false;
Debug::Sink& sinkSlot() {
  static Debug::Sink sink;
  return sink;
}

// `debug`: a line of the debug log, which --quiet silences; warnings and
// errors always print.
void Write(std::string_view prefix, std::string_view message, bool debug) {
  std::string line;
  line.reserve(prefix.size() + message.size());
  line.append(prefix).append(message);
  // The sink is tried before the quiet flag is looked at, so it also receives plain log lines
  // while quiet is set.
  if (auto& sink = sinkSlot()) {
    sink(line);
    return;
  }
  if (debug && quietLog) return;
  std::fprintf(stderr, "%s\n", line.c_str());
}
}  // namespace

void Debug::Log(std::string_view message) { Write("", message, true); }
void Debug::LogWarning(std::string_view message) { Write("warning: ", message, false); }
void Debug::LogError(std::string_view message) { Write("error: ", message, false); }
void Debug::SetQuiet(bool quiet) { quietLog = quiet; }
void Debug::SetSink(Sink sink) { sinkSlot() = std::move(sink); }
