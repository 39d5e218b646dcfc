// Unreadable record files are kept aside, never overwritten, and reported.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "platform/files/RecordFile.h"
#include "platform/nrbf/FormatError.h"

namespace {
class RecordFileTest : public RuntimeFixture {};

const RecordFile::Decoder kAnything = [](const nrbf::ClassValue&) {};

TEST_F(RecordFileTest, MissingFileIsNotAnError) {
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_EQ(file.Load(kAnything), RecordFile::Status::Missing);
  EXPECT_TRUE(log.empty());
}

TEST_F(RecordFileTest, UnreadableFilesAreKeptUnderNewNamesAndReported) {
  RecordFile file("/Thing.Gd", "thing");
  const std::string path = dataDir / "Thing.Gd";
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
  WriteBytes(dataDir / "Thing.Gd", ReadBytes(FixturePath("nrbf/Promodata.Gd")));
  auto refuse = [](const nrbf::ClassValue& root) { throw nrbf::FormatError("found class " + root.name); };
  EXPECT_EQ(file.Load(refuse), RecordFile::Status::Unreadable);
  EXPECT_TRUE(Logged("found class PromoDataSrialized"));
  EXPECT_TRUE(std::filesystem::exists(dataDir / "Thing.Gd.unreadable"));
}

TEST_F(RecordFileTest, ASaveThatCannotBeWrittenLogsOneLine) {
  std::filesystem::create_directory(dataDir / "Thing.Gd.tmp");
  RecordFile file("/Thing.Gd", "thing");
  EXPECT_FALSE(file.Save(nrbf::ClassValue{"X", "L", {}}));
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot save the thing"), std::string::npos) << log[0];
  EXPECT_NE(log[0].find("the next save tries again"), std::string::npos) << log[0];
}
}  // namespace
