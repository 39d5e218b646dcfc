#include "platform/services/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <span>

#include "platform/core/Debug.h"
#include "platform/core/JsonString.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/DataFolder.h"
#include "platform/files/RegularFile.h"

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

/// The queue file, opened for appending: never through a link, never a FIFO
/// or a device (opening does not wait), 0600 when new; -1 with `error` set.
int OpenQueue(const std::string& path, std::string& error) {
  RegularFile::Status status;
  const int fd = RegularFile::Open(path, O_RDWR | O_CREAT | O_APPEND | O_NOFOLLOW, 0600, status, error);
  if (fd < 0) error = "cannot write " + path + ": " + error;
  return fd;
}

/// Replaces the queue open at `fd` (`size` bytes) with its newest events that
/// fit in `keep` bytes; false with `error` set.
bool DropOldestEvents(int fd, const std::string& path, size_t size, size_t keep, std::string& error) {
  // Only the tail is read, whatever the file has grown to; one byte more
  // tells whether the tail starts at an event's start.
  const size_t from = size > keep ? size - keep - 1 : 0;
  std::string tail(size - from, '\0');
  size_t done = 0;
  while (done < tail.size()) {
    const ssize_t n = ::pread(fd, tail.data() + done, tail.size() - done, static_cast<off_t>(from + done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot read " + path + (n < 0 ? std::string(": ") + std::strerror(errno) : "");
      return false;
    }
    done += static_cast<size_t>(n);
  }
  const std::string_view kept = Analytics::NewestEvents(tail, keep, from == 0);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(kept.data());
  return AtomicFile::Replace(path, std::span(bytes, kept.size()), error);
}

/// Appends `line` to the queue as one whole line: a failed or short write is
/// cut off again, so no torn event is left for the next one to join.
bool AppendLine(int fd, const std::string& path, std::string line, std::string& error) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = "cannot examine " + path + ": " + std::strerror(errno);
    return false;
  }
  // A queue that ends inside a line (torn by something else) gets the end of
  // that line first, so the new event stays a line of its own.
  char last = '\n';
  if (st.st_size > 0 && ::pread(fd, &last, 1, st.st_size - 1) != 1) last = '\n';
  if (last != '\n') line.insert(line.begin(), '\n');
  if (RegularFile::WriteAll(fd, reinterpret_cast<const std::uint8_t*>(line.data()), line.size())) return true;
  error = "cannot write " + path + ": " + std::strerror(errno);
  if (::ftruncate(fd, st.st_size) != 0) error += "; the torn event could not be cut off";
  return false;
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

std::string_view Analytics::NewestEvents(std::string_view tail, size_t keep, bool atStart) {
  // A tail that may start inside an event starts after that event's end.
  if (!atStart) {
    const size_t newline = tail.find('\n');
    tail.remove_prefix(newline == std::string_view::npos ? tail.size() : newline + 1);
  }
  // A last line without its end is no whole event.
  const size_t end = tail.rfind('\n');
  tail = end == std::string_view::npos ? std::string_view() : tail.substr(0, end + 1);
  // Whole events from the newest back, as many as fit.
  while (tail.size() > keep) {
    const size_t newline = tail.find('\n');
    tail.remove_prefix(newline + 1);
  }
  return tail;
}

bool Analytics::CustomEvent(std::string_view name, const Parameters& parameters) {
  std::string line = EventLine(UtcNow(), name, parameters) + '\n';
  if (line.size() > kMaxEventBytes) {
    Debug::LogError("analytics: an event of " + std::to_string(line.size()) + " bytes is longer than " +
                    std::to_string(kMaxEventBytes) + " and is dropped");
    return false;
  }
  if (DataFolder::readOnly()) {
    Debug::Log("analytics: the event is not queued: nothing is written in this run");
    return true;
  }
  std::string error;
  if (!DataFolder::Writable(error)) {
    Debug::LogError("analytics: cannot write to the data folder: " + error);
    return false;
  }
  const std::string path = DataFolder::Path() + "/" + kFileName;
  // Opened for each event: events are rare, and nothing is lost if the game
  // stops between two of them.
  int fd = OpenQueue(path, error);
  if (fd < 0) {
    Debug::LogError("analytics: " + error);
    return false;
  }
  struct stat st {};
  const size_t size = ::fstat(fd, &st) == 0 ? static_cast<size_t>(st.st_size) : 0;
  if (size + line.size() > kMaxQueueBytes) {
    const bool dropped = DropOldestEvents(fd, path, size, kMaxQueueBytes / 2 - line.size(), error);
    ::close(fd);
    fd = dropped ? OpenQueue(path, error) : -1;
    if (fd < 0) {
      Debug::LogError("analytics: cannot drop the oldest events: " + error);
      return false;
    }
  }
  const bool written = AppendLine(fd, path, std::move(line), error);
  ::close(fd);
  if (!written) {
    Debug::LogError("analytics: " + error);
    return false;
  }
  DataFolder::Persist();
  return true;
}
