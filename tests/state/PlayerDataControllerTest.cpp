// The profile controller: the first start, the save file's exact layout,
// reloads of the menu scene, and what happens when the file or a save fails.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <filesystem>
#include <thread>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "ScopedLimit.h"
#include "platform/core/SceneManager.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"
#include "scenes/Scenes.h"
#include "state/MConstants.h"
#include "state/PlayerData.h"
#include "state/PlayerDataController.h"

namespace {
// The content of the profile fixture.
PlayerDataSerializeable FixtureProfile() {
  PlayerDataSerializeable p;
  // These values mirror the bytes of nrbf/GameState.Gd. Change one without the other and the byte
  // comparison fails, along with the tests that load the fixture and expect this profile.
  p.PlayerGold = 1500;
  p.PlayerCash = 25;
  p.Rank = 3;
  p.xpoints = 420;
  // The fields are positional: ID, unlock price, upgrade price, upgrade level, speed,
  // acceleration, control, N2O, locked, fully upgraded. The first car is thus owned at upgrade
  // level 1, and the second is locked at a price of 5000.
  p.CarsList = {{0, 0, 500, 1, 0.55f, 0.4f, 0.6f, 0.3f, false, false},
                {1, 5000, 1000, 0, 0.7f, 0.65f, 0.5f, 0.45f, true, false}};
  p.StarsList = {3, 2, 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  p.envioronmentList = {{0, 0, false}, {1, 2000, true}, {2, 4000, true}};
  // Selections count from 1, so 0 names no car in the list. Loading leaves it at 0, since the
  // tests that load this profile expect it back equal.
  p.CurrentSelectedVehicle = 0;
  p.CurrentMode = 1;
  p.CurrentEnvironment = 0;
  p.SelectedControl = 2;
  p.isSoundOn = true;
  p.isPromoClicked = false;
  p.currentSelectLevel = 4;
  p.isRateUSDone = false;
  p.LastUnlockedLevel = 5;
  p.LastUnlockedRaceModeLevel = 2;
  p.currentSelectRaceModeLevel = 1;
  p.BestTime = 83.25f;
  p.isMissileTutorialDone = true;
  p.isNotFirstTime = true;
  return p;
}

// The gold tells which profile a test is looking at: 777 is the template's, 1500 the fixture's,
// and other amounts are set by the tests themselves.
class PlayerDataControllerTest : public RuntimeFixture {
 protected:
  std::string SavePath() const { return dataDir / "GameState.Gd"; }

  // A controller with a small template whose values all differ from the defaults.
  PlayerDataController& CreateController() {
    // The controller looks for its template as it starts, yet the template can only be assigned
    // after AddComponent has returned. The batch holds the start back until EndBatch, when the
    // template is filled in and assigned. Outside a batch the controller starts at once and finds
    // none, as the last test shows.
    Runtime::Get().BeginBatch();
    GameObject& root = GameObject::Create("PlayerDataController");
    GameObject& tmplObject = GameObject::Create("Template", &root.transform());
    PlayerData& tmpl = tmplObject.AddComponent<PlayerData>();
    tmpl.PlayerGold = 777;
    tmpl.PlayerCash = 333;
    // The first car is locked and the second, which leaves isLocked at false, is owned. The tests
    // of selection depend on this order.
    tmpl.CarsList = {{.ID = 4, .UnlockPrice = 10, .UpgradePrice = 20, .UpgradeLevel = 5, .Speed = 1.5f,
                      .Acceleration = 2.5f, .Control = 3.5f, .N2O = 4.5f, .isLocked = true, .isFullyUpgraded = true},
                     {.ID = 9, .UnlockPrice = 11, .Speed = 9}};
    tmpl.envioronmentList = {{1, 0, false}, {2, 50, true}};
    PlayerDataController& controller = root.AddComponent<PlayerDataController>();
    controller.defaultPlayerDataObject = &tmplObject;
    Runtime::Get().EndBatch();
    return controller;
  }

  PlayerDataSerializeable ReadSaveFile() const {
    // The file is decoded here without the controller, so a test sees what is on disk and not what
    // the controller holds in memory.
    return PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(ReadBytes(SavePath())));
  }

  // A new process: nothing of the runtime is left but the files.
  void Restart() { Runtime::Get().Reset(); }
};

TEST_F(PlayerDataControllerTest, TheFixtureContentWritesTheFixtureBytesAndReadsBackEqual) {
  const std::vector<std::uint8_t> fixture = FixtureBytes("nrbf/GameState.Gd");
  // Equality is checked in both directions: a writer and reader that shared the same mistake would
  // agree with each other, but not with the fixture's bytes.
  EXPECT_EQ(nrbf::Writer::Write(PlayerDataSerializeable::Layout().ToValue(FixtureProfile())), fixture);
  EXPECT_EQ(PlayerDataSerializeable::Layout().FromValue(nrbf::Reader::Read(fixture)), FixtureProfile());
}

TEST_F(PlayerDataControllerTest, FirstStartSavesTheTemplateProfile) {
  PlayerDataController& controller = CreateController();
  EXPECT_EQ(PlayerDataController::Instance.get(), &controller);
  ASSERT_TRUE(std::filesystem::exists(SavePath()));
  const PlayerDataSerializeable saved = ReadSaveFile();
  EXPECT_EQ(saved, controller.playerData);
  EXPECT_EQ(saved.PlayerGold, 777);
  EXPECT_EQ(saved.PlayerCash, 333);
  EXPECT_EQ(saved.StarsList, std::vector<int>(15, 0));
  ASSERT_EQ(saved.CarsList.size(), 2u);
  EXPECT_EQ(saved.CarsList[0], (PlayerCar{4, 10, 20, 5, 1.5f, 2.5f, 3.5f, 4.5f, true, true}));
  // The fields the template leaves out for this car arrive as zero and false.
  EXPECT_EQ(saved.CarsList[1], (PlayerCar{9, 11, 0, 0, 9, 0, 0, 0, false, false}));
  EXPECT_EQ(saved.envioronmentList, (std::vector<PlayerEnvironment>{{1, 0, false}, {2, 50, true}}));
  // The selection is a position counted from 1 and not a car ID: the owned car has ID 9 but stands
  // second, so the value is 2.
  EXPECT_EQ(saved.CurrentSelectedVehicle, 2) << "the first car is locked: the owned one is selected";
  // Everything else keeps a new record's initial values.
  PlayerDataSerializeable initial;
  // Only the members that a first start may set are filled in. If it touched another one, the
  // comparison of whole records would fail.
  initial.PlayerGold = 777;
  initial.PlayerCash = 333;
  initial.CarsList = saved.CarsList;
  initial.envioronmentList = saved.envioronmentList;
  initial.CurrentSelectedVehicle = 2;
  EXPECT_EQ(saved, initial);
}

TEST_F(PlayerDataControllerTest, ASavedProfileReadsBackEqualMemberByMember) {
  CreateController();
  PlayerDataSerializeable changed = FixtureProfile();
  // The third car makes the list longer than in the fixture, so its length must come from the
  // data, and the star at index 14 tests the last slot.
  changed.CarsList.push_back({7, 1, 2, 3, 0.1f, 0.2f, 0.3f, 0.4f, false, true});
  changed.StarsList[14] = 3;
  changed.isSoundOn = false;
  PlayerDataController::Instance->playerData = changed;
  PlayerDataController::Instance->Save();
  Restart();
  EXPECT_EQ(CreateController().playerData, changed);
}

TEST_F(PlayerDataControllerTest, ALockedCarIsNeverTheSavedSelectionNorTheDrivenCar) {
  // The template's first car is locked, its second owned.
  PlayerDataController& controller = CreateController();
  // The list now holds a locked car at 1 and owned cars at 2 and 3.
  controller.playerData.CarsList.push_back({.ID = 10, .isLocked = false});
  controller.SelectVehicle(3);
  controller.SelectVehicle(1);  // the garage shows the locked car
  EXPECT_EQ(controller.playerData.CurrentSelectedVehicle, 1);
  EXPECT_EQ(controller.DrivenVehicle(), 3) << "the owned car selected last";
  controller.Save();
  // Save writes the driven car in place of the locked one shown, and only in the file: the profile
  // in memory keeps its 1.
  EXPECT_EQ(ReadSaveFile().CurrentSelectedVehicle, 3);
  EXPECT_EQ(controller.playerData.CurrentSelectedVehicle, 1) << "the garage still shows what it shows";

  // A file written before this rule, naming a locked car, opens on an owned one.
  PlayerDataSerializeable old = controller.playerData;
  old.CurrentSelectedVehicle = 1;
  // The file is written directly because Save would have replaced the locked selection with an
  // owned one.
  WriteBytes(SavePath(), nrbf::Writer::Write(PlayerDataSerializeable::Layout().ToValue(old)));
  Restart();
  // Cars 2 and 3 are both owned, but the file does not tell which was driven last, so the first
  // owned car is taken.
  EXPECT_EQ(CreateController().playerData.CurrentSelectedVehicle, 2);
}

TEST_F(PlayerDataControllerTest, ReloadingTheMenuSceneBringsBackTheSavedValues) {
  RegisterScenes();
  CreateSurvivingServices();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
  PlayerDataController::Instance->playerData.CurrentSelectedVehicle = 3;  // garage browsing: no save
  // Loading the menu again brings a new controller that reads the file, so the unsaved 3 is
  // dropped.
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
  Frames(1);
  EXPECT_EQ(PlayerDataController::Instance->playerData.CurrentSelectedVehicle, 1);
  EXPECT_EQ(GameObject::FindObjectsOfType<PlayerDataController>(true).size(), 1u) << "replaced controllers are gone";
}

TEST_F(PlayerDataControllerTest, AMatchKeepsTheCarSelectedInTheMenu) {
  RegisterScenes();
  CreateSurvivingServices();
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::UIScene));
  PlayerDataController::Instance->playerData.CurrentSelectedVehicle = 4;
  // Unlike a reload of the menu, entering a match must not go back to the file. The 4 was never
  // saved, so it can only have survived in memory.
  ASSERT_TRUE(SceneManager::LoadSceneNow(SceneNames::Stadium));
  Frames(1);
  ASSERT_TRUE(PlayerDataController::Instance);
  EXPECT_EQ(PlayerDataController::Instance->playerData.CurrentSelectedVehicle, 4);
}

TEST_F(PlayerDataControllerTest, DeletingTheFileGivesTheDefaultProfileAgain) {
  CreateController().playerData.PlayerGold = 5;
  PlayerDataController::Instance->Save();
  Restart();
  EXPECT_EQ(CreateController().playerData.PlayerGold, 5);
  Restart();
  // With the runtime already reset and the file gone, the 5 is left nowhere, and the next start
  // must build the profile from the template and save it at once.
  std::filesystem::remove(SavePath());
  EXPECT_EQ(CreateController().playerData.PlayerGold, 777);
  EXPECT_EQ(ReadSaveFile().PlayerGold, 777);
}

TEST_F(PlayerDataControllerTest, AnUnreadableFileIsKeptAsideAndTheGameStartsFromTheDefault) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> content;
    const char* reason;
  } cases[] = {
      {"garbage", {'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'}, "not an MS-NRBF stream"},
      {"half a profile", {}, "the profile cannot be read (offset "},
      {"another type", FixtureBytes("nrbf/Promodata.Gd"),
       "expected a PlayerDataSerializeable, found class PromoDataSrialized"},
  };
  const std::vector<std::uint8_t> fixture = FixtureBytes("nrbf/GameState.Gd");
  // The first half of a valid stream gets past the check that turns garbage away and fails further
  // in, so the message gives an offset.
  cases[1].content.assign(fixture.begin(), fixture.begin() + fixture.size() / 2);

  std::vector<std::string> kept;
  for (const Case& c : cases) {
    // The folder is not emptied between the cases, so the kept files pile up and each needs a name
    // of its own.
    Restart();
    log.clear();
    WriteBytes(SavePath(), c.content);
    EXPECT_EQ(CreateController().playerData.PlayerGold, 777) << c.what;
    EXPECT_EQ(ReadSaveFile().PlayerGold, 777) << c.what << ": the default profile is saved";
    EXPECT_TRUE(Logged(c.reason)) << c.what;
    // The first kept file has no number and the next ones count from 2: with none kept the name
    // ends in .unreadable, with one kept in .unreadable.2, with two in .unreadable.3.
    kept.push_back(kept.empty() ? SavePath() + ".unreadable" : SavePath() + ".unreadable." + std::to_string(kept.size() + 1));
    EXPECT_TRUE(Logged("kept as " + kept.back())) << c.what;
  }
  // Comparing only after the last case shows that no later file was kept over an earlier one.
  for (size_t k = 0; k < kept.size(); ++k) EXPECT_EQ(ReadBytes(kept[k]), cases[k].content) << "kept file " << k;
}

TEST_F(PlayerDataControllerTest, AFailedSaveKeepsTheOldFileAndTheProfileAndTheNextSaveTriesAgain) {
  PlayerDataController& controller = CreateController();
  controller.playerData.PlayerGold = 1234;
  log.clear();
  {
    // The limit of 100 bytes ends with this block, so the second save below can succeed with
    // nothing else changed.
    ScopedLimit tiny(RLIMIT_FSIZE, 100);  // the profile does not fit: this stops root as well as players
    controller.Save();
  }
  // One failed save gives exactly one message. This has to be an ASSERT because the next line
  // reads log[0].
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("cannot save the profile"), std::string::npos) << log[0];
  EXPECT_EQ(ReadSaveFile().PlayerGold, 777);
  EXPECT_EQ(controller.playerData.PlayerGold, 1234);

  controller.Save();
  EXPECT_EQ(ReadSaveFile().PlayerGold, 1234);
}

TEST_F(PlayerDataControllerTest, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "root writes through permission bits; the blocked-save test covers root";
  PlayerDataController& controller = CreateController();
  controller.playerData.PlayerGold = 1234;
  // Only the folder loses its write permission. The old file could still be written in place, so
  // the expected failure also shows that a save needs to create or replace an entry in the folder.
  std::filesystem::permissions(dataDir.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  controller.Save();
  // The permission comes back before the checks, so the folder can be cleared whatever they find.
  std::filesystem::permissions(dataDir.path(), std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
  EXPECT_TRUE(Logged("cannot save the profile"));
  EXPECT_EQ(ReadSaveFile().PlayerGold, 777);
}

// A game killed in the middle of its own saves, at several moments: the next
// start always finds one whole profile that one of the saves wrote.
TEST_F(PlayerDataControllerTest, ASaveInterruptedAtAnyMomentLeavesAWholeProfile) {
  for (int delayMs : {1, 3, 7, 15, 30}) {
    Restart();
    PlayerDataController& controller = CreateController();
    // The child gets its own copy of the controller, so its saves change nothing in this process;
    // the two share only the files.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The child saves on and on, each save a different profile, until killed.
      for (int gold = 1000;; ++gold) {
        controller.playerData.PlayerGold = gold;
        // The number of stars follows from the gold: 1000 gives 0, 1007 gives 7 and 1039 gives 39.
        // The file changes in size from save to save, and a mixture of two saves would break the
        // match checked below.
        controller.playerData.StarsList.assign(static_cast<size_t>(gold % 40), 3);
        controller.Save();
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
    // SIGKILL cannot be caught, so the child stops wherever it is, with no chance to finish or
    // tidy up a save.
    kill(child, SIGKILL);
    // Waiting makes sure the child is gone, and no longer writing, before the file is read.
    waitpid(child, nullptr, 0);

    Restart();
    log.clear();
    const PlayerDataSerializeable read = CreateController().playerData;
    // An empty log means that the profile was read without complaint, not replaced by the default
    // after a failed read.
    EXPECT_TRUE(log.empty()) << delayMs << " ms: " << (log.empty() ? "" : log[0]);
    // 777 is possible only while no child has completed a save. The file carries over from one
    // delay to the next, so a later round may also find a profile from an earlier one.
    EXPECT_TRUE(read.PlayerGold == 777 || read.PlayerGold >= 1000) << read.PlayerGold;
    if (read.PlayerGold >= 1000) {
      EXPECT_EQ(read.StarsList.size(), static_cast<size_t>(read.PlayerGold % 40));
    }
    EXPECT_FALSE(std::filesystem::exists(SavePath() + ".unreadable"));
  }
}

TEST_F(PlayerDataControllerTest, StrayBytesAfterACompleteProfileKeepTheProfile) {
  std::vector<std::uint8_t> bytes = FixtureBytes("nrbf/GameState.Gd");
  bytes.push_back(0);
  WriteBytes(SavePath(), bytes);
  EXPECT_EQ(CreateController().playerData, FixtureProfile());
  // The stray byte is reported once and nothing more: the file counts as readable and is not moved
  // aside.
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("1 stray byte after the end of the profile is ignored"), std::string::npos) << log[0];
  EXPECT_FALSE(std::filesystem::exists(SavePath() + ".unreadable"));
}

// What may still hold the player's progress is never replaced: not a file
// the game could not read, not something that is no file, and not a broken
// file that cannot be kept aside.
TEST_F(PlayerDataControllerTest, AFileThatWasNotReadOrNotKeptAsideIsNeverSavedOver) {
  const std::vector<std::uint8_t> fixture = FixtureBytes("nrbf/GameState.Gd");
  struct Case {
    const char* what;
    // Preparing the path and starting the controller are separate steps, so that a limit can cover
    // the start alone and the file can be looked at in between.
    std::function<void()> make;
    std::function<void()> start;  // creates the controller the way the case needs
    const char* reason;
  } cases[] = {
      {"a FIFO", [&] { mkfifo(SavePath().c_str(), 0644); }, [&] { CreateController(); }, "it is a FIFO, not a file"},
      {"a folder", [&] { std::filesystem::create_directory(SavePath()); }, [&] { CreateController(); },
       "it is a folder, not a file"},
      {"an intact file that cannot be opened", [&] { WriteBytes(SavePath(), fixture); },
       [&] {
         // The limit is lifted when this function returns, so the checks that follow can open the
         // file again.
         ScopedLimit noFiles(RLIMIT_NOFILE, 0);  // "too many open files", for root too
         CreateController();
       },
       "cannot open it: Too many open files"},
      {"a broken file with 999 kept already",
       [&] {
         WriteBytes(SavePath(), {'b', 'a', 'd'});
         WriteBytes(SavePath() + ".unreadable", {'k'});
         // The file without a number counts as the first, so numbers 2 to kMaxKeptFiles use up
         // every name and leave none for the broken file.
         for (int n = 2; n <= RecordFile::kMaxKeptFiles; ++n)
           WriteBytes(SavePath() + ".unreadable." + std::to_string(n), {'k'});
       },
       [&] { CreateController(); }, "nor kept aside"},
  };
  for (const Case& c : cases) {
    Restart();
    // The path may hold a FIFO or a folder from the case before, so the whole data folder is made
    // anew.
    std::filesystem::remove_all(dataDir.path());
    std::filesystem::create_directory(dataDir.path());
    log.clear();
    c.make();
    // The type is read without opening the path, because opening a FIFO for reading would wait for
    // a writer. Only a regular file has its bytes read for the later comparison.
    const auto type = std::filesystem::symlink_status(SavePath()).type();
    const std::vector<std::uint8_t> before = type == std::filesystem::file_type::regular ? ReadBytes(SavePath())
                                                                                          : std::vector<std::uint8_t>{};
    c.start();
    EXPECT_TRUE(Logged(c.reason)) << c.what;
    EXPECT_TRUE(Logged("it is left as it is")) << c.what;
    EXPECT_EQ(PlayerDataController::Instance->playerData.PlayerGold, 777) << c.what << ": the default profile plays";
    PlayerDataController::Instance->playerData.PlayerGold = 5;
    // By now the limit on open files is gone and a save could go through. It must still be
    // refused, because the controller remembers that the file was there but could not be read.
    PlayerDataController::Instance->Save();
    EXPECT_TRUE(Logged("the profile is not saved")) << c.what;
    EXPECT_EQ(std::filesystem::symlink_status(SavePath()).type(), type) << c.what;
    if (type == std::filesystem::file_type::regular) {
      EXPECT_EQ(ReadBytes(SavePath()), before) << c.what;
    }
  }
  // Once the file can be read again, the profile in it comes back.
  Restart();
  std::filesystem::remove_all(dataDir.path());
  std::filesystem::create_directory(dataDir.path());
  // The fixture's bytes go back in place with no limit set, and its 1500 gold shows that the
  // refusal to save does not outlast a restart.
  WriteBytes(SavePath(), fixture);
  EXPECT_EQ(CreateController().playerData.PlayerGold, 1500);
}

TEST_F(PlayerDataControllerTest, WithoutATemplateTheNewProfileHasNoCarsAndIsNeverSaved) {
  // There is no batch here, so the controller starts inside AddComponent and its message can be
  // checked straight afterwards.
  GameObject& object = GameObject::Create("PlayerDataController");
  PlayerDataController& controller = object.AddComponent<PlayerDataController>();
  EXPECT_TRUE(Logged("no PlayerData template"));
  EXPECT_TRUE(controller.playerData.CarsList.empty());
  // The 15 stars come with a new record and not from the template.
  EXPECT_EQ(controller.playerData.StarsList.size(), 15u);
  // A profile without cars must not reach the disk: the next start would load it as the player's
  // own and never turn to the template.
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  controller.Save();
  EXPECT_TRUE(Logged("the profile is not saved: the scene has no PlayerData template"));
  EXPECT_FALSE(std::filesystem::exists(SavePath()));
  // A later start with the template builds and saves the real default profile.
  Restart();
  EXPECT_EQ(CreateController().playerData.PlayerGold, 777);
  EXPECT_EQ(ReadSaveFile().CarsList.size(), 2u);
}
}  // namespace
