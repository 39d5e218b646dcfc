// The analytics client. Events wait in an offline queue: the file
// "analytics.jsonl" in the data folder, one JSON object per line with the
// event's time (UTC), name and parameters, every parameter value text.
// Events are never written anywhere else (not to the log).
//
// The queue is bounded: it holds at most kMaxQueueBytes (1 MiB, some
// thousands of events). When an event would pass that, the oldest events are
// dropped until the queue is at most half full, so a game that is never
// online keeps its latest events in a file of bounded size. One event is at
// most kMaxEventBytes; a longer one is dropped with a log line.
//
// The queue is a regular file of the data folder, written only by the game
// that holds the folder: never through a link (one planted there is not
// followed), never a FIFO or a device (opening never waits), 0600 when new.
// Each event is one whole line or nothing: a write that fails part way (a
// full disk, a file-size limit) is cut off again. A failed event is logged
// and the game goes on; saves never wait on it.
#pragma once

#include <map>
#include <string>
#include <string_view>

class Analytics {
 public:
  using Parameters = std::map<std::string, std::string>;

  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr size_t kMaxQueueBytes = 1 << 20;
  static constexpr size_t kMaxEventBytes = 16 << 10;

  /// Appends one event to the queue; false (with a log line) when the file
  /// cannot be written or the event is too long. The game goes on either way.
  static bool CustomEvent(std::string_view name, const Parameters& parameters);

  /// One event as its line, without the newline: {"time":...,"name":...,"parameters":{...}}.
  static std::string EventLine(std::string_view time, std::string_view name, const Parameters& parameters);
  /// The newest whole lines of `tail`, the end of the queue, that fit in
  /// `keep` bytes: a part of a line at the start (unless `atStart`, the tail
  /// is the whole queue) and a last line without its newline are dropped.
  static std::string_view NewestEvents(std::string_view tail, size_t keep, bool atStart);
};
