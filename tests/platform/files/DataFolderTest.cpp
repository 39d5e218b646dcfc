// Where the player's files live, from the command line or the environment.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "TempDir.h"
#include "platform/files/DataFolder.h"

namespace {
// Sets environment variables for the length of a scope and checks which folder is chosen from the
// override, the program's own variable, the XDG variable and the home folder, in that order. The
// override is global and stays set, so each test clears it at its end.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copies the old value, because the pointer from getenv may not outlast the setenv below. The
    // flag tells a variable that was unset from one that was empty.
    if (const char* old = std::getenv(name)) old_ = old, hadOld_ = true;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~ScopedEnv() {
    if (hadOld_) setenv(name_, old_.c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::string old_;
  bool hadOld_ = false;
};

TEST(DataFolderTest, CommandLineThenOwnVariableThenXdgThenHome) {
  struct Case {
    const char* override;
    const char* own;
    const char* xdg;
    const char* expected;
  } cases[] = {
      {"/cli/dir/", "/own", "/xdg", "/cli/dir"},
      {"", "/own/", "/xdg", "/own"},
      {"", nullptr, "/xdg", "/xdg/kickdrive"},
      {"", "", "/xdg/", "/xdg/kickdrive"},
      {"", nullptr, "relative/xdg", "/home/player/.local/share/kickdrive"},
      {"", nullptr, nullptr, "/home/player/.local/share/kickdrive"},
  };
  // Fixes the home folder so that the last two cases do not depend on who runs the test. An empty
  // variable counts as unset, a relative XDG path is passed over, and a trailing slash is dropped.
  ScopedEnv home("HOME", "/home/player");
  for (const Case& c : cases) {
    ScopedEnv own("KICKDRIVE_DATA_DIR", c.own);
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    DataFolder::SetOverride(c.override);
    EXPECT_EQ(DataFolder::Path(), c.expected) << c.expected;
  }
  DataFolder::SetOverride("");
}

TEST(DataFolderTest, IsCreatedWithItsParentsOnFirstUse) {
  TempDir tmp;
  DataFolder::SetOverride(tmp / "a/b/kickdrive");
  std::string error;
  EXPECT_TRUE(DataFolder::Create(error)) << error;
  EXPECT_TRUE(std::filesystem::is_directory(tmp / "a/b/kickdrive"));

  { std::ofstream(tmp / "a/file") << "x"; }
  // A regular file stands where a parent folder is needed, so creation fails whatever the user's
  // rights.
  DataFolder::SetOverride(tmp / "a/file/sub");
  EXPECT_FALSE(DataFolder::Create(error));
  EXPECT_NE(error.find("cannot create the data folder"), std::string::npos) << error;
  DataFolder::SetOverride("");
}
}  // namespace
