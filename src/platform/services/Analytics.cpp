#include "platform/services/Analytics.h"

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "platform/core/Debug.h"
#include "platform/core/JsonString.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FolderLock.h"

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

// Keeps the newest whole lines of the queue that fit in `keep` bytes. Only
// the tail is read, whatever the file has grown to.
bool DropOldestEvents(const std::string& path, size_t keep, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size < 0) {
    error = "cannot read " + path;
    return false;
  }
  const size_t from = static_cast<size_t>(size) > keep ? static_cast<size_t>(size) - keep : 0;
  std::string tail(static_cast<size_t>(size) - from, '\0');
  in.seekg(static_cast<std::streamoff>(from));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  // A tail that starts inside an event starts after that event's end.
  if (from > 0) tail.erase(0, tail.find('\n') == std::string::npos ? tail.size() : tail.find('\n') + 1);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(tail.data());
  return AtomicFile::Replace(path, std::span(bytes, tail.size()), error);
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
  if (line.size() > kMaxEventBytes) {
    Debug::LogError("analytics: an event of " + std::to_string(line.size()) + " bytes is longer than " +
                    std::to_string(kMaxEventBytes) + " and is dropped");
    return false;
  }
  if (DataFolder::readOnly()) return false;  // a replay plays: the match was counted when it was played
  std::string error;
  FolderLock lock;  // two games never trim and append at once
  if (!DataFolder::Create(error) || !lock.Acquire(DataFolder::Path(), error)) {
    Debug::LogError("analytics: cannot write to the data folder: " + error);
    return false;
  }
  std::filesystem::path path = std::filesystem::path(DataFolder::Path()) / kFileName;
  std::error_code ec;
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (!ec && size + line.size() > kMaxQueueBytes && !DropOldestEvents(path, kMaxQueueBytes / 2 - line.size(), error)) {
    Debug::LogError("analytics: cannot drop the oldest events: " + error);
    return false;
  }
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
