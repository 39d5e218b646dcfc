// The analytics client. Events wait in an offline queue: the file
// "analytics.jsonl" in the data folder, one JSON object per line with the
// event's time (UTC), name and parameters, every parameter value text.
// Events are never written anywhere else (not to the log).
#pragma once

#include <map>
#include <string>
#include <string_view>

class Analytics {
 public:
  using Parameters = std::map<std::string, std::string>;

  static constexpr const char* kFileName = "analytics.jsonl";

  /// Appends one event to the queue; false (with a log line) when the file
  /// cannot be written. The game goes on either way.
  static bool CustomEvent(std::string_view name, const Parameters& parameters);

  /// One event as its line, without the newline: {"time":...,"name":...,"parameters":{...}}.
  static std::string EventLine(std::string_view time, std::string_view name, const Parameters& parameters);
};
