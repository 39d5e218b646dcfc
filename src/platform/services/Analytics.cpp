#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/JsonString.h"
#include "platform/files/DataFolder.h"

namespace {
/// Now as ISO 8601 in UTC with milliseconds: 2026-12-23T08:53:23.123Z.
std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
  return text;
}
}  // namespace

std::string Analytics::EventLine(std::string_view time, std::string_view name, const Parameters& parameters) {
  std::string line = "{\"time\":";
  AppendJsonString(line, time);
  line += ",\"name\":";
  AppendJsonString(line, name);
  line += ",\"parameters\":{";
  bool first = true;
  for (const auto& [key, value] : parameters) {
    if (!first) line += ',';
    first = false;
    AppendJsonString(line, key);
    line += ':';
    AppendJsonString(line, value);
  }
  line += "}}";
  return line;
}

bool Analytics::CustomEvent(std::string_view name, const Parameters& parameters) {
  std::string line = EventLine(UtcNow(), name, parameters) + '\n';
  std::string error;
  if (!DataFolder::Create(error)) {
    Debug::LogError("analytics: cannot write to the data folder: " + error);
    return false;
  }
  std::filesystem::path path = std::filesystem::path(DataFolder::Path()) / kFileName;
  // Opened for each event: events are rare, and nothing is lost if the game
  // stops between two of them.
  std::ofstream file(path, std::ios::app | std::ios::binary);
  if (file) file << line << std::flush;
  if (!file) {
    Debug::LogError("analytics: cannot write " + path.string());
    return false;
  }
  return true;
}
