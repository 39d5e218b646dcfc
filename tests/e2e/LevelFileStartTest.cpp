// The game reads its level file at start, from data/ beside its binary: a
// copy of the game with a broken or missing file stops at once with the
// file's message and status 1, in every mode, before any scene is built.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "FileBytes.h"
#include "ProcessRunner.h"
#include "TempDir.h"

namespace {
TEST(LevelFileStartTest, ABrokenOrMissingLevelFileStopsTheGameAtStart) {
  TempDir tree;  // an installed tree: the binary with data/ beside it
  const std::string game = tree / "kickdrive";
  std::filesystem::copy_file(KD_EXECUTABLE, game);
  std::filesystem::create_directory(tree / "data");
  const std::string shipped = ReadText(std::string(KD_SOURCE_DIR) + "/data/levels.json");
  auto install = [&](const std::string& text) { std::ofstream(tree / "data/levels.json") << text; };

  install(shipped);
  ProcessResult ok = RunProgram(game, {"--headless", "--mode", "soccer", "--level", "3", "--seconds", "0.5"});
  EXPECT_EQ(ok.status, 0) << ok.err;
  EXPECT_NE(ok.out.find("\"level\":3"), std::string::npos) << ok.out;

  std::string broken = shipped;
  broken.replace(broken.find("\"minimumGoals\""), 14, "\"minimumGoal\"");
  install(broken);
  for (const char* mode : {"soccer", "level", "free"}) {
    ProcessResult run = RunProgram(game, {"--headless", "--mode", mode, "--seconds", "0.5"});
    EXPECT_EQ(run.status, 1) << mode;
    EXPECT_EQ(run.out, "") << "no summary: no match was played";
    EXPECT_NE(run.err.find("kickdrive: " + (tree / "data/levels.json") + ": level-mode level 1: field \"minimumGoals\" missing"),
              std::string::npos)
        << run.err;
  }

  std::filesystem::remove(tree / "data/levels.json");
  ProcessResult missing = RunProgram(game, {"--headless", "--seconds", "0.5"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("levels.json: cannot be read"), std::string::npos) << missing.err;

  // Neither a FIFO nor a device is waited on or read without end.
  ASSERT_EQ(mkfifo((tree / "data/levels.json").c_str(), 0644), 0);
  ProcessResult fifo = RunProgram(game, {"--headless", "--seconds", "0.5"}, {}, 60);
  EXPECT_FALSE(fifo.killed);
  EXPECT_EQ(fifo.status, 1);
  EXPECT_NE(fifo.err.find("levels.json: cannot be read: it is a FIFO, not a file"), std::string::npos) << fifo.err;
  EXPECT_EQ(fifo.err.find('\n'), fifo.err.size() - 1) << "one line: " << fifo.err;
  std::filesystem::remove(tree / "data/levels.json");
  std::filesystem::create_symlink("/dev/zero", tree / "data/levels.json");
  ProcessResult zero = RunProgram(game, {"--headless", "--seconds", "0.5"}, {}, 60);
  EXPECT_FALSE(zero.killed);
  EXPECT_EQ(zero.status, 1);
  EXPECT_NE(zero.err.find("levels.json: cannot be read: it is a device, not a file"), std::string::npos) << zero.err;
}
}  // namespace
