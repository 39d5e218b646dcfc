// The analytics queue file: one valid JSON line per event, values as text.
#include "platform/services/Analytics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "JsonLine.h"
#include "RuntimeFixture.h"
#include "ScopedLimit.h"
#include "platform/files/DataFolder.h"

namespace {
// Tests work on the real queue file inside the fixture's data folder and read reports from its
// captured log, so they check what lands on disk as well as the returned bool.
class AnalyticsTest : public RuntimeFixture {
 protected:
  // Reads the file afresh on every call, so a result is a snapshot that a later call can be
  // compared with. A missing file gives an empty list. A last line without its newline is still
  // returned, so a torn tail counts as a line here.
  std::vector<std::string> Lines() const {
    std::ifstream in(dataDir / Analytics::kFileName);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
};

TEST_F(AnalyticsTest, EveryTextSurvivesTheLine) {
  // The reader is strict, so a number or stray text would fail below.
  for (const char* wrong : {R"({"level_index":7})", R"({"a":"b"} )", R"({"a":"\x"})", "{\"a\":\"\n\"}"})
    EXPECT_FALSE(json_line::Parse(wrong).has_value()) << wrong;

  // Covers no parameters, a plain value, quotes and backslashes in key and value, line breaks and
  // tabs, bare control bytes and multi-byte UTF-8.
  const Analytics::Parameters cases[] = {
      {},
      {{"level_index", "7"}},
      {{"quote\"d", "back\\slash"}, {"lines", "a\nb\r\tc"}},
      {{"control", std::string("\x01\x1f", 2)}, {"utf8", "Müller ⚽"}},
  };
  for (const auto& parameters : cases) {
    std::string line = Analytics::EventLine("2026-01-02T03:04:05.678Z", "name \"x\"", parameters);
    SCOPED_TRACE(line);
    // A raw newline from a value such as "a\nb" would split one event into two lines of the queue.
    EXPECT_EQ(line.find('\n'), std::string::npos);
    auto parsed = json_line::Parse(line);
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(std::get<std::string>(parsed->at("time")), "2026-01-02T03:04:05.678Z");
    EXPECT_EQ(std::get<std::string>(parsed->at("name")), "name \"x\"");
    EXPECT_EQ(std::get<json_line::Strings>(parsed->at("parameters")), parameters);
  }
}

TEST_F(AnalyticsTest, EventsAreAppendedAsJsonLines) {
  ASSERT_TRUE(Analytics::CustomEvent("level_complete", {{"level_index", "7"}}));
  ASSERT_TRUE(Analytics::CustomEvent("PromoClicked", {}));
  auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  // Milliseconds take exactly three digits and the Z is required, as in 2026-01-02T03:04:05.678Z.
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  const char* names[] = {"level_complete", "PromoClicked"};
  for (size_t i = 0; i < lines.size(); ++i) {
    auto parsed = json_line::Parse(lines[i]);
    ASSERT_TRUE(parsed.has_value()) << lines[i];
    EXPECT_TRUE(std::regex_match(std::get<std::string>(parsed->at("time")), utc));
    EXPECT_EQ(std::get<std::string>(parsed->at("name")), names[i]);
  }
  // The time differs from run to run, so the exact comparison starts at the name; it also pins the
  // field order and the absence of spaces.
  EXPECT_EQ(lines[0].substr(lines[0].find("\"name\"")),
            R"("name":"level_complete","parameters":{"level_index":"7"}})");
  EXPECT_TRUE(log.empty());  // events never reach the log
}

TEST_F(AnalyticsTest, UnwritableFolderIsReportedWithoutTheEvent) {
  // The temporary stream closes at the end of the statement, leaving a regular file at a path that
  // is next used as a folder, so nothing can be created beneath it.
  std::ofstream(dataDir / "blocker") << "a file where the folder should be";
  DataFolder::SetOverride(dataDir / "blocker");
  EXPECT_FALSE(Analytics::CustomEvent("Unlock", {{"CarId", "3"}}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("analytics: cannot write"), std::string::npos);
  // The failure report must not carry the event's parameters into the log.
  EXPECT_EQ(log[0].find("CarId"), std::string::npos);
}
TEST_F(AnalyticsTest, TheQueueIsBoundedAndKeepsTheNewestEvents) {
  // A queue nearly full of numbered events from earlier runs.
  std::string old;
  // Ends one past the last number written, so count - 1 names the newest old event.
  int count = 0;
  while (old.size() < Analytics::kMaxQueueBytes - 40) old += "{\"n\":" + std::to_string(count++) + "}\n";
  std::ofstream(dataDir / Analytics::kFileName, std::ios::binary) << old;
  // The old lines stop about 40 bytes short of the limit, so the 100-byte pad alone pushes the
  // queue over it and forces the trim.
  ASSERT_TRUE(Analytics::CustomEvent("Latest", {{"pad", std::string(100, 'x')}}));
  const auto lines = Lines();
  const std::uintmax_t size = std::filesystem::file_size(dataDir / Analytics::kFileName);
  EXPECT_LE(size, Analytics::kMaxQueueBytes / 2);
  EXPECT_GT(size, Analytics::kMaxQueueBytes / 2 - 200) << "no more is dropped than needed";
  // Guards the lines.size() - 2 index below.
  ASSERT_GE(lines.size(), 2u);
  EXPECT_TRUE(std::regex_match(lines.front(), std::regex(R"(\{"n":\d+\})"))) << "whole events only: " << lines.front();
  EXPECT_EQ(lines[lines.size() - 2], "{\"n\":" + std::to_string(count - 1) + "}") << "the newest old event stays";
  EXPECT_NE(lines.back().find("\"name\":\"Latest\""), std::string::npos);
  EXPECT_TRUE(log.empty());

  // An event longer than an event may be is dropped, and said so.
  EXPECT_FALSE(Analytics::CustomEvent("Huge", {{"pad", std::string(Analytics::kMaxEventBytes, 'x')}}));
  EXPECT_TRUE(Logged("is dropped"));
  // A refused event leaves the queue exactly as the trim left it.
  EXPECT_EQ(Lines(), lines);
}

TEST_F(AnalyticsTest, ThePlaceOfTheQueueIsNeverFollowedNorWaitedOn) {
  const std::string queue = dataDir / Analytics::kFileName;
  std::ofstream(dataDir / "outside") << "someone's file\n";
  struct Case {
    const char* what;
    // The lambdas capture nothing, so they convert to plain function pointers.
    void (*make)(const std::string& queue, const std::string& outside);
  } cases[] = {
      {"a link to a file", [](const std::string& q, const std::string& o) { std::filesystem::create_symlink(o, q); }},
      {"a dangling link", [](const std::string& q, const std::string& o) { std::filesystem::create_symlink(o + ".new", q); }},
      {"a FIFO", [](const std::string& q, const std::string&) { mkfifo(q.c_str(), 0644); }},
  };
  for (const Case& c : cases) {
    // Otherwise the report from the case before could satisfy the Logged check.
    log.clear();
    c.make(queue, dataDir / "outside");
    // Opening a FIFO for writing normally blocks until a reader appears, and there is none here,
    // so a plain open would hang the test.
    EXPECT_FALSE(Analytics::CustomEvent("Unlock", {{"CarId", "3"}})) << c.what;  // and returns: nothing waits
    EXPECT_TRUE(Logged("analytics: cannot write " + queue)) << c.what;
    // Removes the link itself and not its target, freeing the name for the next case.
    std::filesystem::remove(queue);
  }
  EXPECT_EQ(ReadText(dataDir / "outside"), "someone's file\n");
  // Creating a file through the dangling link would have made its target.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "outside.new"));
}

TEST_F(AnalyticsTest, EveryEventIsOneWholeLineOrNothing) {
  ASSERT_TRUE(Analytics::CustomEvent("First", {}));
  const std::uintmax_t size = std::filesystem::file_size(dataDir / Analytics::kFileName);
  {
    // Only 20 more bytes fit while the pad alone needs 200, so the write cannot complete. The
    // limit ends with the block, before the later events are written.
    ScopedLimit full(RLIMIT_FSIZE, size + 20);  // a disk that fills part way through the event
    EXPECT_FALSE(Analytics::CustomEvent("Torn", {{"pad", std::string(200, 'x')}}));
  }
  EXPECT_TRUE(Logged("analytics: cannot write"));
  EXPECT_EQ(std::filesystem::file_size(dataDir / Analytics::kFileName), size) << "the torn part is cut off";
  // A queue torn by something else: the next event still starts a line of its own.
  std::ofstream(dataDir / Analytics::kFileName, std::ios::app) << "{\"cut";
  ASSERT_TRUE(Analytics::CustomEvent("Next", {}));
  const auto lines = Lines();
  // First, the torn piece and Next. Without a newline put before it, Next would run on from the
  // torn text and leave two lines, the second unreadable.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "{\"cut");
  EXPECT_TRUE(json_line::Parse(lines[2]).has_value()) << lines[2];
}

TEST_F(AnalyticsTest, TheNewestEventsAreWholeLinesThatFit) {
  struct Case {
    std::string tail;
    // A budget in bytes, newlines included. The three lines take 2 + 3 + 4 = 9 bytes: 7 keeps
    // exactly the last two, while 3 cannot hold even the last one, so nothing is kept.
    size_t keep;
    // Whether the tail begins where the file does; if not, the text up to its first newline is
    // dropped.
    bool atStart;
    std::string kept;
  } cases[] = {
      {"a\nbb\nccc\n", 100, true, "a\nbb\nccc\n"},
      {"a\nbb\nccc\n", 7, true, "bb\nccc\n"},
      {"a\nbb\nccc\n", 3, true, ""},
      {"a\nbb\nccc\n", 100, false, "bb\nccc\n"},  // the first line may be the end of an older one
      {"\nbb\n", 100, false, "bb\n"},               // ... unless the tail starts right after a line
      {"a\nbb\ncc", 100, true, "a\nbb\n"},          // a last line without its end is no event
      {"torn", 100, true, ""},
      {"", 100, true, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Analytics::NewestEvents(c.tail, c.keep, c.atStart), c.kept) << c.tail << " " << c.keep;
}
}  // namespace
