// The save files as a player meets them: written on the first start whatever
// the start, printed on request, a broken one kept aside, and something that
// is no file left alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <map>

#include "FileBytes.h"
#include "ProcessRunner.h"
#include "RuntimeFixture.h"
#include "ScopedLimit.h"
#include "TempDir.h"
#include "platform/files/FolderLock.h"

namespace {
// Starts the game executable as a child process on a temporary data folder and judges it from
// outside, by exit status, printed text and the files left behind. Each test builds its own
// TempDir and prepares the folder before the run, so nothing carries over between tests. Most runs
// are headless and last a second or less of game time. Where stored data matters, a second run or
// a direct read of the bytes checks what the first one left.
TEST(SaveFilesTest, EveryStartLeavesTheProfileAndThePromotionList) {
  const std::vector<std::string> starts[] = {
      {"--headless", "--seconds", "1"},
      {"--headless", "--seconds", "1", "--mode", "soccer"},
      {"--headless", "--seconds", "0.5", "--mode", "level", "--level", "3"},
  };
  for (const auto& start : starts) {
    // A new folder for each start, so a file left by the previous start cannot satisfy the checks
    // below.
    TempDir dir;
    std::vector<std::string> args = start;
    args.insert(args.end(), {"--quiet", "--data-dir", dir.path()});
    ProcessResult r = RunKickdrive(args);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(std::filesystem::exists(dir / "GameState.Gd")) << args[3];
    EXPECT_TRUE(std::filesystem::exists(dir / "Promodata.Gd")) << args[3];
  }
}

TEST(SaveFilesTest, TheDataFolderComesFromTheEnvironmentWithoutTheFlag) {
  TempDir dir;
  // The folder "new" does not exist yet, so this run also has to create it before it can save.
  ProcessResult r = RunKickdrive({"--headless", "--quiet", "--seconds", "0.1"}, {"KICKDRIVE_DATA_DIR=" + dir.path() + "/new"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "new/GameState.Gd"));
}

TEST(SaveFilesTest, PrintsTheStoredFilesAsJson) {
  TempDir dir;
  // The stored fixtures take the file names the game looks for; the printed JSON must then match
  // its reference text exactly, white space included.
  for (std::string name : {"GameState", "Promodata"})
    WriteBytes(dir / (name + ".Gd"), FixtureBytes("nrbf/" + name + ".Gd"));
  ProcessResult profile = RunKickdrive({"--print-profile", "--data-dir", dir.path()});
  EXPECT_EQ(profile.status, 0) << profile.err;
  EXPECT_EQ(profile.out, FixtureText("nrbf/GameState.json"));
  ProcessResult promo = RunKickdrive({"--print-promo", "--data-dir", dir.path()});
  EXPECT_EQ(promo.status, 0) << promo.err;
  EXPECT_EQ(promo.out, FixtureText("nrbf/Promodata.json"));
}

TEST(SaveFilesTest, PrintingSaysSoWhenThereIsNoFileOrItCannotBeRead) {
  TempDir dir;
  // The folder is still empty here. Status 1 and the path go to the error stream while the output
  // stays empty, so a reader of the JSON gets no half answer.
  ProcessResult none = RunKickdrive({"--print-profile", "--data-dir", dir.path()});
  EXPECT_EQ(none.status, 1);
  EXPECT_NE(none.err.find("no file at " + dir.path() + "/GameState.Gd"), std::string::npos) << none.err;
  EXPECT_TRUE(none.out.empty());

  // Three bytes are no valid file, and reading gives up at the very first one, hence "offset 0" in
  // the message.
  WriteBytes(dir / "Promodata.Gd", {1, 2, 3});
  ProcessResult broken = RunKickdrive({"--print-promo", "--data-dir", dir.path()});
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("cannot be read: offset 0"), std::string::npos) << broken.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "Promodata.Gd")) << "printing changes nothing";
}

TEST(SaveFilesTest, ABrokenProfileIsKeptAsideAndTheGameStarts) {
  TempDir dir;
  const std::vector<std::uint8_t> broken{'x', 'y', 'z'};
  WriteBytes(dir / "GameState.Gd", broken);
  // --quiet drops the debug log, never an error.
  ProcessResult r = RunKickdrive({"--headless", "--quiet", "--seconds", "0.2", "--data-dir", dir.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("kept as " + dir.path() + "/GameState.Gd.unreadable"), std::string::npos) << r.err;
  // The bytes are compared, not just the name: the player's damaged file has to survive unchanged
  // under its new name.
  EXPECT_EQ(ReadBytes(dir / "GameState.Gd.unreadable"), broken);
  // Printing fails with status 1 on a missing or unreadable file, as the printing test shows, so
  // status 0 proves that a readable profile now stands in the old place.
  EXPECT_EQ(RunKickdrive({"--print-profile", "--data-dir", dir.path()}).status, 0) << "a fresh profile was saved";
}
TEST(SaveFilesTest, AFifoInPlaceOfTheProfileIsReportedAndLeftAlone) {
  TempDir dir;
  const std::string path = dir / "GameState.Gd";
  // Opening a FIFO for reading normally blocks until a writer appears, and none ever does here.
  // The game must therefore look at the file type before it opens the path.
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
  ProcessResult print = RunKickdrive({"--print-profile", "--data-dir", dir.path()});
  EXPECT_EQ(print.status, 1);
  EXPECT_NE(print.err.find("cannot be read: it is a FIFO, not a file"), std::string::npos) << print.err;
  ProcessResult start = RunKickdrive({"--headless", "--seconds", "0.2", "--data-dir", dir.path()});
  EXPECT_EQ(start.status, 0) << start.err;
  EXPECT_NE(start.err.find("it is left as it is"), std::string::npos) << start.err;
  // Still a FIFO after both runs: unlike a broken regular file, it was neither moved aside nor
  // replaced by a new profile.
  EXPECT_EQ(std::filesystem::status(path).type(), std::filesystem::file_type::fifo);
}

TEST(SaveFilesTest, ASecondGameOnTheFolderSaysSoAndSavesNothing) {
  TempDir dir;
  // The test process plays the part of the first game. The lock is taken before the run and its
  // holder stays in scope until the checks are done.
  FolderLock firstGame;
  std::string error;
  ASSERT_EQ(firstGame.TryAcquire(dir.path(), error), FolderLock::Result::Held) << error;
  // A run stuck waiting for the lock would be reported as killed, which tells it apart from one
  // that ends with a bad status.
  ProcessResult r = RunProgram(KD_EXECUTABLE, {"--headless", "--quiet", "--seconds", "0.2", "--data-dir", dir.path()}, {}, 60);
  EXPECT_FALSE(r.killed) << "the second game never waits for the first";
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("kickdrive: another game is using the data folder " + dir.path() +
                       "; this game plays on without saving anything"),
            std::string::npos)
      << r.err;
  // The folder started without these files, so finding either would mean that the second game had
  // saved.
  EXPECT_FALSE(std::filesystem::exists(dir / "GameState.Gd"));
  EXPECT_FALSE(std::filesystem::exists(dir / "Promodata.Gd"));
}

TEST(SaveFilesTest, AFileSizeLimitFailsTheSaveAndTheGameGoesOn) {
  TempDir dir;
  // Declared outside the block, so the result outlives the limit, which covers the run but not the
  // checks.
  ProcessResult r;
  {
    ScopedLimit limit(RLIMIT_FSIZE, 1000);  // as `ulimit -f`: the profile does not fit
    r = RunKickdrive({"--headless", "--seconds", "0.2", "--data-dir", dir.path()});
  }
  // Writing past RLIMIT_FSIZE raises SIGXFSZ, whose default action ends the process. Status 0
  // together with the "File too large" text shows that the write came back as an ordinary error
  // instead.
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("cannot save the profile"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("File too large"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("\"outcome\""), std::string::npos) << "the run ends with its summary";
}

// Every file of the folder with its bytes.
std::map<std::string, std::vector<std::uint8_t>> FolderContent(const TempDir& dir) {
  // Keyed by file name, so two snapshots compare equal whatever order the directory is listed in.
  // Subfolders are not entered.
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.is_regular_file()) files[entry.path().filename()] = ReadBytes(entry.path());
  return files;
}

TEST(SaveFilesTest, PicturesAndResultsNoMatchEarnedChangeNoFile) {
  TempDir dir;
  // The first run writes the initial files. Without it the runs below would create them, and that
  // would look like a change.
  ASSERT_EQ(RunKickdrive({"--headless", "--quiet", "--seconds", "0.1", "--data-dir", dir.path()}).status, 0);
  const auto before = FolderContent(dir);
  TempDir shots;  // apart from the data folder, whose content is compared
  const std::string shot = shots / "no-change.png";
  const std::vector<std::string> runs[] = {
      {"--headless", "--screen", "results", "--mode", "soccer", "--level", "1", "--seconds", "3"},
      {"--screen", "results", "--mode", "level", "--level", "2", "--seconds", "0.1", "--screenshot", shot},
      {"--screen", "garage", "--seconds", "0.1", "--screenshot", shot, "--size", "320x240"},
  };
  for (const auto& run : runs) {
    std::vector<std::string> args = run;
    args.insert(args.end(), {"--quiet", "--data-dir", dir.path()});
    ProcessResult r = RunKickdrive(args, {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    ASSERT_EQ(r.status, 0) << r.err;
    // The snapshot is not renewed between runs, so a change made by an early run cannot become the
    // new normal for a later one.
    EXPECT_EQ(FolderContent(dir), before) << "no reward, no star, no analytics event: " << args[1] << " " << args[2];
  }
}

TEST(SaveFilesTest, ADataFolderThatIsAFileIsRefusedAlsoWhenQuiet) {
  TempDir dir;
  const std::string file = dir / "not-a-folder";
  WriteBytes(file, {'x'});
  ProcessResult r = RunKickdrive({"--headless", "--quiet", "--seconds", "0.1", "--data-dir", file});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("the data folder " + file + " is not a folder"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty()) << "no match is played into nowhere";
  // The file that stood in the folder's place keeps its single byte: refusing the path must not
  // overwrite it.
  EXPECT_EQ(ReadBytes(file), std::vector<std::uint8_t>{'x'});
}
}  // namespace
