// The level file: the shipped data/levels.json is complete and playable, and
// every kind of broken file is refused with one message naming the file, the
// level and the field.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "FileBytes.h"
#include "TempDir.h"
#include "platform/core/Quaternion.h"
#include "scenes/LevelFile.h"

namespace {
// Builds JSON level documents in memory, feeds them to LevelFile::Parse, and checks either the
// fields read or the error text; file-system cases go through LevelFile::Load instead.
// MinimalLevel gives one valid level, Document repeats it into the two lists and the free level
// while applying Edit entries, and ParseText hands over the result. Because the untouched document
// is valid, a refused case can be put down to its edit. The last test loads the shipped file and
// measures its positions, cameras, time limits and themes against rules the parser tests do not
// cover.
std::string ShippedFile() { return std::string(KD_SOURCE_DIR) + "/data/levels.json"; }

// A small valid level as (field, raw JSON) pairs, so that a case can replace,
// drop or add one field of one level.
using Fields = std::vector<std::pair<std::string, std::string>>;
// One object with a position and a rotation, reused wherever a level needs a pose: the last known
// position, the cameras, the spawn points and the reset positions.
const char* kPose = R"({"position": [0, 0.5, 0], "rotation": [0, 0, 0]})";
// A lap race needs exactly one of these together with at least one arming trigger, so the lap
// cases get their faults by leaving out or doubling these constants.
const char* kFinish = R"({"kind": "finish", "position": [0, 2, 0], "rotation": [0, 0, 0], "size": [12, 4, 2]})";
// Paired with kFinish this makes a valid set of lap lines, which lets the checkpoint case fail for
// the mix with checkpoints and not for the lines themselves.
const char* kArming = R"({"kind": "arming", "position": [0, 2, 90], "rotation": [0, 0, 0], "size": [12, 4, 2]})";
// An entry for the checkpoints list. It is well formed by itself and is refused only because the
// same level also has lap lines.
const char* kGate = R"({"isResetPoint": false, "position": [0, 2, 40], "rotation": [0, 0, 0], "size": [12, 4, 2]})";

// The smallest level the parser accepts: four cameras, one spawn point, and the other lists
// present but empty, since a missing list is an error too. The optional missileDropSeconds is left
// out so that its default can be tested. A new required field in the parser must be added here, or
// the tests that expect a successful parse fail.
Fields MinimalLevel() {
  // A std::string copy, because the list values below are joined with + and two plain character
  // pointers cannot be added.
  const std::string pose = kPose;
  return {{"missionStatement", "\"Score a goal.\""},
          {"isTimedMission", "true"},
          {"isSurvivalMission", "false"},
          {"time", "120"},
          {"isRespawnAble", "true"},
          {"minimumGoals", "1"},
          {"minimumCarsToDestroy", "0"},
          {"levelEnvSetting", "\"SCIFI\""},
          {"LastKnownPosition", pose},
          {"ballPostion", "[0, 1.5, 0]"},
          {"CamerasList", "[" + pose + "," + pose + "," + pose + "," + pose + "]"},
          {"SpwanPoints", "[" + pose + "]"},
          {"enemyResetPositions", "[]"},
          {"playerAIResetPositions", "[]"},
          {"enemyMarkers", "[]"},
          {"checkpoints", "[]"},
          {"lapLines", "[]"},
          {"walkingEnemies", "[]"},
          {"pickups", "[]"},
          {"ballTriggers", "[]"},
          {"waypointLoops", "[]"},
          {"brakeZones", "[]"},
          {"track", "[]"},
          {"hurdles", "[]"}};
}

// Joins the pairs without escaping anything, so a string value must bring its own quotes and a
// field name may carry a JSON escape or a raw byte. Each field goes on a line of its own and the
// closing brace on another, which the line-number test relies on.
std::string Text(const Fields& fields) {
  std::string out = "{";
  for (size_t i = 0; i < fields.size(); ++i)
    out += (i ? ",\n  \"" : "\n  \"") + fields[i].first + "\": " + fields[i].second;
  return out + "\n}";
}

/// One change to the minimal document: in level `index` of `list`
/// ("Levels", "SoccerModeLevels" or "freeLevel"), set `field` to `value`
/// (added if absent); with no value, drop the field.
struct Edit {
  // Compared as plain text with the names Document passes in, so a list name spelt differently
  // leaves the document unchanged.
  std::string list;
  // Counts from 0, while the messages count from 1: index 2 of "Levels" is reported as "level-mode
  // level 3". The free level answers to index 0 only.
  int index = 0;
  std::string field;
  // Raw JSON, as in Fields. No value means drop the field, which differs from "[]" or an empty
  // JSON string, where the field stays in place.
  std::optional<std::string> value;
};

// Writes the whole document with the edits applied. The two counts exist for the cases with 14 or
// 16 levels; the parser wants 15 in each list.
std::string Document(const std::vector<Edit>& edits, int levels = 15, int soccerLevels = 15) {
  // Starts from a fresh minimal level each time, so an edit to one level cannot leak into the
  // next.
  auto level = [&](const std::string& list, int index) {
    Fields fields = MinimalLevel();
    // Edits are applied in the order given. Several may hit one level, as in the case that sets
    // both lapLines and checkpoints, and for the same field the later one wins.
    for (const Edit& e : edits) {
      if (e.list != list || e.index != index) continue;
      auto it = fields.begin();
      while (it != fields.end() && it->first != e.field) ++it;
      // Dropping a field that is not there changes nothing; the check keeps erase from being
      // called with the end iterator.
      if (!e.value) {
        if (it != fields.end()) fields.erase(it);
      } else if (it != fields.end()) {
        it->second = *e.value;
      } else {
        // This branch makes the misspelt "tme" field, and it also adds optional fields such as
        // missileDropSeconds that the minimal level lacks.
        fields.emplace_back(e.field, *e.value);
      }
    }
    return Text(fields);
  };
  auto list = [&](const char* name, int count) {
    std::string out = "[";
    // The newline before each level puts its opening brace in column 1. Nested objects stay on
    // their field's line, so a newline followed by a brace marks the start of a level inside a
    // list.
    for (int i = 0; i < count; ++i) out += (i ? ",\n" : "\n") + level(name, i);
    return out + "]";
  };
  return "{\n\"Levels\": " + list("Levels", levels) + ",\n\"SoccerModeLevels\": " + list("SoccerModeLevels", soccerLevels) +
         ",\n\"freeLevel\": " + level("freeLevel", 0) + "\n}\n";
}

/// `count` road pieces all at one spot, as a JSON array.
std::string Pieces(int count) {
  // The pieces are valid one by one, so only their number can get a level refused. Pieces(2) gives
  // two objects with one comma between them.
  std::string out = "[";
  for (int i = 0; i < count; ++i)
    out += std::string(i ? "," : "") + R"({"kind": "road", "position": [0,0,0], "rotation": [0,0,0], "size": [4,1,4]})";
  return out + "]";
}

// The path here is only the name that error messages begin with; the content comes from the text
// argument, not from the disk.
std::optional<LevelSet> ParseText(const std::string& text, std::string& error) {
  return LevelFile::Parse(text, "data/levels.json", error);
}

// Edits different levels of different lists at once, so a value that landed in the wrong level or
// list would show. The team-mate needs both the waypoint loop and the reset pose beside it, or the
// parser would refuse the level.
TEST(LevelFileTest, TheMinimalDocumentReadsIntoEveryField) {
  std::string error;
  const auto set = ParseText(Document({{"SoccerModeLevels", 2, "enemyMarkers",
                                        R"([{"kind": "teammate", "position": [1, 0.5, 2], "rotation": [0, 90, 0],
                                             "prefab": "SmartAICar", "followPlayer": false, "semiFollowPlayer": true,
                                             "waypointLoop": 0}])"},
                                       {"SoccerModeLevels", 2, "waypointLoops", R"([{"points": [[0,0,0],[5,0,5]]}])"},
                                       {"SoccerModeLevels", 2, "playerAIResetPositions", std::string("[") + kPose + "]"},
                                       {"Levels", 4, "track",
                                        R"([{"kind": "ramp", "position": [1, 2, 3], "rotation": [-10, 0, 0],
                                             "size": [8, 1, 12]}])"},
                                       {"freeLevel", 0, "missileDropSeconds", "25"}}),
                             error);
  // Stops the test on a failed parse, since the lines below dereference the optional. The size
  // checks that follow likewise guard the indexing.
  ASSERT_TRUE(set) << error;
  ASSERT_EQ(set->Levels.size(), 15u);
  ASSERT_EQ(set->SoccerModeLevels.size(), 15u);
  const LevelData& soccer = set->SoccerModeLevels[2];
  EXPECT_EQ(soccer.missionStatement, "Score a goal.");
  EXPECT_TRUE(soccer.isTimedMission);
  EXPECT_FLOAT_EQ(soccer.time, 120.0f);
  EXPECT_EQ(soccer.levelEnvSetting, EnvSetting::SCIFI);
  EXPECT_EQ(soccer.CamerasList.size(), 4u);
  ASSERT_EQ(soccer.enemyMarkers.size(), 1u);
  EXPECT_EQ(soccer.enemyMarkers[0].kind, EnemyMarkerData::Kind::TeamMate);
  EXPECT_FLOAT_EQ(soccer.enemyMarkers[0].pose.rotation.y, 90.0f);
  EXPECT_TRUE(soccer.enemyMarkers[0].semiFollowPlayer);
  // Loop numbers are positions in the level's waypointLoops counted from 0, so 0 is valid with the
  // one loop given here; the cases without a loop use -1.
  EXPECT_EQ(soccer.enemyMarkers[0].waypointLoop, 0);
  ASSERT_EQ(set->Levels[4].track.size(), 1u);
  EXPECT_EQ(set->Levels[4].track[0].kind, TrackPieceData::Kind::Ramp);
  // The third number of "size" is z, so [8, 1, 12] must give 12. A mix-up of the axes would give 8
  // or 1.
  EXPECT_FLOAT_EQ(set->Levels[4].track[0].box.size.z, 12.0f);
  EXPECT_FLOAT_EQ(set->freeLevel.missileDropSeconds, 25.0f);
  EXPECT_FLOAT_EQ(soccer.missileDropSeconds, 0.0f) << "a level without the field drops no packs";
}

// Runs a table of documents, mostly with a single fault each. To add a rule, add a row with the
// edit that breaks it and the part of the message that tells it from other errors.
TEST(LevelFileTest, ABrokenFileIsRefusedWithOneMessageNamingTheFileTheLevelAndTheField) {
  const std::string pose = kPose;
  struct Case {
    const char* what;
    // Held as std::string so that it can contain a zero byte: that row passes its length of 15
    // explicitly, as a plain literal would end at the zero. Column numbers count from 1, so in the
    // trailing-comma row column 15 is the closing brace after the comma.
    std::string text;
    // Counts in a message may include what the minimal level already holds: 2001 track pieces plus
    // 4 cameras and 1 spawn point make the 2006 in the last row.
    std::string message;  // a part of the message
  } cases[] = {
      {"a field missing", Document({{"Levels", 2, "time", std::nullopt}}),
       "data/levels.json: level-mode level 3: field \"time\" missing"},
      {"a misspelt field", Document({{"SoccerModeLevels", 0, "tme", "1"}}),
       "soccer level 1: field \"tme\" unknown field"},
      {"a string for a number", Document({{"SoccerModeLevels", 14, "time", "\"long\""}}),
       "soccer level 15: field \"time\" expected a number, found a string"},
      {"a negative time", Document({{"Levels", 0, "time", "-5"}}), "field \"time\" must be at least 0"},
      {"missile packs raining down", Document({{"Levels", 0, "missileDropSeconds", "0.2"}}),
       "field \"missileDropSeconds\" must be at least 1"},
      {"a fraction of a goal", Document({{"Levels", 1, "minimumGoals", "1.5"}}),
       "level-mode level 2: field \"minimumGoals\" expected a whole number, found a fraction"},
      {"fewer than zero cars", Document({{"Levels", 1, "minimumCarsToDestroy", "-1"}}), "must be at least 0"},
      {"an empty mission text", Document({{"Levels", 6, "missionStatement", "\"\""}}), "must not be empty"},
      {"an unknown theme", Document({{"freeLevel", 0, "levelEnvSetting", "\"GOLD\""}}),
       "the free level: field \"levelEnvSetting\" expected one of \"WOOD\", \"SCIFI\", \"METAL\""},
      {"a theme by number", Document({{"freeLevel", 0, "levelEnvSetting", "1"}}), "expected one of"},
      {"a list of 14 levels", Document({}, 14), "field \"Levels\" holds 14 levels; it must hold 15"},
      {"a list of 16 soccer levels", Document({}, 15, 16), "field \"SoccerModeLevels\" holds 16 levels"},
      {"no spawn points", Document({{"SoccerModeLevels", 1, "SpwanPoints", "[]"}}),
       "soccer level 2: field \"SpwanPoints\" holds 0 entries; at least 1 are needed"},
      {"three intro cameras", Document({{"Levels", 3, "CamerasList", "[" + pose + "," + pose + "," + pose + "]"}}),
       "field \"CamerasList\" holds 3 entries; at least 4"},
      {"five intro cameras",
       Document({{"Levels", 3, "CamerasList", "[" + pose + "," + pose + "," + pose + "," + pose + "," + pose + "]"}}),
       "the countdown shows exactly 4"},
      {"a short position", Document({{"Levels", 8, "SpwanPoints", R"([{"position": [1, 2], "rotation": [0,0,0]}])"}}),
       "level-mode level 9: field \"SpwanPoints[0].position\" expected an array of three numbers, found 2 items"},
      {"a word in a position", Document({{"Levels", 8, "ballPostion", R"([1, "up", 2])"}}),
       "field \"ballPostion[1]\" expected a number, found a string"},
      {"a pose without its rotation", Document({{"Levels", 8, "LastKnownPosition", R"({"position": [1, 2, 3]})"}}),
       "field \"LastKnownPosition.rotation\" missing"},
      {"a flat track piece",
       Document({{"Levels", 5, "track", R"([{"kind": "road", "position": [0,0,0], "rotation": [0,0,0], "size": [4,0,4]}])"}}),
       "field \"track[0].size\" every side must be above 0"},
      {"an unknown track piece",
       Document({{"Levels", 5, "track", R"([{"kind": "bridge", "position": [0,0,0], "rotation": [0,0,0], "size": [1,1,1]}])"}}),
       "field \"track[0].kind\" expected one of \"road\", \"ramp\", \"barrier\""},
      {"a marker on a loop that is not there",
       Document({{"Levels", 0, "enemyMarkers",
                  R"([{"kind": "enemy", "position": [0,0,0], "rotation": [0,0,0], "prefab": "SmartAICar",
                       "followPlayer": true, "semiFollowPlayer": false, "waypointLoop": 2}])"}}),
       "field \"enemyMarkers[0].waypointLoop\" names loop 2 but the level has 0"},
      {"a soccer opponent without a kick-off pose",
       Document({{"SoccerModeLevels", 4, "enemyMarkers",
                  R"([{"kind": "enemy", "position": [0,0,0], "rotation": [0,0,0], "prefab": "SmartAICar",
                       "followPlayer": false, "semiFollowPlayer": false, "waypointLoop": -1}])"}}),
       "soccer level 5: field \"enemyResetPositions\" holds 0 poses for 1 opponents"},
      {"a team-mate without a kick-off pose",
       Document({{"Levels", 4, "enemyMarkers",
                  R"([{"kind": "teammate", "position": [0,0,0], "rotation": [0,0,0], "prefab": "SmartAICar",
                       "followPlayer": false, "semiFollowPlayer": false, "waypointLoop": -1}])"}}),
       "level-mode level 5: field \"playerAIResetPositions\" is empty but the level has a team-mate"},
      {"a brake zone with no speed",
       Document({{"Levels", 5, "brakeZones",
                  R"([{"position": [0,0,0], "rotation": [0,0,0], "size": [1,1,1], "targetSpeed": 0}])"}}),
       "field \"brakeZones[0].targetSpeed\" must be above 0"},
      {"a hurdle of a third group",
       Document({{"Levels", 8, "hurdles",
                  R"([{"group": 3, "position": [0,0,0], "rotation": [0,0,0], "size": [1,1,1]}])"}}),
       "level-mode level 9: field \"hurdles[0].group\" must be 1 or 2"},
      {"a hurdle with no size",
       Document({{"Levels", 8, "hurdles", R"([{"group": 1, "position": [0,0,0], "rotation": [0,0,0], "size": [1,0,1]}])"}}),
       "field \"hurdles[0].size\" every side must be above 0"},
      {"a level without its hurdles", Document({{"freeLevel", 0, "hurdles", std::nullopt}}),
       "the free level: field \"hurdles\" missing"},
      {"a waypoint loop of one point", Document({{"Levels", 5, "waypointLoops", R"([{"points": [[0,0,0]]}])"}}),
       "field \"waypointLoops[0].points\" expected an array of at least two points"},
      {"a pickup of an unknown kind",
       Document({{"Levels", 5, "pickups", R"([{"kind": "nitro", "position": [0,0,0]}])"}}),
       "field \"pickups[0].kind\" expected one of \"health\", \"missile\""},
      {"a lap race without its finish line",
       Document({{"Levels", 5, "lapLines", std::string("[") + kArming + "]"}}),
       "level-mode level 6: field \"lapLines\" holds 0 finish lines; a lap race has exactly one"},
      {"a lap race with two finish lines",
       Document({{"Levels", 5, "lapLines", std::string("[") + kFinish + "," + kFinish + "," + kArming + "]"}}),
       "holds 2 finish lines"},
      {"a lap race without an arming trigger", Document({{"Levels", 5, "lapLines", std::string("[") + kFinish + "]"}}),
       "field \"lapLines\" has no arming trigger"},
      {"a lap race with checkpoints too",
       Document({{"Levels", 5, "lapLines", std::string("[") + kFinish + "," + kArming + "]"},
                 {"Levels", 5, "checkpoints", std::string("[") + kGate + "]"}}),
       "field \"lapLines\" and checkpoints in one level"},
      {"no free level", "{\"Levels\": [], \"SoccerModeLevels\": []}", "field \"Levels\" holds 0 levels"},
      {"a list of levels that is an object", "{\"Levels\": {}}", "field \"Levels\" expected an array of levels"},
      {"not an object at all", "[1, 2]", "data/levels.json: expected an object, found an array (line 1, column 1)"},
      {"a trailing comma", "{\"Levels\": [],}", "data/levels.json: not valid JSON: line 1, column 15"},
      {"a cut-off file", Document({}).substr(0, 3000), "data/levels.json: not valid JSON: line"},
      {"a whole number past the limit", Document({{"Levels", 1, "minimumGoals", "2147483647"}}),
       "level-mode level 2: field \"minimumGoals\" must be at most 1000000000"},
      {"a NUL byte", std::string("{\"Levels\": [\0]}", 15), "line 1, column 13: unexpected byte 0x00"},
      {"a byte-order mark", "\xEF\xBB\xBF" + Document({}),
       "line 1, column 1: unexpected byte-order mark (EF BB BF): the file must be UTF-8 without one"},
      {"a stray byte", "{\"Levels\": \xFF}", "unexpected byte 0xFF"},
      {"a field name with a NUL and a raw byte", Document({{"Levels", 0, "t\\u0000m\xC3\xA9", "1"}}),
       "field \"t\\u0000m\\xC3\\xA9\" unknown field"},
      {"a duplicate field name with a raw byte", "{\"\xEF\": 1, \"\xEF\": 2}", "duplicate member \"\\xEF\""},
      {"thousands of track pieces", Document({{"freeLevel", 0, "track", Pieces(2001)}}),
       "the free level: field \"track\" holds 2001 entries, which bring the level to 2006; a level holds at most "
       "2000 in all its lists"},
  };
  // Every row passes the same four checks: refused, the expected part present, no line break, and
  // printable ASCII only. The last two matter for rows whose field names hold control or non-ASCII
  // bytes, which must come out escaped.
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseText(c.text, error)) << c.what;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.what << "\n  got: " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << c.what << ": one line";
    // Accepts 0x20 to 0x7E. A byte of 0x80 or more fails whether char is signed or not: as a
    // negative value it is below 0x20, as a positive one it is not below 0x7F.
    EXPECT_TRUE(std::all_of(error.begin(), error.end(), [](char ch) { return ch >= 0x20 && ch < 0x7F; }))
        << c.what << ": plain text, never a raw byte of the file";
  }
}

// The accepting side of the limit on entries: 1000 pieces and the 5 entries of the minimal level
// make 1005, under 2000. That they share one spot must not matter to the parser.
TEST(LevelFileTest, AThousandStackedPiecesAreRead) {
  std::string error;
  const auto set = ParseText(Document({{"freeLevel", 0, "track", Pieces(1000)}}), error);
  ASSERT_TRUE(set) << error;
  EXPECT_EQ(set->freeLevel.track.size(), 1000u);
}

// Each path exists but is no ordinary level file. An ordinary open of a FIFO for reading waits for
// a writer, and /dev/zero never ends, so a loader that read first and checked later would hang
// here instead of failing.
TEST(LevelFileTest, WhatIsNotARegularFileOfSaneSizeIsRefusedAtOnce) {
  TempDir dir;
  ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
  std::filesystem::create_directory(dir / "folder");
  // The temporary stream is closed at the end of this statement, so the file is complete on disk
  // before it is resized.
  std::ofstream(dir / "huge") << "[";
  // Grows the file to 5242880 bytes, above the limit of 4194304, without writing the content out.
  std::filesystem::resize_file(dir / "huge", 5u << 20);
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {dir / "fifo", "cannot be read: it is a FIFO, not a file"},
      {"/dev/zero", "cannot be read: it is a device, not a file"},
      {dir / "folder", "cannot be read: it is a folder, not a file"},
      {dir / "huge", "cannot be read: it is larger than 4194304 bytes"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LevelFile::Load(c.path, error)) << c.path;
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // message begins with the path and the reason.
    EXPECT_EQ(error.rfind(c.path + ": " + c.reason, 0), 0u) << error;
  }
}

// A missing field has no place of its own in the text, so the message must point to the opening
// brace of the level that lacks it.
TEST(LevelFileTest, AMissingFieldNamesTheLineOfItsLevel) {
  const std::string text = Document({{"Levels", 1, "isRespawnAble", std::nullopt}});
  std::string error;
  ASSERT_FALSE(ParseText(text, error));
  // The second level-mode level's object starts on the line after the first one ends.
  const size_t second = text.find("\n{", text.find("{", text.find("[")) + 1);
  const int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(second) + 1, '\n'));
  EXPECT_NE(error.find("(line " + std::to_string(line) + ", column 1)"), std::string::npos) << error;
}

TEST(LevelFileTest, AFileThatIsNotThereIsNamed) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(LevelFile::Load(dir / "levels.json", error));
  // The text after the file name is joined on as if it were part of the name, which gives the full
  // path followed by ": cannot be read", the expected start of the message.
  EXPECT_EQ(error.rfind(dir / "levels.json: cannot be read", 0), 0u) << error;
}

TEST(LevelFileTest, TheGameFindsTheFileBesideItsBinary) {
  // The tests' binary sits beside the game's in the build tree.
  EXPECT_EQ(std::filesystem::path(LevelFile::DefaultPath()).parent_path().filename(), "data");
  std::string error;
  EXPECT_TRUE(LevelFile::Load(LevelFile::DefaultPath(), error)) << error;
  // Compares the contents of the two files, so a change to the source file that was not copied to
  // the build tree fails here even if the old copy still loads.
  EXPECT_EQ(ReadText(LevelFile::DefaultPath()), ReadText(ShippedFile())) << "the build's copy is current";
}

// Inside the soccer arena's walls or the level-mode ground.
bool Inside(Vector3 p, float halfX, float halfZ) {
  // The bounds are strict, so a point exactly on the side limit is outside. The small slack below
  // zero in height lets through ground points that rounding has put slightly under 0, such as
  // those computed for the cameras.
  return std::fabs(p.x) < halfX && std::fabs(p.z) < halfZ && p.y > -0.01f && p.y < 3.0f;
}

// Checks what the parser leaves open, such as a position outside the arena or a mission without a
// time limit. The shared checks are in one lambda; the loops add what holds for one mode only.
TEST(LevelFileTest, TheShippedLevelsAreCompleteAndPlayable) {
  std::string error;
  const auto set = LevelFile::Load(ShippedFile(), error);
  ASSERT_TRUE(set) << error;
  // Shared by every call of the lambda, so a mission text must be unique across both modes and the
  // free level, not just within its own list.
  std::set<std::string> texts;
  auto check = [&](const LevelData& l, const std::string& name, bool soccerArena) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(texts.insert(l.missionStatement).second) << "a mission text of its own";
    // Half extents measured from the origin: x within 44 and z within 64 in the soccer arena, 98
    // both ways on the level-mode ground.
    const float halfX = soccerArena ? 44.0f : 98.0f, halfZ = soccerArena ? 64.0f : 98.0f;
    EXPECT_TRUE(Inside(l.LastKnownPosition.position, halfX, halfZ));
    EXPECT_TRUE(Inside(l.ballPostion, halfX, halfZ));
    for (const Pose& p : l.SpwanPoints) EXPECT_TRUE(Inside(p.position, halfX, halfZ));
    for (const Pose& p : l.enemyResetPositions) EXPECT_TRUE(Inside(p.position, halfX, halfZ));
    for (const EnemyMarkerData& m : l.enemyMarkers) EXPECT_TRUE(Inside(m.pose.position, halfX, halfZ));
    for (const WalkingEnemyData& w : l.walkingEnemies) EXPECT_TRUE(Inside(w.pose.position, halfX, halfZ));
    for (const Pose& camera : l.CamerasList) {
      // Each intro camera looks down onto the level's own ground.
      const Vector3 forward = Quaternion::Euler(camera.rotation) * Vector3::forward();
      // Guards the division below against a level or rising view. A failed ASSERT leaves only the
      // lambda, so the rest of this level's checks are skipped and the next level is still tested.
      ASSERT_LT(forward.y, -0.1f);
      // Follows the view direction down to height 0. From a height of 10 with forward.y at -0.5
      // the distance is 10 / 0.5 = 20, and 10 + 20 * -0.5 = 0.
      const Vector3 seen = camera.position + forward * (camera.position.y / -forward.y);
      EXPECT_TRUE(Inside(seen, halfX, halfZ)) << "camera at " << camera.position.x << ", " << camera.position.z;
    }
    // The parser accepts a time of 0, so a timed mission with no time to play has to be caught
    // here.
    if (l.isTimedMission) {
      EXPECT_GT(l.time, 0.0f);
    }
    // Surviving is won by lasting until the time is up, so such a level needs a clock.
    if (l.isSurvivalMission) {
      EXPECT_TRUE(l.isTimedMission);
    }
  };
  // Sets keep each theme once, so a size of 3 at the end means that all of WOOD, SCIFI and METAL
  // appear in that mode.
  std::set<EnvSetting> levelThemes, soccerThemes;
  for (size_t i = 0; i < set->Levels.size(); ++i) {
    const LevelData& l = set->Levels[i];
    check(l, "level " + std::to_string(i + 1), false);
    levelThemes.insert(l.levelEnvSetting);
    // One source of a goal is enough: checkpoints, lap lines, marked cars, walking enemies or
    // survival. A new kind of mission has to be added to this condition.
    const bool hasGoal = !l.checkpoints.empty() || !l.lapLines.empty() || !l.enemyMarkers.empty() ||
                         !l.walkingEnemies.empty() || l.isSurvivalMission;
    EXPECT_TRUE(hasGoal) << "level " << i + 1 << " has something to win by";
    EXPECT_FALSE(l.track.empty()) << "level " << i + 1 << " has a track";
    // Every match ends with a result, whatever the player does: free driving alone has no end.
    EXPECT_TRUE(l.isTimedMission) << "level " << i + 1 << " has a time limit";
  }
  for (size_t i = 0; i < set->SoccerModeLevels.size(); ++i) {
    const LevelData& l = set->SoccerModeLevels[i];
    check(l, "soccer level " + std::to_string(i + 1), true);
    EXPECT_TRUE(l.isTimedMission) << "soccer level " << i + 1 << " has a time limit";
    soccerThemes.insert(l.levelEnvSetting);
    // The parser takes 0 here, as the minimal document's minimumCarsToDestroy shows for its own
    // field, but a soccer level must ask for at least one goal.
    EXPECT_GE(l.minimumGoals, 1);
    if (l.minimumCarsToDestroy > 0) {
      EXPECT_FALSE(l.enemyMarkers.empty()) << "opponents to destroy";
    }
  }
  // Measured against the soccer arena's bounds. Its theme is not added to either set and no time
  // limit is asked of it.
  check(set->freeLevel, "free level", true);
  EXPECT_EQ(levelThemes.size(), 3u) << "every theme among the missions";
  EXPECT_EQ(soccerThemes.size(), 3u) << "every theme among the soccer levels";
  // Compares only the first and the last soccer level, so the ones between may rise and fall.
  // Index 14 exists because a file without exactly 15 levels in the list would not have loaded.
  EXPECT_GT(set->SoccerModeLevels[14].minimumGoals, set->SoccerModeLevels[0].minimumGoals) << "harder later";
}
}  // namespace
