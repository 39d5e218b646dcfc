// A save replaces its file in one step or not at all, through a temporary
// file of its own that nothing planted beside the file can redirect.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "FileBytes.h"
#include "ScopedLimit.h"
#include "TempDir.h"
#include "platform/files/AtomicFile.h"

namespace {
const std::vector<std::uint8_t> kOld{'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew{'n', 'e', 'w', '!'};

std::vector<std::string> Names(const TempDir& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporary) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(path, kNew, error)) << error;
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_EQ(Names(tmp), std::vector<std::string>{"save.bin"});
}

TEST(AtomicFileTest, UntilTheRenameTheOldFileIsUntouched) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  std::string error;
  std::string temporary;
  {
    AtomicFile file(path);
    ASSERT_TRUE(file.Write(kNew, error)) << error;
    temporary = file.temporaryPath();
    EXPECT_EQ(temporary.rfind(path + ".tmp-", 0), 0u) << temporary;
    // A crash here leaves the old file complete, the new content beside it.
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ReadBytes(temporary), kNew);
  }
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_FALSE(std::filesystem::exists(temporary)) << "an abandoned write removes its temporary file";
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  std::string error;
  {
    ScopedLimit tiny(RLIMIT_FSIZE, 2);  // the new content does not fit, for root too
    EXPECT_FALSE(AtomicFile::Replace(path, kNew, error));
  }
  EXPECT_NE(error.find("cannot write " + path + ".tmp-"), std::string::npos) << error;
  EXPECT_NE(error.find("File too large"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_EQ(Names(tmp), std::vector<std::string>{"save.bin"}) << "the failed temporary file is gone";

  EXPECT_TRUE(AtomicFile::Replace(path, kNew, error)) << "the next attempt succeeds: " << error;
  EXPECT_EQ(ReadBytes(path), kNew);

  EXPECT_FALSE(AtomicFile::Replace(tmp / "no-such-folder/save.bin", kNew, error));
  EXPECT_NE(error.find("No such file or directory"), std::string::npos) << error;
}

TEST(AtomicFileTest, LinksPlantedBesideTheFileAreNeverWrittenThrough) {
  TempDir tmp, outside;
  const std::string path = tmp / "save.bin";
  const std::string victim = outside / "victim";
  WriteBytes(path, kOld);
  WriteBytes(victim, kOld);
  // Where a fixed temporary name would be: a symbolic link and a hard link to
  // a file elsewhere.
  std::filesystem::create_symlink(victim, path + ".tmp");
  WriteBytes(outside / "linked", kOld);
  std::filesystem::create_hard_link(outside / "linked", path + ".tmp-hardlink");
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(path, kNew, error)) << error;
  EXPECT_EQ(ReadBytes(victim), kOld);
  EXPECT_EQ(ReadBytes(outside / "linked"), kOld);
  struct stat st {};
  ASSERT_EQ(lstat(path.c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the file is a file of its own, not a link";
  EXPECT_EQ(st.st_nlink, 1u);
  EXPECT_EQ(ReadBytes(path), kNew);
}

TEST(AtomicFileTest, WritersNeverShareOrRemoveEachOthersTemporaryFiles) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  std::string error;
  AtomicFile first(path);
  ASSERT_TRUE(first.Write(kNew, error)) << error;
  {
    AtomicFile second(path);
    ASSERT_TRUE(second.Write(kOld, error)) << error;
    EXPECT_NE(second.temporaryPath(), first.temporaryPath());
  }  // the second writer gives up: only its own file goes
  EXPECT_EQ(ReadBytes(first.temporaryPath()), kNew);
  ASSERT_TRUE(first.Commit(error)) << error;
  EXPECT_EQ(ReadBytes(path), kNew);
}

TEST(AtomicFileTest, ATemporaryFileReplacedByAnotherIsLeftToItsOwner) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  std::string error;
  std::string temporary;
  {
    AtomicFile file(path);
    ASSERT_TRUE(file.Write(kNew, error)) << error;
    temporary = file.temporaryPath();
    std::filesystem::remove(temporary);
    WriteBytes(temporary, kOld);  // someone else's file under that name now
  }
  EXPECT_EQ(ReadBytes(temporary), kOld);
}
}  // namespace
