/*
 * Reads the level file into a LevelSet, or gives back one message saying what is wrong and where.
 * Load fetches the bytes and hands them to Parse, which has the text turned into a JSON tree and
 * lets a LevelReader walk it. The reader checks each value as it converts it, then checks rules
 * that span several lists of a level. The first fault is thrown as a Refusal and caught in Parse,
 * so a caller gets either a complete set or none. The reader remembers the current level's name
 * and its entry count, and both must be renewed for each level.
 */
#include "scenes/LevelFile.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/core/JsonString.h"
#include "platform/core/JsonValue.h"
#include "platform/files/ProgramFolder.h"
#include "platform/files/RegularFile.h"

namespace {
/// Longer files are not level files: the shipped one is about 100 KB.
constexpr size_t kMaxFileBytes = 4 << 20;
/// The largest count or index a level may give.
constexpr int kMaxWholeNumber = 1000000000;
/// Markers, volumes and track pieces of one level, in all its lists. Every
/// static collider of the level meets every other one that overlaps it when
/// the level starts, so thousands stacked at one spot would take minutes.
constexpr size_t kMaxLevelEntries = 2000;

/// What is wrong and where; unwinds the reader to LevelFile::Parse, which
/// turns it into the one message. It never leaves this file.
struct Refusal {
  std::string level;  // empty outside a level
  std::string field;  // empty for the document itself
  std::string what;
  int line = 0, column = 0;
};

/// Reads one JSON document into a LevelSet, refusing at the first fault.
class LevelReader {
 public:
  // The free level has no list to name it, so its name is set here by hand and cleared afterwards;
  // otherwise a fault found by the closing Done would be blamed on the free level.
  LevelSet Document(const JsonValue& root) {
    Object top(*this, root, "");
    LevelSet set;
    set.Levels = LevelList(top.Get("Levels"), "Levels", "level-mode level");
    set.SoccerModeLevels = LevelList(top.Get("SoccerModeLevels"), "SoccerModeLevels", "soccer level");
    level_ = "the free level";
    set.freeLevel = Level(top.Get("freeLevel"), /*soccerRules=*/true);
    level_.clear();
    top.Done();
    return set;
  }

 private:
  /// An object's members, read by name; a member never asked for is unknown.
  class Object {
   public:
    // Only references to the reader and the JSON value are kept, so both must outlive this object.
    // The type is checked before the members are touched, and each member starts out as not asked
    // for.
    Object(LevelReader& reader, const JsonValue& value, std::string path)
        : reader_(reader), value_(value), path_(std::move(path)) {
      if (!value.isObject()) reader_.Refuse(value, path_, std::string("expected an object, found ") + Found(value));
      used_.assign(value.members().size(), false);
    }
    // Does not mark the member as used. An optional field therefore needs a Get after a successful
    // Has, or Done would refuse it as unknown.
    bool Has(const char* key) const {
      for (const auto& member : value_.members())
        if (member.first == key) return true;
      return false;
    }
    // Returns the first member of that name and marks only that one. Asking again for the same key
    // is harmless, which the later checks use to point a message at a field already read.
    const JsonValue& Get(const char* key) {
      const auto& members = value_.members();
      for (size_t i = 0; i < members.size(); ++i) {
        if (members[i].first != key) continue;
        used_[i] = true;
        return members[i].second;
      }
      // Refuse throws and is declared noreturn, so no return statement has to follow.
      reader_.Refuse(value_, Path(key), "missing (in the object that starts here)");
    }
    // The document and each level start with an empty path, so their fields appear by bare name.
    // Within the path "enemyMarkers[2]" the key "prefab" becomes "enemyMarkers[2].prefab".
    std::string Path(std::string_view key) const {
      return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }
    /// Refuses the first member that no Get asked for: a misspelt or unknown field.
    void Done() const {
      // Has to run after the last Get on this object, because a field that has not been asked for
      // yet looks just like an unknown one. Nothing calls it automatically, so each new Object
      // needs its own call.
      const auto& members = value_.members();
      for (size_t i = 0; i < members.size(); ++i)
        if (!used_[i]) reader_.Refuse(members[i].second, Path(members[i].first), "unknown field");
    }

   private:
    LevelReader& reader_;
    const JsonValue& value_;
    std::string path_;
    std::vector<bool> used_;
  };

  static const char* Found(const JsonValue& value) { return JsonValue::Describe(value.type()); }

  // The position comes from the value passed in and the level's name from level_, so level_ must
  // be right before any reading starts.
  [[noreturn]] void Refuse(const JsonValue& at, const std::string& field, std::string what) const {
    throw Refusal{level_, field, std::move(what), at.line(), at.column()};
  }

  bool Bool(Object& o, const char* key) {
    const JsonValue& v = o.Get(key);
    if (!v.isBool()) Refuse(v, o.Path(key), std::string("expected true or false, found ") + Found(v));
    return v.asBool();
  }
  float Number(const JsonValue& v, const std::string& path) {
    if (!v.isNumber()) Refuse(v, path, std::string("expected a number, found ") + Found(v));
    return static_cast<float>(v.asNumber());
  }
  float Number(Object& o, const char* key, float atLeast, bool strictly = false) {
    const JsonValue& v = o.Get(key);
    const float x = Number(v, o.Path(key));
    // The comparisons are negated so that a NaN would be refused too. With a limit of 0, a value
    // of 0 passes the plain check but fails the strict one. The test sees the narrowed float, so a
    // positive number too tiny for a float counts as 0.
    if (strictly ? !(x > atLeast) : !(x >= atLeast)) {
      std::ostringstream limit;
      limit << (strictly ? "must be above " : "must be at least ") << atLeast;
      Refuse(v, o.Path(key), limit.str());
    }
    return x;
  }
  int Integer(Object& o, const char* key, int atLeast) {
    const JsonValue& v = o.Get(key);
    // The 0 stands in for a value that is not a number and only keeps the next test simple; such a
    // value is refused there anyway. 2.0 counts as whole, 2.5 does not.
    const double x = v.isNumber() ? v.asNumber() : 0.0;
    if (!v.isNumber() || x != std::floor(x))
      Refuse(v, o.Path(key), std::string("expected a whole number, found ") + (v.isNumber() ? "a fraction" : Found(v)));
    if (x < atLeast) Refuse(v, o.Path(key), "must be at least " + std::to_string(atLeast));
    // Counts and indices of a level are small; far larger ones are typing errors.
    if (x > kMaxWholeNumber) Refuse(v, o.Path(key), "must be at most " + std::to_string(kMaxWholeNumber));
    // Both limits were checked on the double, so the value fits an int here; converting one out of
    // range would be undefined behaviour.
    return static_cast<int>(x);
  }
  std::string Text(Object& o, const char* key) {
    const JsonValue& v = o.Get(key);
    if (!v.isString()) Refuse(v, o.Path(key), std::string("expected a string, found ") + Found(v));
    if (v.asString().empty()) Refuse(v, o.Path(key), "must not be empty");
    return v.asString();
  }
  /// One of `names`, as its index.
  int Choice(Object& o, const char* key, std::initializer_list<const char*> names) {
    const JsonValue& v = o.Get(key);
    std::string allowed;
    int index = 0;
    // Callers cast the returned index straight to an enum, so the names must be listed in the
    // order of its enumerators: "reserve" is second, gives 1 and becomes Kind::Reserve. Adding or
    // moving an enumerator means changing the list as well.
    for (const char* name : names) {
      if (v.isString() && v.asString() == name) return index;
      allowed += (index ? ", \"" : "\"") + std::string(name) + "\"";
      ++index;
    }
    // Reached when no name matched or the value is not a string; by then the loop has collected
    // every allowed name for the message.
    Refuse(v, o.Path(key), "expected one of " + allowed);
  }
  Vector3 Vector(const JsonValue& v, const std::string& path) {
    if (!v.isArray() || v.items().size() != 3)
      Refuse(v, path, std::string("expected an array of three numbers, found ") +
                          (v.isArray() ? std::to_string(v.items().size()) + " items" : Found(v)));
    // The length was checked above, so these three indices exist. A bad second number in
    // "position" is reported as "position[1]".
    return {Number(v.items()[0], path + "[0]"), Number(v.items()[1], path + "[1]"), Number(v.items()[2], path + "[2]")};
  }
  Vector3 Vector(Object& o, const char* key) { return Vector(o.Get(key), o.Path(key)); }
  Vector3 Size(Object& o) {
    const JsonValue& v = o.Get("size");
    const Vector3 size = Vector(v, o.Path("size"));
    // Written as a negated test of all three sides, so one side that is zero, negative or NaN is
    // enough to refuse the box.
    if (!(size.x > 0 && size.y > 0 && size.z > 0)) Refuse(v, o.Path("size"), "every side must be above 0");
    return size;
  }
  // Braces evaluate their parts from left to right, so the position is read first and its fault is
  // the one reported if both are bad.
  Pose PoseOf(Object& o) { return {Vector(o, "position"), Vector(o, "rotation")}; }
  BoxData BoxOf(Object& o) { return {Vector(o, "position"), Vector(o, "rotation"), Size(o)}; }

  /// A list whose every item `read` turns into a T.
  template <class T, class Read>
  std::vector<T> List(Object& o, const char* key, Read read, size_t atLeast = 0) {
    const JsonValue& v = o.Get(key);
    const std::string path = o.Path(key);
    if (!v.isArray()) Refuse(v, path, std::string("expected an array, found ") + Found(v));
    // The count runs on across the lists of one level and is checked before any item is read. With
    // 1990 entries so far, a list of 20 brings it to 2010 and is refused. A waypoint loop counts
    // as one entry, whatever its number of points.
    entries_ += v.items().size();
    if (entries_ > kMaxLevelEntries)
      Refuse(v, path, "holds " + std::to_string(v.items().size()) + " entries, which bring the level to " +
                          std::to_string(entries_) + "; a level holds at most " + std::to_string(kMaxLevelEntries) +
                          " in all its lists");
    if (v.items().size() < atLeast)
      Refuse(v, path, "holds " + std::to_string(v.items().size()) + " entries; at least " + std::to_string(atLeast) +
                          " are needed");
    std::vector<T> out;
    for (size_t i = 0; i < v.items().size(); ++i) {
      // Each item gets its own Object, so unknown fields are caught per item and messages carry
      // the index, as in "track[4]". The callback has to ask for every field the item may hold
      // before Done runs.
      Object item(*this, v.items()[i], path + "[" + std::to_string(i) + "]");
      out.push_back(read(item));
      item.Done();
    }
    return out;
  }

  std::vector<LevelData> LevelList(const JsonValue& v, const char* key, const char* levelName) {
    if (!v.isArray()) Refuse(v, key, std::string("expected an array of levels, found ") + Found(v));
    // The count must match exactly, because level number n is looked up at entry n − 1; a shorter
    // list would leave some numbers without a level.
    const size_t wanted = static_cast<size_t>(MConstants::MaxLevelNumbers);
    if (v.items().size() != wanted)
      Refuse(v, key, "holds " + std::to_string(v.items().size()) + " levels; it must hold " + std::to_string(wanted) +
                         ", one for every level number");
    std::vector<LevelData> levels;
    for (size_t i = 0; i < v.items().size(); ++i) {
      // Messages count from 1 as the level numbers do, so entry 0 is named "level-mode level 1" or
      // "soccer level 1".
      level_ = std::string(levelName) + " " + std::to_string(i + 1);
      levels.push_back(Level(v.items()[i], /*soccerRules=*/std::string(key) == "SoccerModeLevels"));
    }
    // Without this, a later fault outside any level would still carry the last level's name.
    level_.clear();
    return levels;
  }

  /// One level. With `soccerRules` the opponents need kick-off poses.
  LevelData Level(const JsonValue& value, bool soccerRules) {
    Object o(*this, value, "");
    LevelData l;
    // Starts the entry limit afresh; otherwise the lists of earlier levels would count against
    // this one.
    entries_ = 0;
    l.missionStatement = Text(o, "missionStatement");
    l.isTimedMission = Bool(o, "isTimedMission");
    l.isSurvivalMission = Bool(o, "isSurvivalMission");
    l.time = Number(o, "time", 0.0f);
    l.isRespawnAble = Bool(o, "isRespawnAble");
    l.minimumGoals = Integer(o, "minimumGoals", 0);
    l.minimumCarsToDestroy = Integer(o, "minimumCarsToDestroy", 0);
    l.levelEnvSetting = static_cast<EnvSetting>(Choice(o, "levelEnvSetting", {"WOOD", "SCIFI", "METAL"}));
    // Optional: most levels drop no missile packs.
    if (o.Has("missileDropSeconds")) l.missileDropSeconds = Number(o, "missileDropSeconds", 1.0f);
    {
      // A nested object needs its own Object and its own Done, since the level's Done looks only
      // at the level's direct members.
      Object spawn(*this, o.Get("LastKnownPosition"), "LastKnownPosition");
      l.LastKnownPosition = PoseOf(spawn);
      spawn.Done();
    }
    l.ballPostion = Vector(o, "ballPostion");
    auto pose = [this](Object& item) { return PoseOf(item); };
    // List refuses fewer than four, and the check below refuses more, so exactly four poses get
    // through.
    l.CamerasList = List<Pose>(o, "CamerasList", pose, 4);
    if (l.CamerasList.size() != 4)
      Refuse(o.Get("CamerasList"), "CamerasList", "holds " + std::to_string(l.CamerasList.size()) +
                                                      " cameras; the countdown shows exactly 4");
    l.SpwanPoints = List<Pose>(o, "SpwanPoints", pose, 1);
    l.enemyResetPositions = List<Pose>(o, "enemyResetPositions", pose);
    l.playerAIResetPositions = List<Pose>(o, "playerAIResetPositions", pose);

    // Read before the enemy markers, which are checked against the number of loops.
    l.waypointLoops = List<WaypointLoopData>(o, "waypointLoops", [this](Object& item) {
      const JsonValue& points = item.Get("points");
      const std::string path = item.Path("points");
      if (!points.isArray() || points.items().size() < 2)
        Refuse(points, path, "expected an array of at least two points");
      WaypointLoopData loop;
      // Points are plain arrays, not objects, so they are read without List. A bad number is named
      // in full, such as "waypointLoops[0].points[3][1]".
      for (size_t i = 0; i < points.items().size(); ++i)
        loop.points.push_back(Vector(points.items()[i], path + "[" + std::to_string(i) + "]"));
      return loop;
    });
    const int loops = static_cast<int>(l.waypointLoops.size());
    l.enemyMarkers = List<EnemyMarkerData>(o, "enemyMarkers", [this, loops](Object& item) {
      EnemyMarkerData m;
      m.kind = static_cast<EnemyMarkerData::Kind>(Choice(item, "kind", {"enemy", "reserve", "teammate"}));
      m.pose = PoseOf(item);
      m.prefab = Text(item, "prefab");
      m.followPlayer = Bool(item, "followPlayer");
      m.semiFollowPlayer = Bool(item, "semiFollowPlayer");
      // The lower limit of -1 lets a marker say that it follows no loop.
      m.waypointLoop = Integer(item, "waypointLoop", -1);
      // A skill field left out of the file keeps the default from AICarSkill. Torque and top speed
      // must be above 0 when given, while damage may be 0.
      if (item.Has("engineTorque")) m.skill.engineTorque = Number(item, "engineTorque", 0.0f, /*strictly=*/true);
      if (item.Has("topSpeed")) m.skill.maximumSpeed = Number(item, "topSpeed", 0.0f, /*strictly=*/true);
      if (item.Has("damageToPlayer")) m.skill.damageToPlayer = Number(item, "damageToPlayer", 0.0f);
      // Valid indices run from 0 to one below the number of loops: with two loops, 1 passes and 2
      // is refused. -1 passes as well.
      if (m.waypointLoop >= loops)
        Refuse(item.Get("waypointLoop"), item.Path("waypointLoop"),
               "names loop " + std::to_string(m.waypointLoop) + " but the level has " + std::to_string(loops));
      return m;
    });
    l.checkpoints = List<CheckpointData>(o, "checkpoints", [this](Object& item) {
      // Designated initialisers are evaluated in the order written, so the box is read and checked
      // before the flag.
      return CheckpointData{.box = BoxOf(item), .isResetPoint = Bool(item, "isResetPoint")};
    });
    l.lapLines = List<LapLineData>(o, "lapLines", [this](Object& item) {
      LapLineData line;
      line.kind = static_cast<LapLineData::Kind>(Choice(item, "kind", {"finish", "arming"}));
      line.box = BoxOf(item);
      return line;
    });
    l.walkingEnemies = List<WalkingEnemyData>(o, "walkingEnemies", [this](Object& item) {
      return WalkingEnemyData{.pose = PoseOf(item), .damage = Number(item, "damage", 0.0f)};
    });
    l.pickups = List<PickupData>(o, "pickups", [this](Object& item) {
      PickupData p;
      p.kind = static_cast<PickupData::Kind>(Choice(item, "kind", {"health", "missile"}));
      p.position = Vector(item, "position");
      return p;
    });
    l.ballTriggers = List<BoxData>(o, "ballTriggers", [this](Object& item) { return BoxOf(item); });
    l.brakeZones = List<BrakeZoneData>(o, "brakeZones", [this](Object& item) {
      return BrakeZoneData{.box = BoxOf(item), .targetSpeed = Number(item, "targetSpeed", 0.0f, /*strictly=*/true)};
    });
    l.track = List<TrackPieceData>(o, "track", [this](Object& item) {
      TrackPieceData piece;
      piece.kind = static_cast<TrackPieceData::Kind>(Choice(item, "kind", {"road", "ramp", "barrier"}));
      piece.box = BoxOf(item);
      return piece;
    });
    l.hurdles = List<HurdleData>(o, "hurdles", [this](Object& item) {
      const int group = Integer(item, "group", 1);
      // Integer has already refused anything below 1, so only the upper end is left to check.
      if (group > 2) Refuse(item.Get("group"), item.Path("group"), "must be 1 or 2: the hurdles stand in two groups");
      return HurdleData{.group = group, .box = BoxOf(item)};
    });

    // A race is a checkpoint chain or a lap race with its line and its arming trigger.
    if (!l.lapLines.empty()) {
      size_t finishes = 0;
      // Each comparison adds 1 for a finish line and 0 for an arming trigger.
      for (const LapLineData& line : l.lapLines) finishes += line.kind == LapLineData::Kind::Finish;
      if (!l.checkpoints.empty())
        Refuse(o.Get("lapLines"), "lapLines", "and checkpoints in one level; a race is one or the other");
      if (finishes != 1)
        Refuse(o.Get("lapLines"), "lapLines",
               "holds " + std::to_string(finishes) + " finish lines; a lap race has exactly one");
      // Exactly one finish line is left at this point, so the sizes are equal only when that line
      // is the whole list.
      if (finishes == l.lapLines.size())
        Refuse(o.Get("lapLines"), "lapLines", "has no arming trigger; without one no lap would count");
    }
    size_t opponents = 0, teamMates = 0;
    // Reserves count as opponents, since only team-mates are set apart: three enemies, one reserve
    // and one team-mate make four opponents and one team-mate.
    for (const EnemyMarkerData& m : l.enemyMarkers) (m.kind == EnemyMarkerData::Kind::TeamMate ? teamMates : opponents)++;
    // Holds for the soccer levels and the free level. Spare poses are accepted; only too few are
    // refused.
    if (soccerRules && l.enemyResetPositions.size() < opponents)
      Refuse(o.Get("enemyResetPositions"), "enemyResetPositions",
             "holds " + std::to_string(l.enemyResetPositions.size()) + " poses for " + std::to_string(opponents) +
                 " opponents; every opponent needs a kick-off pose");
    // Asked of every kind of level, and one pose is enough however many team-mates there are.
    if (teamMates > 0 && l.playerAIResetPositions.empty())
      Refuse(o.Get("playerAIResetPositions"), "playerAIResetPositions",
             "is empty but the level has a team-mate; it needs a kick-off pose");
    // Comes after the checks above, which call Get again for their messages, so a broken rule is
    // reported before an unknown field.
    o.Done();
    return l;
  }

  std::string level_;  // the level being read, for messages
  size_t entries_ = 0;  // entries in the lists of the level being read
};
}  // namespace

std::string LevelFile::DefaultPath() {
  return ProgramFolder::ContentPath("levels.json");
}

// Writes to error only on failure, and each message starts with the path.
std::optional<LevelSet> LevelFile::Load(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  std::string reason;
  // Every status but Ok returns from inside the switch, so the parsing below sees only a file read
  // in full. A missing file gets its own wording, while the other failures pass on the reason from
  // the read.
  switch (RegularFile::Read(path, kMaxFileBytes, bytes, reason)) {
    case RegularFile::Status::Ok: break;
    case RegularFile::Status::Missing:
      error = path + ": cannot be read (the game's level file; it belongs in data/ beside the game)";
      return std::nullopt;
    case RegularFile::Status::NotAFile:
    case RegularFile::Status::Failed:
    case RegularFile::Status::TooLarge:
      error = path + ": cannot be read: " + reason + " (the game's level file is a JSON file in data/ beside the game)";
      return std::nullopt;
  }
  // The view points into bytes, which stays alive until Parse has returned.
  return Parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), path, error);
}

std::optional<LevelSet> LevelFile::Parse(std::string_view text, const std::string& path, std::string& error) {
  std::string syntax;
  const std::optional<JsonValue> root = JsonValue::Parse(text, syntax);
  if (!root) {
    error = path + ": not valid JSON: " + syntax;
    return std::nullopt;
  }
  try {
    // A fresh reader starts with no level name and no entries. The tree it refers to is held by
    // root until the reading is over.
    return LevelReader().Document(*root);
  } catch (const Refusal& r) {
    // The message is put together from whatever parts the Refusal has. For a bad "time" in the
    // third level-mode level it runs: path, "level-mode level 3", the field's name, what is wrong,
    // then line and column. A fault in the document itself has neither level nor field, so both
    // parts drop out.
    error = path + ": ";
    if (!r.level.empty()) error += r.level + ": ";
    if (!r.field.empty()) {
      error += "field ";
      AppendQuotedForMessage(error, r.field);
      error += ' ';
    }
    error += r.what + " (line " + std::to_string(r.line) + ", column " + std::to_string(r.column) + ")";
    return std::nullopt;
  }
}
