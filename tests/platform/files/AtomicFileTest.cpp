// A save replaces its file in one step or not at all.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "TempDir.h"
#include "platform/files/AtomicFile.h"

namespace {
const std::vector<std::uint8_t> kOld{'o', 'l', 'd'};
const std::vector<std::uint8_t> kNew{'n', 'e', 'w', '!'};

TEST(AtomicFileTest, ReplacesTheFileAndLeavesNoTemporary) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  std::string error;
  ASSERT_TRUE(AtomicFile::Replace(path, kNew, error)) << error;
  EXPECT_EQ(ReadBytes(path), kNew);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST(AtomicFileTest, UntilTheRenameTheOldFileIsUntouched) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  std::string error;
  {
    AtomicFile file(path);
    ASSERT_TRUE(file.Write(kNew, error)) << error;
    // A crash here leaves the old file complete, the new content beside it.
    EXPECT_EQ(ReadBytes(path), kOld);
    EXPECT_EQ(ReadBytes(file.temporaryPath()), kNew);
  }
  EXPECT_EQ(ReadBytes(path), kOld);
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp")) << "an abandoned write removes its temporary file";
}

TEST(AtomicFileTest, AFailedWriteKeepsTheOldFileAndSaysWhy) {
  TempDir tmp;
  const std::string path = tmp / "save.bin";
  WriteBytes(path, kOld);
  // A folder where the temporary file must go: the write fails for every
  // user, root included.
  std::filesystem::create_directory(path + ".tmp");
  std::string error;
  EXPECT_FALSE(AtomicFile::Replace(path, kNew, error));
  EXPECT_NE(error.find(path + ".tmp"), std::string::npos) << error;
  EXPECT_EQ(ReadBytes(path), kOld);

  std::filesystem::remove(path + ".tmp");
  EXPECT_TRUE(AtomicFile::Replace(path, kNew, error)) << "the next attempt succeeds: " << error;
  EXPECT_EQ(ReadBytes(path), kNew);
}
}  // namespace
