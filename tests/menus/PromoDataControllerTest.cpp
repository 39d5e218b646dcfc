// The promotion list: its file's exact layout, the first start, and a file
// that cannot be read.
#include <gtest/gtest.h>

#include <filesystem>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "menus/PromoDataController.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "scenes/PromoTemplate.h"

namespace {
// Both values of the clicked flag occur, so the fixture bytes cover each. Changing an entry here
// breaks the byte comparison unless the fixture file changes with it.
const PromoDataSrialized kFixtureList{{{1, "https://example.com/games/alpha", false},
                                       {2, "https://example.com/games/beta", true},
                                       {3, "https://example.com/games/gamma", false}}};

class PromoDataControllerTest : public RuntimeFixture {
 protected:
  std::string PromoPath() const { return dataDir / "Promodata.Gd"; }
  // Decodes the file without going through the controller, so a test can compare what is on disk
  // with what is in memory.
  PromoDataSrialized ReadPromoFile() const {
    return PromoDataSrialized::Layout().FromValue(nrbf::Reader::Read(ReadBytes(PromoPath())));
  }
};

// Each direction is checked against the stored bytes. A plain round trip would also pass if writer
// and reader shared the same mistake.
TEST_F(PromoDataControllerTest, TheFixtureContentWritesTheFixtureBytesAndReadsBackEqual) {
  const std::vector<std::uint8_t> fixture = FixtureBytes("nrbf/Promodata.Gd");
  EXPECT_EQ(nrbf::Writer::Write(PromoDataSrialized::Layout().ToValue(kFixtureList)), fixture);
  EXPECT_EQ(PromoDataSrialized::Layout().FromValue(nrbf::Reader::Read(fixture)), kFixtureList);
}

TEST_F(PromoDataControllerTest, FirstStartWritesTheDefaultListAndALaterStartReadsItBack) {
  CreatePromoDataController();
  ASSERT_TRUE(PromoDataController::Instance);
  const PromoDataSrialized first = PromoDataController::Instance->playerData;
  ASSERT_EQ(first.PromoListList.size(), 3u);
  EXPECT_EQ(first.PromoListList[0].Id, 1);
  EXPECT_EQ(ReadPromoFile(), first);
  // This message appears when an existing file is read, as the second start below shows, so its
  // absence means the defaults were used.
  EXPECT_FALSE(Logged("Path "));

  PromoDataController::Instance->playerData.PromoListList[1].isPromoClicked = true;
  PromoDataController::Instance->Save();
  // Drops the first controller, leaving the file as the only source of the mark.
  Runtime::Get().Reset();
  CreatePromoDataController();
  EXPECT_TRUE(Logged("Path " + PromoPath()));
  EXPECT_TRUE(PromoDataController::Instance->playerData.PromoListList[1].isPromoClicked);
}

TEST_F(PromoDataControllerTest, AnUnreadableFileIsKeptAsideAndTheDefaultListIsUsed) {
  // A well-formed file of another class: it parses, and is turned down only when its type is
  // checked.
  const std::vector<std::uint8_t> profile = FixtureBytes("nrbf/GameState.Gd");
  WriteBytes(PromoPath(), profile);
  CreatePromoDataController();
  EXPECT_EQ(PromoDataController::Instance->playerData.PromoListList.size(), 3u);
  EXPECT_TRUE(Logged("expected a PromoDataSrialized, found class PlayerDataSerializeable"));
  EXPECT_EQ(ReadBytes(PromoPath() + ".unreadable"), profile);
  // The default list has taken the file's place, so the next start finds a readable file.
  EXPECT_EQ(ReadPromoFile(), PromoDataController::Instance->playerData);
}
}  // namespace
