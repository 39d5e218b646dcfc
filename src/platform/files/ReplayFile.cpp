/*
 * Turns a recorded match into a compact byte stream and back, and reads and writes it as a file.
 * Encode lays down the magic, format version, game version, set-up values, initial input state,
 * bindings, frames with their events, result values and finally a check sum over all of that.
 * Decode checks magic, version and check sum before it reads the fields in the same order. The
 * fields carry no tags, so each Write function and its Read partner must change together, along
 * with kFormatVersion. Reader keeps its first error, which lets Decode test for failure once at
 * the end.
 */
#include "platform/files/ReplayFile.h"

#include <array>
#include <cmath>
#include <cstring>

#include "platform/core/BitCast.h"
#include "platform/files/AtomicFile.h"
#include "platform/files/RegularFile.h"

namespace {
using Bytes = std::vector<std::uint8_t>;
using Type = InputEvent::Type;

// A real match never comes near these; they bound what a damaged count can ask for.
constexpr std::uint64_t kMaxFrames = 24 * 3600 * 240;  // a day at 240 frames per second
constexpr std::uint64_t kMaxEntries = 4096;        // set-up and result values, touches, pads
constexpr std::uint64_t kMaxText = 1 << 20;
// Quit bounds the event types that are accepted: a type numbered after it would be written but
// refused on reading.
constexpr int kLastType = static_cast<int>(Type::Quit);

// The common reflected CRC-32. The table is built on the first call and holds the effect of each
// possible byte, so the loop below handles a byte per step instead of a bit.
std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

// Maps small numbers of either sign to small unsigned ones, so that Var stays short: 0, -1, 1, -2
// become 0, 1, 2, 3. A plain cast would turn -1 into a ten-byte number.
std::uint64_t ZigZag(std::int64_t v) { return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63); }
std::int64_t UnZigZag(std::uint64_t v) { return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1); }

// These three tests decide which optional fields an event has in the file, for writing and reading
// alike. Moving a type in or out of one changes the format.
bool HasPosition(Type t) {
  return t == Type::MouseMove || t == Type::MouseButtonDown || t == Type::MouseButtonUp || t == Type::TouchDown ||
         t == Type::TouchMove || t == Type::TouchUp;
}
bool HasTouch(Type t) { return t == Type::TouchDown || t == Type::TouchMove || t == Type::TouchUp; }
bool HasPad(Type t) {
  return t == Type::GamepadAdded || t == Type::GamepadRemoved || t == Type::GamepadButtonDown ||
         t == Type::GamepadButtonUp || t == Type::GamepadAxisMotion;
}

// Appends values to `bytes`, fixed-width numbers with the low byte first whatever the machine's
// own byte order.
class Writer {
 public:
  Bytes bytes;

  void U8(std::uint8_t v) { bytes.push_back(v); }
  void U32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  void U64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) U8(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes 0xAC
  // 0x02. The do loop makes zero take one byte rather than none.
  void Var(std::uint64_t v) {
    do {
      U8(static_cast<std::uint8_t>((v & 0x7F) | (v >= 0x80 ? 0x80 : 0)));
      v >>= 7;
    } while (v);
  }
  void SignedVar(std::int64_t v) { Var(ZigZag(v)); }
  void F32(float v) { U32(BitCast<std::uint32_t>(v)); }
  void Text(const std::string& s) {
    Var(s.size());
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
  void Values(const ReplayRecord::Values& values) {
    Var(values.size());
    for (const auto& [name, value] : values) {
      Text(name);
      Text(value);
    }
  }
  // Pointer positions are nearly always whole pixels close to the last one:
  // the change, doubled, then; the raw float (flagged by the low bit) otherwise.
  void Coordinate(float v, float& last) {
    const float delta = v - last;
    // The last test repeats the reader's addition: where float rounding would make it miss `v`,
    // the raw form is used. A move from 100 to 103 gives 3, zigzag 6, doubled 12, a single byte.
    if (std::isfinite(delta) && delta == std::round(delta) && std::fabs(delta) < (1 << 24) && last + delta == v) {
      Var(ZigZag(static_cast<std::int64_t>(delta)) << 1);
    } else {
      // Changes are stored as even numbers, so 1 can mark a raw float.
      Var(1);
      F32(v);
    }
    last = v;
  }
};

// Takes values off the front of the bytes. After the first failure the reads consume nothing more
// and return zeros or empty values, so callers may read several fields before checking ok().
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }
  size_t left() const { return bytes_.size() - at_; }
  void Fail(const std::string& what) {
    if (error_.empty()) error_ = what;
  }

  std::uint8_t U8() {
    if (!Need(1)) return 0;
    return bytes_[at_++];
  }
  std::uint32_t U32() {
    if (!Need(4)) return 0;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(bytes_[at_++]) << (8 * i);
    return v;
  }
  std::uint64_t U64() {
    // The low half is read in a statement of its own, because the operands of a single |
    // expression have no fixed order of evaluation.
    const std::uint64_t low = U32();
    return low | static_cast<std::uint64_t>(U32()) << 32;
  }
  std::uint64_t Var() {
    std::uint64_t v = 0;
    // Shifts run from 0 to 63, so a number has at most ten bytes; a tenth that still asks for more
    // is an error.
    for (int shift = 0; shift < 64; shift += 7) {
      const std::uint8_t b = U8();
      if (!ok()) return 0;
      v |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) return v;
    }
    Fail("a number is longer than 64 bits");
    return 0;
  }
  /// A count of items that each take at least `minBytes`, at most `max`.
  std::uint64_t Count(const char* what, std::uint64_t max, size_t minBytes) {
    // The count is checked against the bytes left before anyone allocates for it. With 25 bytes
    // left and items of at least 10, a count of 3 fails. Dividing instead of multiplying keeps a
    // huge count from overflowing. On failure the result is 0, so the callers' loops do not run.
    const std::uint64_t n = Var();
    if (ok() && (n > max || (minBytes > 0 && n > left() / minBytes)))
      Fail(std::string("the ") + what + " count " + std::to_string(n) + " is more than the file holds");
    return ok() ? n : 0;
  }
  std::int64_t SignedVar() { return UnZigZag(Var()); }
  float F32() { return BitCast<float>(U32()); }
  std::string Text() {
    const std::uint64_t n = Count("text length", kMaxText, 1);
    if (!ok()) return {};
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), n);
    at_ += n;
    return s;
  }
  ReplayRecord::Values Values() {
    ReplayRecord::Values values;
    const std::uint64_t n = Count("named value", kMaxEntries, 2);
    for (std::uint64_t i = 0; i < n && ok(); ++i) {
      std::string name = Text();
      std::string value = Text();
      values.emplace_back(std::move(name), std::move(value));
    }
    return values;
  }
  float Coordinate(float& last) {
    const std::uint64_t v = Var();
    if (v & 1) {
      // The writer produces no odd number but 1, so another one means the stream is out of step.
      if (v != 1) Fail("a position is neither a change nor a number");
      last = F32();
    } else {
      // Repeats the addition the writer tested, so the position comes back exactly. `last` has to
      // pass through the same events in the same order as it did in writing.
      last += static_cast<float>(UnZigZag(v >> 1));
    }
    return last;
  }
  /// A small enum value below `count`.
  template <class E>
  E Enum(int count, const char* what) {
    const int v = U8();
    // An unknown value becomes 0 rather than an enum value outside the range; the recorded failure
    // tells the caller not to use it.
    if (ok() && v >= count) Fail(std::string("unknown ") + what + " " + std::to_string(v));
    return static_cast<E>(ok() ? v : 0);
  }

 private:
  bool Need(size_t n) {
    if (!ok()) return false;
    if (left() < n) {
      Fail("the file ends early (truncated)");
      return false;
    }
    return true;
  }

  std::span<const std::uint8_t> bytes_;
  size_t at_ = 0;
  std::string error_;
};

constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = static_cast<int>(GamepadButton::Count);
constexpr int kAxes = static_cast<int>(GamepadAxis::Count);
// Pause has to stay the last action, since higher numbers are refused on reading.
constexpr int kActions = static_cast<int>(InputAction::Pause) + 1;

void WriteState(Writer& w, const InputState& s) {
  // For keys and buttons just the held sets are kept. Positions and axes are stored as raw floats,
  // so the replay starts from exactly the recorded values.
  w.U64(s.keys.held.to_ullong());
  w.U8(static_cast<std::uint8_t>(s.mouseButtons.held.to_ullong()));
  w.F32(s.mousePosition.x);
  w.F32(s.mousePosition.y);
  w.Var(s.touches.size());
  for (const Touch& t : s.touches) {
    w.SignedVar(t.fingerId);
    w.F32(t.position.x);
    w.F32(t.position.y);
    w.U8(static_cast<std::uint8_t>(t.phase));
  }
  w.Var(s.gamepads.size());
  for (const GamepadState& pad : s.gamepads) {
    w.SignedVar(pad.id);
    w.U64(pad.buttons.held.to_ullong());
    for (float a : pad.axes) w.F32(a);
  }
}

InputState ReadState(Reader& r) {
  InputState s;
  s.keys.held = r.U64();
  s.mouseButtons.held = r.U8();
  s.mousePosition.x = r.F32();
  s.mousePosition.y = r.F32();
  // Ten bytes is the least a finger takes: one for a short id, eight for the position and one for
  // the phase.
  const std::uint64_t touches = r.Count("finger", kMaxEntries, 10);
  for (std::uint64_t i = 0; i < touches && r.ok(); ++i) {
    Touch t;
    t.fingerId = r.SignedVar();
    t.position.x = r.F32();
    t.position.y = r.F32();
    t.phase = r.Enum<TouchPhase>(static_cast<int>(TouchPhase::Ended) + 1, "finger phase");
    s.touches.push_back(t);
  }
  // Nine bytes is a lower bound, a short id and the eight bytes of buttons; the axes come on top.
  const std::uint64_t pads = r.Count("pad", kMaxEntries, 9);
  for (std::uint64_t i = 0; i < pads && r.ok(); ++i) {
    GamepadState pad;
    pad.id = static_cast<int>(r.SignedVar());
    pad.buttons.held = r.U64();
    for (float& a : pad.axes) a = r.F32();
    s.gamepads.push_back(pad);
  }
  return s;
}

template <class E>
void WriteList(Writer& w, const std::vector<E>& list) {
  w.Var(list.size());
  for (E e : list) w.U8(static_cast<std::uint8_t>(e));
}

template <class E>
std::vector<E> ReadList(Reader& r, int count, const char* what) {
  // Count returns 0 on failure, which makes the list empty. If a later element fails, the rest are
  // filled with the value 0 and the reader's error stands.
  std::vector<E> list(r.Count(what, kMaxEntries, 1));
  for (E& e : list) e = r.Enum<E>(count, what);
  return list;
}

void WriteBindings(Writer& w, const std::vector<ActionBinding>& bindings) {
  w.Var(bindings.size());
  for (const ActionBinding& b : bindings) {
    w.U8(static_cast<std::uint8_t>(b.action));
    WriteList(w, b.keys);
    WriteList(w, b.negativeKeys);
    WriteList(w, b.buttons);
    WriteList(w, b.negativeButtons);
    w.U8(static_cast<std::uint8_t>(b.axis));
  }
}

std::vector<ActionBinding> ReadBindings(Reader& r) {
  // Six bytes is a binding with four empty lists: the action, four zero counts and the axis.
  std::vector<ActionBinding> bindings(r.Count("binding", kMaxEntries, 6));
  for (ActionBinding& b : bindings) {
    b.action = r.Enum<InputAction>(kActions, "action");
    b.keys = ReadList<KeyCode>(r, kKeys, "key");
    b.negativeKeys = ReadList<KeyCode>(r, kKeys, "key");
    b.buttons = ReadList<GamepadButton>(r, kButtons, "pad button");
    b.negativeButtons = ReadList<GamepadButton>(r, kButtons, "pad button");
    b.axis = r.Enum<GamepadAxis>(kAxes, "pad axis");
  }
  return bindings;
}

void WriteEvent(Writer& w, const InputEvent& e, Vector2& lastPosition) {
  w.U8(static_cast<std::uint8_t>(e.type));
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: w.U8(static_cast<std::uint8_t>(e.key)); break;
    case Type::MouseButtonDown:
    case Type::MouseButtonUp: w.U8(static_cast<std::uint8_t>(e.mouseButton)); break;
    case Type::GamepadButtonDown:
    case Type::GamepadButtonUp: w.U8(static_cast<std::uint8_t>(e.button)); break;
    case Type::GamepadAxisMotion:
      w.U8(static_cast<std::uint8_t>(e.axis));
      w.F32(e.axisValue);
      break;
    default: break;
  }
  // The id and position follow the fields of the switch, in an order ReadEvent repeats.
  // `lastPosition` is shared by mouse and touch events, so both sides must update it for the same
  // types.
  if (HasTouch(e.type)) w.SignedVar(e.touchId);
  if (HasPad(e.type)) w.SignedVar(e.gamepad);
  if (HasPosition(e.type)) {
    w.Coordinate(e.position.x, lastPosition.x);
    w.Coordinate(e.position.y, lastPosition.y);
  }
}

InputEvent ReadEvent(Reader& r, Vector2& lastPosition) {
  InputEvent e;
  e.type = r.Enum<Type>(kLastType + 1, "event type");
  switch (e.type) {
    case Type::KeyDown:
    case Type::KeyUp: e.key = r.Enum<KeyCode>(kKeys, "key"); break;
    case Type::MouseButtonDown:
    // Buttons 0 to 2 are accepted.
    case Type::MouseButtonUp: e.mouseButton = r.Enum<int>(3, "mouse button"); break;
    case Type::GamepadButtonDown:
    case Type::GamepadButtonUp: e.button = r.Enum<GamepadButton>(kButtons, "pad button"); break;
    case Type::GamepadAxisMotion:
      e.axis = r.Enum<GamepadAxis>(kAxes, "pad axis");
      e.axisValue = r.F32();
      break;
    default: break;
  }
  if (HasTouch(e.type)) e.touchId = r.SignedVar();
  if (HasPad(e.type)) e.gamepad = static_cast<int>(r.SignedVar());
  if (HasPosition(e.type)) {
    e.position.x = r.Coordinate(lastPosition.x);
    e.position.y = r.Coordinate(lastPosition.y);
  }
  return e;
}

// The frames as runs: a run is frames of one time of which only the last may
// have events. Each run: (length - 1) << 1 | has events, the change of time
// from the run before, then the count of events and the events.
void WriteFrames(Writer& w, const InputTape& tape) {
  w.Var(tape.frames());
  w.Var(tape.events.size());
  Vector2 lastPosition;
  std::int64_t lastTicks = 0;
  size_t event = 0;
  for (size_t f = 0; f < tape.frames();) {
    const std::uint32_t ticks = tape.frameTicks[f];
    size_t end = f;  // the run's last frame
    // Looks just at the next unwritten event, so tape.events must be sorted by frame; one out of
    // order would hold up those behind it.
    auto hasEvents = [&](size_t frame) { return event < tape.events.size() && tape.events[event].frame == frame; };
    while (!hasEvents(end) && end + 1 < tape.frames() && tape.frameTicks[end + 1] == ticks) ++end;
    const bool events = hasEvents(end);
    // With times 16, 16, 16, 33 and one event in frame 2, the first run ends at frame 2 and its
    // head is 2 << 1 | 1 = 5, with a time change of 16. The second run has head 0 and a change of
    // 17.
    w.Var(static_cast<std::uint64_t>(end - f) << 1 | (events ? 1 : 0));
    w.SignedVar(static_cast<std::int64_t>(ticks) - lastTicks);
    lastTicks = ticks;
    if (events) {
      size_t last = event;
      while (last < tape.events.size() && tape.events[last].frame == end) ++last;
      w.Var(last - event);
      for (; event < last; ++event) WriteEvent(w, tape.events[event].event, lastPosition);
    }
    f = end + 1;
  }
}

void ReadFrames(Reader& r, InputTape& tape) {
  // No minimum size per frame, since a single run can stand for many frames; kMaxFrames is the
  // bound.
  const std::uint64_t frames = r.Count("frame", kMaxFrames, 0);
  const std::uint64_t events = r.Count("event", kMaxFrames, 1);
  if (!r.ok()) return;
  // A run of a million frames fits in a few bytes: only the events and the
  // runs bound the memory, so frames are reserved as they come.
  tape.events.reserve(events);
  Vector2 lastPosition;
  std::int64_t ticks = 0;
  while (tape.frames() < frames && r.ok()) {
    const std::uint64_t head = r.Var();
    const std::uint64_t length = (head >> 1) + 1;
    ticks += r.SignedVar();
    if (!r.ok()) return;
    // Subtracting is sound because the loop runs while frames are missing, and it avoids a sum
    // that a huge length could overflow. The check must come before the insert below, which
    // allocates `length` entries.
    if (length > frames - tape.frames()) return r.Fail("a run of frames goes past the last frame");
    if (ticks < 0 || ticks > UINT32_MAX) return r.Fail("a frame time is out of range");
    tape.frameTicks.insert(tape.frameTicks.end(), length, static_cast<std::uint32_t>(ticks));
    if (!(head & 1)) continue;
    // The limit is what remains of the announced total, so too many events fail here and too few
    // after the loop.
    const std::uint64_t n = r.Count("event", events - tape.events.size(), 1);
    if (n == 0 && r.ok()) return r.Fail("a run of frames with events has none");
    // The run's frames are already on the tape, so frames() - 1 is its last frame, the one that
    // may carry events.
    for (std::uint64_t i = 0; i < n && r.ok(); ++i)
      tape.events.push_back({static_cast<std::uint32_t>(tape.frames() - 1), ReadEvent(r, lastPosition)});
  }
  if (r.ok() && tape.events.size() != events)
    r.Fail("the file holds " + std::to_string(tape.events.size()) + " events, not the " + std::to_string(events) +
           " it announces");
}
}  // namespace

// Gives the first match when a name occurs twice, and null when it is absent. The pointer leads
// into `values` and holds as long as that list is not changed.
const std::string* ReplayRecord::Find(const Values& values, std::string_view name) {
  for (const auto& [n, v] : values)
    if (n == name) return &v;
  return nullptr;
}

std::uint32_t ReplayFile::CheckSum(std::span<const std::uint8_t> bytes) { return Crc32(bytes); }

std::vector<std::uint8_t> ReplayFile::Encode(const ReplayRecord& record) {
  Writer w;
  w.bytes.assign(std::begin(kMagic), std::end(kMagic));
  w.U32(kFormatVersion);
  w.Text(record.gameVersion);
  w.Values(record.setup);
  WriteState(w, record.tape.initial);
  WriteBindings(w, record.tape.bindings);
  WriteFrames(w, record.tape);
  w.Values(record.result);
  // The sum is computed before U32 appends it, so it covers everything from the magic on but not
  // itself.
  w.U32(Crc32(w.bytes));
  // A member of a local object is not moved implicitly on return; without std::move the whole
  // stream would be copied.
  return std::move(w.bytes);
}

std::optional<ReplayRecord> ReplayFile::Decode(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a Kickdrive replay (it does not start with \"KDREPLAY\")";
    return std::nullopt;
  }
  Reader header(bytes.subspan(sizeof kMagic));
  const std::uint32_t version = header.U32();
  // Four bytes must remain after the version, so that the check sum split off below cannot overlap
  // the header.
  if (!header.ok() || header.left() < 4) {
    error = "the file ends early (truncated)";
    return std::nullopt;
  }
  // Tested before the check sum, so a replay of another format version is named as such instead of
  // being called damaged.
  if (version != kFormatVersion) {
    error = "a replay of format version " + std::to_string(version) + ", which this game cannot play (it plays version " +
            std::to_string(kFormatVersion) + ")";
    return std::nullopt;
  }
  const std::span<const std::uint8_t> content = bytes.first(bytes.size() - 4);
  const std::span<const std::uint8_t> check = bytes.last(4);
  // The last byte is widened to unsigned before its shift, because 0x80 or more shifted by 24
  // would reach the sign bit of an int.
  const std::uint32_t stored = check[0] | check[1] << 8 | check[2] << 16 | static_cast<std::uint32_t>(check[3]) << 24;
  if (Crc32(content) != stored) {
    error = "the file is damaged or cut short (its check sum does not match)";
    return std::nullopt;
  }
  ReplayRecord record;
  Reader r(content.subspan(sizeof kMagic + 4));
  record.gameVersion = r.Text();
  record.setup = r.Values();
  record.tape.initial = ReadState(r);
  record.tape.bindings = ReadBindings(r);
  ReadFrames(r, record.tape);
  record.result = r.Values();
  // A matching check sum does not prove that the fields use up the content, so leftover bytes are
  // refused too.
  if (r.ok() && r.left() != 0) r.Fail(std::to_string(r.left()) + " stray bytes before the check sum");
  if (!r.ok()) {
    error = "the file is not a whole replay: " + r.error();
    return std::nullopt;
  }
  return record;
}

bool ReplayFile::Write(const std::string& path, const ReplayRecord& record, std::string& error) {
  return AtomicFile::Replace(path, Encode(record), error);
}

std::optional<ReplayRecord> ReplayFile::Read(const std::string& path, std::string& error) {
  std::vector<std::uint8_t> bytes;
  switch (RegularFile::Read(path, kMaxFileBytes, bytes, error)) {
    case RegularFile::Status::Ok: return Decode(bytes, error);
    // Replaces the system's wording with a plain one; the other failures keep the reason
    // RegularFile::Read gave.
    case RegularFile::Status::Missing: error = "there is no such file"; return std::nullopt;
    default: return std::nullopt;
  }
}
