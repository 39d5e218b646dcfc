// Unreadable record files are kept aside, never overwritten, and reported;
// what is not a file is left alone; two writers never mix their saves.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "ScopedLimit.h"
#include "platform/files/DataFolder.h"
#include "platform/files/FolderLock.h"
#include "platform/files/RecordFile.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Writer.h"

namespace {
class RecordFileTest : public RuntimeFixture {};

// Accepts whatever root it is given, since a decoder refuses a record by throwing. An Unreadable
// result with this decoder therefore comes from the bytes themselves.
const RecordFile::Decoder kAnything = [](const nrbf::ClassValue&) {};

TEST_F(RecordFileTest, MissingFileIsNotAnError) {
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_EQ(file.Load(kAnything), RecordFile::Status::Missing);
  EXPECT_TRUE(log.empty());
}

TEST_F(RecordFileTest, UnreadableFilesAreKeptUnderNewNamesAndReported) {
  RecordFile file("/Thing.Gd", "thing");
  const std::string path = dataDir / "Thing.Gd";
  // Each round writes a different digit, so the contents show which load kept which file: "1" ends
  // in .unreadable, "2" in .unreadable.2 and "3" in .unreadable.3. The first kept file has no
  // number, and later ones must not replace it.
  for (int n = 1; n <= 3; ++n) {
    WriteBytes(path, {static_cast<std::uint8_t>('0' + n)});
    EXPECT_EQ(file.Load(kAnything), RecordFile::Status::Unreadable);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_EQ(ReadText(path + ".unreadable"), "1");
  EXPECT_EQ(ReadText(path + ".unreadable.2"), "2");
  EXPECT_EQ(ReadText(path + ".unreadable.3"), "3");
  ASSERT_EQ(log.size(), 3u);
  EXPECT_NE(log[0].find("the thing cannot be read (offset 0: not an MS-NRBF stream"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("kept as " + path + ".unreadable and the game starts from the default thing"),
            std::string::npos)
      << log[0];
}

TEST_F(RecordFileTest, ContentOfAnotherKindIsUnreadableToo) {
  RecordFile file("/Thing.Gd", "thing");
  WriteBytes(dataDir / "Thing.Gd", FixtureBytes("nrbf/Promodata.Gd"));
  // The fixture is a well-formed record, so the refusal comes only from this decoder. The text of
  // the thrown FormatError has to reach the log, and the file is put aside just as if its bytes
  // were broken.
  auto refuse = [](const nrbf::ClassValue& root) { throw nrbf::FormatError("found class " + root.name); };
  EXPECT_EQ(file.Load(refuse), RecordFile::Status::Unreadable);
  EXPECT_TRUE(Logged("found class PromoDataSrialized"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Thing.Gd.unreadable"));
}

TEST_F(RecordFileTest, ASaveThatCannotBeWrittenLogsOneLine) {
  RecordFile file("/Thing.Gd", "thing");
  {
    // The limit applies to the whole process, so the inner block ends it as soon as the save has
    // failed.
    ScopedLimit tiny(RLIMIT_FSIZE, 2);  // the record does not fit, for root too
    EXPECT_FALSE(file.Save(nrbf::ClassValue{"X", "L", {}}));
  }
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot save the thing"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("File too large"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("the next save tries again"), std::string::npos) << log[0];
}

TEST_F(RecordFileTest, ALockFileThatIsNoFileIsPutAsideAndSavingGoesOn) {
  // Target for the link cases. Its text is compared at the end, which shows that taking the lock
  // never wrote through a link.
  std::ofstream(dataDir / "outside") << "not the game's";
  struct Case {
    const char* what;
    void (*make)(const std::string& lock, const std::string& outside);
  } cases[] = {
      {"a folder", [](const std::string& l, const std::string&) { std::filesystem::create_directory(l); }},
      {"a FIFO", [](const std::string& l, const std::string&) { mkfifo(l.c_str(), 0644); }},
      {"a link to a file", [](const std::string& l, const std::string& o) { std::filesystem::create_symlink(o, l); }},
      {"a dangling link", [](const std::string& l, const std::string& o) { std::filesystem::create_symlink(o + ".new", l); }},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A fresh folder for each case, game1 to game4, so that the .lock and .lock.unusable of one
    // case cannot affect the next.
    const std::string folder = dataDir / ("game" + std::to_string(++n));
    std::filesystem::create_directory(folder);
    DataFolder::SetOverride(folder);
    c.make(folder + "/.lock", dataDir / "outside");
    // symlink_status does not follow links, so a link counts as a link here and not as its target.
    // The same type must turn up under .lock.unusable after the save: the obstacle is moved, not
    // deleted.
    const auto type = std::filesystem::symlink_status(folder + "/.lock").type();
    EXPECT_TRUE(RecordFile("/Thing.Gd", "thing").Save(nrbf::ClassValue{"X", "L", {}})) << c.what;
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(folder + "/.lock"))) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(folder + "/.lock.unusable").type(), type) << c.what;
  }
  EXPECT_EQ(ReadText(dataDir / "outside"), "not the game's");
  // Opening the dangling link with permission to create would have made this file.
  EXPECT_FALSE(std::filesystem::exists(dataDir / "outside.new"));
}

TEST_F(RecordFileTest, NewFilesAreThePlayersAloneAndASavedFileKeepsItsPermissions) {
  // Neither level exists yet, so the first save has to create both, each with mode 0700.
  const std::string folder = dataDir / "new/kickdrive";
  DataFolder::SetOverride(folder);
  RecordFile file("/Thing.Gd", "thing");
  ASSERT_TRUE(file.Save(nrbf::ClassValue{"X", "L", {}}));
  // The mask drops the file type bits from st_mode, leaving a number that compares directly with
  // 0700 or 0600.
  auto mode = [](const std::string& path) {
    struct stat st {};
    stat(path.c_str(), &st);
    return st.st_mode & 07777;
  };
  EXPECT_EQ(mode(dataDir / "new"), 0700u);
  EXPECT_EQ(mode(folder), 0700u);
  EXPECT_EQ(mode(file.Path()), 0600u);
  EXPECT_EQ(mode(folder + "/.lock"), 0600u);
  // The RecordFile made earlier is used again on purpose: its next save has to work in the folder
  // set here, not in the one that was current when it was constructed.
  DataFolder::SetOverride(dataDir.path());  // a folder an earlier release made, with its lock file 0644
  std::ofstream(dataDir / ".lock").flush();
  chmod((dataDir / ".lock").c_str(), 0644);
  ASSERT_TRUE(file.Save(nrbf::ClassValue{"X", "L", {}}));
  EXPECT_EQ(mode(dataDir / ".lock"), 0600u);
  // Replacing a file by rename needs write permission on the folder, not on the file, so even a
  // 0444 file can be saved. The new file must take over the old mode instead of the 0600 a first
  // save gives.
  for (mode_t kept : {0444u, 0640u}) {
    chmod(file.Path().c_str(), kept);
    ASSERT_TRUE(file.Save(nrbf::ClassValue{"Y", "L", {}}));
    EXPECT_EQ(mode(file.Path()), kept) << "a file the player made read-only stays read-only";
  }
}

TEST_F(RecordFileTest, WhileAnotherGameHoldsTheFolderNothingIsWritten) {
  // Stands in for a second process. Both claims are made in this one, so the test relies on the
  // lock telling two holders within a process apart.
  FolderLock otherGame;
  std::string why;
  ASSERT_EQ(otherGame.TryAcquire(dataDir.path(), why), FolderLock::Result::Held) << why;
  EXPECT_EQ(DataFolder::Hold(why), DataFolder::Claim::HeldElsewhere);
  EXPECT_EQ(why, "another game is using the data folder " + dataDir.path());
  EXPECT_TRUE(DataFolder::HeldElsewhere());
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_FALSE(file.Save(nrbf::ClassValue{"X", "L", {}}));
  EXPECT_TRUE(Logged("cannot save the thing (another game is using the data folder " + dataDir.path()));
  otherGame.Release();
  // The refusal outlasts the lock: the folder is free again, yet the save still fails and no file
  // appears.
  EXPECT_FALSE(file.Save(nrbf::ClassValue{"X", "L", {}})) << "what this game has not read, it never saves over";
  EXPECT_FALSE(std::filesystem::exists(file.Path()));
}

TEST_F(RecordFileTest, TakingTheFolderRemovesTheTemporaryFilesOfKilledSaves) {
  const std::string folder = dataDir / "game";
  std::filesystem::create_directory(folder);
  std::ofstream(dataDir / "outside") << "kept";
  // The first two names end in .tmp- and eight characters, the shape that gets removed. "short"
  // has only five, and the last name has no such ending, so both of those stay.
  for (const char* name : {"GameState.Gd.tmp-a1B2c3D4", "Promodata.Gd.tmp-ZZZZZZZZ", "notes.tmp-short", "GameState.Gd"})
    std::ofstream(folder + "/" + name) << "x";
  // The name fits the pattern, but a link is not a regular file, so both it and its target must
  // survive.
  std::filesystem::create_symlink(dataDir / "outside", folder + "/Link.Gd.tmp-abcdefgh");
  DataFolder::SetOverride(folder);
  std::string why;
  // Hold alone does the clearing; no load or save is needed. It also creates the .lock seen in the
  // listing.
  ASSERT_EQ(DataFolder::Hold(why), DataFolder::Claim::Held) << why;
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".lock", "GameState.Gd", "Link.Gd.tmp-abcdefgh", "notes.tmp-short"}));
  EXPECT_EQ(ReadText(dataDir / "outside"), "kept");
}

TEST_F(RecordFileTest, WhatIsNotARegularFileIsLeftAloneAndReported) {
  const std::string path = dataDir / "Thing.Gd";
  struct Case {
    const char* what;
    void (*make)(const std::string& path);
    const char* reason;
  } cases[] = {
      {"a FIFO", [](const std::string& p) { mkfifo(p.c_str(), 0644); }, "it is a FIFO, not a file"},
      {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "it is a folder, not a file"},
      {"a device", [](const std::string& p) { std::filesystem::create_symlink("/dev/zero", p); },
       "it is a device, not a file"},
  };
  for (const Case& c : cases) {
    log.clear();
    c.make(path);
    // For the device case this is the type of the link, while the logged reason names what the
    // link leads to. Reading /dev/zero would never reach an end, so the kind must be settled
    // before any content is read.
    const auto type = std::filesystem::symlink_status(path).type();
    RecordFile file("/Thing.Gd", "thing");
    EXPECT_EQ(file.Load(kAnything), RecordFile::Status::LeftAlone) << c.what;  // and returns: no wait for a writer
    EXPECT_TRUE(Logged(c.reason)) << c.what;
    EXPECT_TRUE(Logged("it is left as it is")) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(path).type(), type) << c.what;
    EXPECT_FALSE(std::filesystem::exists(path + ".unreadable")) << c.what;
    // Clears the path for the next case; for the device this removes only the link.
    std::filesystem::remove(path);
  }
}

TEST_F(RecordFileTest, ABrokenFileThatCannotBeKeptAsideIsLeftAlone) {
  const std::string path = dataDir / "Thing.Gd";
  WriteBytes(path + ".unreadable", {'k'});
  // The unnumbered name counts as the first, so numbering starts at 2 and every permitted name is
  // now taken. The checks below spell out 999 and must change together with kMaxKeptFiles.
  for (int n = 2; n <= RecordFile::kMaxKeptFiles; ++n) WriteBytes(path + ".unreadable." + std::to_string(n), {'k'});
  WriteBytes(path, {'b', 'a', 'd'});
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_EQ(file.Load(kAnything), RecordFile::Status::LeftAlone);
  EXPECT_TRUE(Logged("nor kept aside (there are 999 kept files already)"));
  EXPECT_EQ(ReadText(path), "bad");
  EXPECT_EQ(ReadText(path + ".unreadable.999"), "k");
}

TEST_F(RecordFileTest, StrayBytesAfterACompleteRecordAreIgnoredWithOneLine) {
  std::vector<std::uint8_t> bytes = FixtureBytes("nrbf/Promodata.Gd");
  // The record is complete before these three bytes, so the load still succeeds, logs their count
  // and does not move the file aside.
  bytes.insert(bytes.end(), {0, 0, 0});
  WriteBytes(dataDir / "Thing.Gd", bytes);
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_EQ(file.Load(kAnything), RecordFile::Status::Read);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("3 stray bytes after the end of the thing are ignored"), std::string::npos) << log[0];
  EXPECT_FALSE(std::filesystem::exists(dataDir / "Thing.Gd.unreadable"));
}

// Two writers save different records into one folder as fast as they can
// while a reader reads: every save succeeds, and every read is one whole
// record of one writer.
TEST_F(RecordFileTest, TwoWritersNeverInterleaveAndReadersSeeWholeRecords) {
  // The sizes differ widely, a few bytes of content against more than 20000, so a mixed or cut-off
  // file would match neither encoding.
  const nrbf::ClassValue records[] = {
      {"Small", "L", {{"n", nrbf::Value(std::int32_t{1})}}},
      {"Larger", "Library", {{"a", nrbf::Value(std::string(20000, 'a'))}, {"b", nrbf::Value(std::int32_t{2})}}},
  };
  // Reference bytes for the reader, which compares whole files without decoding them. This relies
  // on Save writing exactly what Writer::Write returns.
  std::vector<std::uint8_t> encoded[] = {nrbf::Writer::Write(records[0]), nrbf::Writer::Write(records[1])};
  RecordFile file("/Thing.Gd", "thing");
  // Puts a whole record in place before the reader starts, so it never meets a missing file.
  ASSERT_TRUE(file.Save(records[0]));
  std::atomic<int> failedSaves = 0, badReads = 0;
  std::atomic<bool> writing = true;
  std::vector<std::thread> writers;
  for (const nrbf::ClassValue& record : records)
    writers.emplace_back([&, record] {
      // Both threads call Save on the same RecordFile, 300 saves in all.
      for (int i = 0; i < 150; ++i)
        if (!file.Save(record)) ++failedSaves;
    });
  std::thread reader([&] {
    while (writing) {
      const std::vector<std::uint8_t> bytes = ReadBytes(file.Path());
      if (bytes != encoded[0] && bytes != encoded[1]) ++badReads;
    }
  });
  // The order matters: the reader must keep reading until the last save is done, and it leaves its
  // loop only once writing is false, so joining it earlier would never return.
  for (std::thread& w : writers) w.join();
  writing = false;
  reader.join();
  EXPECT_EQ(failedSaves, 0);
  EXPECT_EQ(badReads, 0);
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir.path())) names.push_back(entry.path().filename());
  // Directory iteration has no fixed order, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{".lock", "Thing.Gd"})) << "no temporary file is left behind";
}
}  // namespace
