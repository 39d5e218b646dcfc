/*
 * Reads an MS-NRBF byte stream into a value tree in two passes. Parser walks the records once,
 * checks their form and stores objects, libraries and class layouts by id, leaving references as
 * plain ids. Resolver then starts at the root id and follows those references into nested values,
 * folding list classes into ListValue and refusing cycles. Parse must have finished before
 * anything is resolved, because Resolver looks ids up without checking them again. Both passes
 * keep to the same ReaderLimits and report bad content as FormatError.
 */
#include "platform/nrbf/Reader.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/BitCast.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Records.h"

namespace nrbf {
namespace {

// --- The stream's records, before they are turned into a tree.

struct TypeInfo {
  BinaryType type = BinaryType::Object;
  PrimitiveType primitive = PrimitiveType::Null;  // for Primitive and PrimitiveArray
};

// Shared by the objects of a class: a ClassWithId record carries no names or types and takes the
// layout of an earlier object. memberNames and memberTypes run in parallel, and the values of each
// object follow the same order.
struct ClassLayout {
  std::string name;
  std::vector<std::string> memberNames;
  std::vector<TypeInfo> memberTypes;
  bool system = false;
  // Stays 0 for system classes, which name no library in the stream.
  std::int32_t libraryId = 0;
};

// Strings, arrays and class objects are held as references even when their record stood inline, so
// Resolver has a single way to follow them.
struct RawValue {
  enum class Kind : std::uint8_t { Null, Primitive, Reference };
  Kind kind = Kind::Null;
  PrimitiveType primitive = PrimitiveType::Null;
  std::uint64_t bits = 0;  // Boolean, Int32 and Single; other primitives are only skipped
  std::int32_t reference = 0;
};

// One struct serves three kinds of object; `kind` tells which of the fields below are filled.
struct RawObject {
  enum class Kind : std::uint8_t { Class, Array, String };
  Kind kind = Kind::Class;
  std::shared_ptr<const ClassLayout> layout;  // classes
  std::vector<RawValue> values;               // members or elements
  std::string text;                           // strings
  TypeInfo elementType;                       // arrays
  bool vector = true;                         // arrays: one dimension, counted from 0
};

const char* PrimitiveName(PrimitiveType p) {
  switch (p) {
    case PrimitiveType::Boolean: return "Boolean";
    case PrimitiveType::Byte: return "Byte";
    case PrimitiveType::Char: return "Char";
    case PrimitiveType::Decimal: return "Decimal";
    case PrimitiveType::Double: return "Double";
    case PrimitiveType::Int16: return "Int16";
    case PrimitiveType::Int32: return "Int32";
    case PrimitiveType::Int64: return "Int64";
    case PrimitiveType::SByte: return "SByte";
    case PrimitiveType::Single: return "Single";
    case PrimitiveType::TimeSpan: return "TimeSpan";
    case PrimitiveType::DateTime: return "DateTime";
    case PrimitiveType::UInt16: return "UInt16";
    case PrimitiveType::UInt32: return "UInt32";
    case PrimitiveType::UInt64: return "UInt64";
    default: return "?";
  }
}

// Decodes each sequence to its code point, since the bit patterns alone would let through overlong
// forms, surrogates and values above 0x10ffff. An empty span is valid.
bool ValidUtf8(std::span<const std::uint8_t> s) {
  size_t i = 0;
  while (i < s.size()) {
    const std::uint8_t c = s[i];
    size_t n = 0;
    std::uint32_t code = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xe0) == 0xc0) {
      n = 1, code = c & 0x1f;
    } else if ((c & 0xf0) == 0xe0) {
      n = 2, code = c & 0x0f;
    } else if ((c & 0xf8) == 0xf0) {
      n = 3, code = c & 0x07;
    } else {
      return false;
    }
    // The last byte of the sequence is at i + n, so a two-byte sequence starting at 4 needs a span
    // of at least 6 bytes.
    if (i + n >= s.size()) return false;
    for (size_t k = 1; k <= n; ++k) {
      if ((s[i + k] & 0xc0) != 0x80) return false;
      code = (code << 6) | (s[i + k] & 0x3f);
    }
    // Indexed by the number of continuation bytes: the smallest code that needs that many. The
    // bytes C0 80 decode to 0, which is below 0x80, so this overlong form is refused.
    static constexpr std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
    i += n + 1;
  }
  return true;
}

// --- Reading the records.

class Parser {
 public:
  Parser(std::span<const std::uint8_t> bytes, const ReaderLimits& limits, size_t* trailing)
      : data_(bytes), limits_(limits), trailing_(trailing) {}

  // Returns the id of the root object. To be called once per parser, since it starts at the first
  // byte and fills the maps that Resolver reads.
  std::int32_t Parse() {
    if (data_.empty() || data_[0] != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader))
      Fail("not an MS-NRBF stream: it does not start with a header record");
    ++pos_;
    const std::int32_t rootId = I32();
    I32();  // header id: not used
    const std::int32_t major = I32(), minor = I32();
    if (major != 1 || minor != 0)
      Fail("format version " + std::to_string(major) + "." + std::to_string(minor) + " is not 1.0");
    // Each turn consumes one top-level record with everything nested in it, so the next byte is a
    // record type again. A stream without an end record fails in U8 when the bytes run out.
    for (;;) {
      const auto type = static_cast<RecordType>(U8());
      if (type == RecordType::MessageEnd) break;
      if (type == RecordType::BinaryLibrary) {
        ReadLibrary();
      } else if (IsObjectRecord(type)) {
        ReadObject(type, 1);
      } else {
        Fail(RecordName(type) + " cannot stand at the top of the stream");
      }
    }
    // pos_ is now just behind the end record, so the difference is the number of bytes that follow
    // it.
    if (trailing_) *trailing_ = data_.size() - pos_;
    else if (pos_ != data_.size())
      Fail(std::to_string(data_.size() - pos_) + " bytes follow the end record");
    // References can only be judged here, because a record may name an object or a library that is
    // defined further on in the stream.
    for (std::int32_t id : references_)
      if (!objects_.count(id)) Fail("a reference names object " + std::to_string(id) + ", which the stream never defines");
    for (std::int32_t id : libraryReferences_)
      if (!libraries_.count(id)) Fail("a class names library " + std::to_string(id) + ", which the stream never defines");
    if (!objects_.count(rootId)) Fail("the header names root object " + std::to_string(rootId) + ", which the stream never defines");
    return rootId;
  }

  const std::unordered_map<std::int32_t, RawObject>& objects() const { return objects_; }
  const std::unordered_map<std::int32_t, std::string>& libraries() const { return libraries_; }

 private:
  // The offset is where reading stood when the fault was noticed, often just behind the value at
  // fault: Count and Id have already consumed their four bytes.
  [[noreturn]] void Fail(const std::string& what) const {
    throw FormatError("offset " + std::to_string(pos_) + ": " + what);
  }

  // The records that define an object under an id. ReadObject needs a case for each type listed
  // here, as its default case fails.
  static bool IsObjectRecord(RecordType t) {
    switch (t) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  static std::string RecordName(RecordType t) {
    switch (t) {
      case RecordType::SerializedStreamHeader: return "a second header record";
      case RecordType::MemberPrimitiveTyped: return "a primitive value record";
      case RecordType::MemberReference: return "a reference record";
      case RecordType::ObjectNull:
      case RecordType::ObjectNullMultiple256:
      case RecordType::ObjectNullMultiple: return "a null record";
      case RecordType::MethodCall:
      case RecordType::MethodReturn: return "a remote method record";
      default: return "record type " + std::to_string(static_cast<int>(t));
    }
  }

  // --- bounded reads
  void Need(size_t n) const {
    // Compares with the bytes left instead of adding n to pos_, so a huge n cannot overflow. pos_
    // never passes the end, so the subtraction cannot wrap either.
    if (n > data_.size() - pos_)
      Fail("the stream ends early: " + std::to_string(n) + " bytes needed, " + std::to_string(data_.size() - pos_) +
           " left");
  }
  size_t Left() const { return data_.size() - pos_; }
  std::uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  // Assembled byte by byte, so the result does not depend on the machine's byte order: 01 02 00 00
  // gives 513.
  std::uint64_t Bytes(size_t n) {  // little-endian, n <= 8
    Need(n);
    std::uint64_t v = 0;
    for (size_t k = 0; k < n; ++k) v |= std::uint64_t{data_[pos_ + k]} << (8 * k);
    pos_ += n;
    return v;
  }
  std::int32_t I32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Bytes(4))); }
  std::int32_t Count(const char* what) {
    const std::int32_t n = I32();
    if (n < 0) Fail(std::string(what) + " is negative (" + std::to_string(n) + ")");
    return n;
  }
  // Ids are signed and negative ones are accepted; only 0 is refused.
  std::int32_t Id(const char* what) {
    const std::int32_t id = I32();
    if (id == 0) Fail(std::string(what) + " is 0");
    return id;
  }
  // The length comes first, in groups of seven bits with the lowest group first; a set high bit
  // means that another byte follows. The bytes AC 02 give 44 + 2 x 128 = 300.
  std::string String() {
    std::uint32_t length = 0;
    for (int k = 0;; ++k) {
      const std::uint8_t b = U8();
      // The fifth byte supplies bits 28 to 30, so only its lowest three bits may be set. That also
      // excludes the continuation bit, which ends the loop after five bytes at the latest.
      if (k == 4 && b > 0x07) Fail("a string length does not fit in 31 bits");
      length |= std::uint32_t{b & 0x7fu} << (7 * k);
      if (!(b & 0x80)) break;
    }
    // Has to come before subspan, whose behaviour is undefined for a range beyond the data.
    if (length > Left()) Fail("a string of " + std::to_string(length) + " bytes, but only " + std::to_string(Left()) + " left");
    std::span<const std::uint8_t> text = data_.subspan(pos_, length);
    if (!ValidUtf8(text)) Fail("a string is not valid UTF-8");
    pos_ += length;
    return std::string(text.begin(), text.end());
  }

  // The byte is checked before the cast, so that no unknown type reaches PrimitiveSize, whose
  // default would take it for an eight-byte value.
  PrimitiveType ReadPrimitiveType() {
    const std::uint8_t p = U8();
    if (p == 0 || p == 4 || p > 16) Fail("primitive type " + std::to_string(p) + " is not valid here");
    return static_cast<PrimitiveType>(p);
  }

  // Fixed byte size of a primitive, or 0 for the variable-sized Char and Decimal.
  static size_t PrimitiveSize(PrimitiveType p) {
    switch (p) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: return 1;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: return 2;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: return 4;
      case PrimitiveType::Char:
      case PrimitiveType::Decimal: return 0;
      // Double, Int64, UInt64, TimeSpan and DateTime.
      default: return 8;
    }
  }

  // Decimal (stored as text) and Char are checked and passed over with `bits` left at 0, so that
  // the position is right for the next value. Whether a type is allowed at all is decided in
  // Resolver, and only for values reachable from the root.
  RawValue ReadPrimitive(PrimitiveType p) {
    RawValue v{RawValue::Kind::Primitive, p, 0, 0};
    if (p == PrimitiveType::Decimal) {
      String();
    } else if (p == PrimitiveType::Char) {
      const std::uint8_t lead = U8();
      // A lead byte that fits no pattern also counts as having three more bytes; it then fails in
      // Need or in ValidUtf8.
      const size_t extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : 3;
      Need(extra);
      // Starts one byte back, to check the lead byte together with its continuation bytes.
      if (!ValidUtf8(data_.subspan(pos_ - 1, extra + 1))) Fail("a Char is not valid UTF-8");
      pos_ += extra;
    } else {
      v.bits = Bytes(PrimitiveSize(p));
      if (p == PrimitiveType::Boolean && v.bits > 1) Fail("a Boolean byte is " + std::to_string(v.bits) + ", not 0 or 1");
    }
    return v;
  }

  TypeInfo ReadTypeEnum() {
    const std::uint8_t t = U8();
    if (t > 7) Fail("member type " + std::to_string(t) + " is not valid");
    return {static_cast<BinaryType>(t)};
  }

  // Only these types carry further bytes, which must be consumed even where they are not kept. The
  // class name is not compared with the object that later fills the member; the library id is
  // noted so that Parse can check that it is defined.
  void ReadTypeAdditionalInfo(TypeInfo& info) {
    switch (info.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: info.primitive = ReadPrimitiveType(); break;
      case BinaryType::SystemClass: String(); break;
      case BinaryType::Class:
        String();
        libraryReferences_.push_back(I32());
        break;
      default: break;
    }
  }

  void ReadLibrary() {
    const std::int32_t id = Id("a library id");
    std::string name = String();
    if (!libraries_.emplace(id, std::move(name)).second) Fail("library " + std::to_string(id) + " is defined twice");
  }

  // The limit is checked before the insertion, so exactly maxObjects objects fit. try_emplace
  // leaves an existing entry untouched, which is how a second definition of an id shows.
  RawObject& Define(std::int32_t id, RawObject::Kind kind) {
    if (objects_.size() >= limits_.maxObjects) Fail("more than " + std::to_string(limits_.maxObjects) + " objects");
    auto [it, added] = objects_.try_emplace(id);
    if (!added) Fail("object " + std::to_string(id) + " is defined twice");
    it->second.kind = kind;
    return it->second;
  }

  // The limit covers all arrays together: with maxElements at 100, arrays of 60 and 50 fail at the
  // second, as only 40 are left. elements_ never exceeds the limit, so the subtraction cannot
  // wrap.
  void ReserveElements(std::uint64_t count) {
    if (count > limits_.maxElements - elements_)
      Fail("arrays hold more than " + std::to_string(limits_.maxElements) + " elements in all");
    elements_ += count;
  }

  // Reads one object record (its type byte already read); returns its id.
  std::int32_t ReadObject(RecordType type, int depth) {
    // Bounds the recursion from here through ReadMembers or ReadArray and ReadValueRecord back to
    // here, and with it the use of the call stack.
    if (depth > limits_.maxDepth) Fail("records nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
    switch (type) {
      case RecordType::BinaryObjectString: {
        const std::int32_t id = Id("an object id");
        std::string text = String();
        Define(id, RawObject::Kind::String).text = std::move(text);
        return id;
      }
      case RecordType::ClassWithId: {
        const std::int32_t id = Id("an object id");
        const std::int32_t metadataId = I32();
        // layouts_ holds only objects whose own record spelled out the class. The id of an object
        // that itself reused a class is therefore not found.
        auto found = layouts_.find(metadataId);
        if (found == layouts_.end())
          Fail("object " + std::to_string(id) + " reuses the class of object " + std::to_string(metadataId) +
               ", which is not defined before it");
        RawObject& object = Define(id, RawObject::Kind::Class);
        object.layout = found->second;
        object.values = ReadMembers(*object.layout, depth);
        return id;
      }
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: return ReadClass(type, depth);
      case RecordType::ArraySinglePrimitive: {
        const std::int32_t id = Id("an object id");
        const std::int32_t length = Count("an array length");
        TypeInfo element{BinaryType::Primitive, ReadPrimitiveType()};
        return ReadArray(id, element, length, true, depth);
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        const std::int32_t id = Id("an object id");
        const std::int32_t length = Count("an array length");
        TypeInfo element{type == RecordType::ArraySingleString ? BinaryType::String : BinaryType::Object};
        return ReadArray(id, element, length, true, depth);
      }
      case RecordType::BinaryArray: {
        const std::int32_t id = Id("an object id");
        const std::uint8_t shape = U8();
        if (shape > 5) Fail("array shape " + std::to_string(shape) + " is not valid");
        const std::int32_t rank = I32();
        if (rank < 1 || rank > 32) Fail("an array rank of " + std::to_string(rank));
        // The product of all lengths, held at one above the limit once it exceeds it. With a limit
        // of 1000 it stays at 1001, and 1001 times the largest Int32 is still far below 2^64. A
        // later length of 0 brings it back to 0, an empty array.
        std::uint64_t count = 1;
        for (std::int32_t r = 0; r < rank; ++r) {
          count *= static_cast<std::uint64_t>(Count("an array length"));
          if (count > limits_.maxElements) count = limits_.maxElements + 1;  // refused below, without overflow
        }
        const auto arrayType = static_cast<BinaryArrayType>(shape);
        const bool offsets = arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset ||
                             arrayType == BinaryArrayType::RectangularOffset;
        bool zeroBased = true;
        // I32() stands left of && so that every lower bound is consumed even after one that is not
        // 0; otherwise the element type would be read from the wrong place.
        if (offsets)
          for (std::int32_t r = 0; r < rank; ++r) zeroBased = I32() == 0 && zeroBased;
        TypeInfo element = ReadTypeEnum();
        ReadTypeAdditionalInfo(element);
        // A jagged array counts as a vector, being one-dimensional with arrays as elements. Arrays
        // of other shapes are still read in full, but Resolver::List does not accept them as list
        // items.
        const bool vector = rank == 1 && zeroBased &&
                            (arrayType == BinaryArrayType::Single || arrayType == BinaryArrayType::Jagged ||
                             arrayType == BinaryArrayType::SingleOffset || arrayType == BinaryArrayType::JaggedOffset);
        return ReadArray(id, element, count, vector, depth);
      }
      default: Fail(RecordName(type) + " is not an object");
    }
  }

  std::int32_t ReadClass(RecordType type, int depth) {
    const bool system =
        type == RecordType::SystemClassWithMembers || type == RecordType::SystemClassWithMembersAndTypes;
    const bool typed =
        type == RecordType::SystemClassWithMembersAndTypes || type == RecordType::ClassWithMembersAndTypes;
    const std::int32_t id = Id("an object id");
    auto layout = std::make_shared<ClassLayout>();
    layout->name = String();
    layout->system = system;
    const std::int32_t count = Count("a member count");
    // Each member name takes at least its length byte, so a count above the bytes left cannot be
    // right. Refusing it here keeps the reserve below from asking for memory the stream cannot
    // fill.
    if (static_cast<size_t>(count) > Left()) Fail(std::to_string(count) + " members, but only " + std::to_string(Left()) + " bytes left");
    layout->memberNames.reserve(count);
    for (std::int32_t k = 0; k < count; ++k) layout->memberNames.push_back(String());
    layout->memberTypes.resize(count);  // without types, every member is a record
    if (typed) {
      // The stream holds the type bytes of all members first and then the additional information
      // of those that have any, so the two loops cannot be merged.
      for (TypeInfo& t : layout->memberTypes) t = ReadTypeEnum();
      for (TypeInfo& t : layout->memberTypes) ReadTypeAdditionalInfo(t);
    }
    if (!system) {
      layout->libraryId = I32();
      libraryReferences_.push_back(layout->libraryId);
    }
    // The object and its layout are entered before the members are read, so that an object nested
    // in them can already reuse this class by its id.
    RawObject& object = Define(id, RawObject::Kind::Class);
    object.layout = layout;
    layouts_[id] = layout;
    object.values = ReadMembers(*layout, depth);
    return id;
  }

  // Yields exactly one value for each member type, since a run of nulls is refused when no place
  // for its length is given. Resolver relies on this when it pairs names with values by index.
  std::vector<RawValue> ReadMembers(const ClassLayout& layout, int depth) {
    std::vector<RawValue> values;
    values.reserve(layout.memberTypes.size());
    for (const TypeInfo& t : layout.memberTypes)
      values.push_back(t.type == BinaryType::Primitive ? ReadPrimitive(t.primitive) : ReadValueRecord(depth, nullptr));
    return values;
  }

  // For several dimensions `count` is the product of the lengths, and the elements lie one after
  // another in a single vector.
  std::int32_t ReadArray(std::int32_t id, TypeInfo element, std::uint64_t count, bool vector, int depth) {
    ReserveElements(count);
    if (element.type == BinaryType::Primitive) {
      const size_t size = PrimitiveSize(element.primitive);
      // An element takes at least its fixed size, or one byte for Char and Decimal, whose size is
      // given as 0. With 10 bytes left, an array of 2 Int32 values passes and one of 3 fails
      // before anything is allocated.
      if (count > Left() / std::max<size_t>(size, 1))
        Fail("an array of " + std::to_string(count) + " " + PrimitiveName(element.primitive) + " values, but only " +
             std::to_string(Left()) + " bytes left");
    }
    RawObject& defined = Define(id, RawObject::Kind::Array);
    defined.elementType = element;
    defined.vector = vector;
    std::vector<RawValue> values;
    // Arrays of objects may rightly have more elements than bytes left, as one short record can
    // stand for many nulls. The reservation is capped by the bytes left, and the vector grows if
    // such runs need more.
    values.reserve(static_cast<size_t>(std::min<std::uint64_t>(count, Left())));
    while (values.size() < count) {
      if (element.type == BinaryType::Primitive) {
        values.push_back(ReadPrimitive(element.primitive));
        continue;
      }
      std::int32_t run = 0;
      RawValue v = ReadValueRecord(depth, &run);
      // A single null leaves the run at 0 as well and is added like any other value.
      if (run == 0) {
        values.push_back(v);
        continue;
      }
      if (static_cast<std::uint64_t>(run) > count - values.size())
        Fail("a run of " + std::to_string(run) + " nulls overruns its array");
      // The added default RawValues are nulls. With 2 of 8 elements read, a run of 5 leads to 7,
      // while a run of 7 has been refused above.
      values.resize(values.size() + run);
    }
    defined.values = std::move(values);
    return id;
  }

  // Reads the record that stands for a member's or an element's value. In
  // an array (`nullRun` set), a run of nulls sets its length there.
  RawValue ReadValueRecord(int depth, std::int32_t* nullRun) {
    // Loops because library records may stand in front of the value; `continue` inside the switch
    // goes on to the next record.
    for (;;) {
      const auto type = static_cast<RecordType>(U8());
      switch (type) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          if (!nullRun) Fail("a run of nulls outside an array");
          *nullRun = type == RecordType::ObjectNullMultiple256 ? U8() : I32();
          // A run of 0 has to be refused, because ReadArray takes 0 to mean that there was no run.
          if (*nullRun <= 0) Fail("a run of " + std::to_string(*nullRun) + " nulls");
          return {};
        }
        case RecordType::MemberReference: {
          RawValue v{RawValue::Kind::Reference, PrimitiveType::Null, 0, Id("a referenced id")};
          references_.push_back(v.reference);
          return v;
        }
        case RecordType::MemberPrimitiveTyped: return ReadPrimitive(ReadPrimitiveType());
        default:
          // An inline object is stored under its own id and the value merely refers to it. It
          // needs no entry in references_, as it is defined by the time ReadObject returns.
          if (!IsObjectRecord(type)) Fail(RecordName(type) + " cannot stand for a value");
          return {RawValue::Kind::Reference, PrimitiveType::Null, 0, ReadObject(type, depth + 1)};
      }
    }
  }

  std::span<const std::uint8_t> data_;
  // Held by reference, and the stream's bytes as a span, so both must outlive the parser.
  const ReaderLimits& limits_;
  size_t* trailing_;  // where to count bytes after the end record; null: refuse them
  size_t pos_ = 0;
  // Elements claimed so far by all arrays, with runs of nulls counted in full.
  size_t elements_ = 0;
  // Node-based: an object's entry stays in place while the objects nested
  // in it are added, so a reference to it stays valid.
  std::unordered_map<std::int32_t, RawObject> objects_;
  std::unordered_map<std::int32_t, std::string> libraries_;
  // By the id of the object whose record spelled out the class.
  std::unordered_map<std::int32_t, std::shared_ptr<const ClassLayout>> layouts_;
  // Referenced ids, duplicates included, kept until the end record for the check in Parse.
  std::vector<std::int32_t> references_;
  std::vector<std::int32_t> libraryReferences_;
};

// --- Turning the records into the tree.

class Resolver {
 public:
  Resolver(const Parser& parser, const ReaderLimits& limits) : parser_(parser), limits_(limits) {}

  // Wrapping the root id in a reference sends it through the same checks as any other object. A
  // string or a list as root is refused.
  ClassValue Root(std::int32_t id) {
    Value root = Resolve({RawValue::Kind::Reference, PrimitiveType::Null, 0, id});
    if (ClassValue* c = std::get_if<ClassValue>(&root.data)) return std::move(*c);
    throw FormatError("the root object is " + root.KindName() + ", not an object of a class");
  }

 private:
  [[noreturn]] static void Fail(std::int32_t id, const std::string& what) {
    throw FormatError("object " + std::to_string(id) + ": " + what);
  }

  // An object referred to from several places is copied into the tree each time, so a short stream
  // can unfold into a large tree: if each object refers twice to the next, the eleventh is
  // resolved 1024 times. values_ counts every visit, and maxValues bounds this growth.
  Value Resolve(const RawValue& v) {
    if (++values_ > limits_.maxValues)
      throw FormatError("the stream holds more than " + std::to_string(limits_.maxValues) + " values");
    switch (v.kind) {
      case RawValue::Kind::Null: return Null{};
      case RawValue::Kind::Primitive:
        switch (v.primitive) {
          case PrimitiveType::Boolean: return v.bits != 0;
          case PrimitiveType::Int32: return static_cast<std::int32_t>(static_cast<std::uint32_t>(v.bits));
          case PrimitiveType::Single: return BitCast<float>(static_cast<std::uint32_t>(v.bits));
          default:
            throw FormatError(std::string(PrimitiveName(v.primitive)) + " values do not occur in these files");
        }
      case RawValue::Kind::Reference: break;
    }
    const std::int32_t id = v.reference;
    const RawObject& object = parser_.objects().at(id);
    if (object.kind == RawObject::Kind::String) return object.text;
    // List reads its array directly and never passes the array's id to Resolve, so an array
    // arriving here is a member's value, an element or the root.
    if (object.kind == RawObject::Kind::Array) Fail(id, "an array may only hold the items of a list");
    // open_ holds only the objects around this one, so the same object may appear twice side by
    // side but not inside itself. Without this check a cycle would recurse until the depth limit.
    if (std::find(open_.begin(), open_.end(), id) != open_.end()) Fail(id, "it contains itself");
    if (static_cast<int>(open_.size()) >= limits_.maxDepth)
      Fail(id, "objects nest deeper than " + std::to_string(limits_.maxDepth) + " levels");
    // The id is not popped when an exception passes. That does no harm, since Class catches errors
    // only to throw them on with more context, and the whole read ends.
    open_.push_back(id);
    Value out = object.layout->name.starts_with(kListClassPrefix) ? Value(List(id, object)) : Value(Class(id, object));
    open_.pop_back();
    return out;
  }

  ClassValue Class(std::int32_t id, const RawObject& object) {
    const ClassLayout& layout = *object.layout;
    // Parse has checked that the library is defined, so at() finds it. System classes get an empty
    // library name.
    ClassValue out{layout.name, layout.system ? std::string() : parser_.libraries().at(layout.libraryId), {}};
    out.members.reserve(layout.memberNames.size());
    for (size_t k = 0; k < layout.memberNames.size(); ++k) {
      // Each enclosing class puts its object and member in front of the message, so the finished
      // text leads from the root down to the value at fault.
      try {
        out.members.push_back({layout.memberNames[k], Resolve(object.values[k])});
      } catch (const FormatError& e) {
        Fail(id, "member " + layout.memberNames[k] + ": " + e.what());
      }
    }
    return out;
  }

  // Turns the saved fields of a .NET list into its items. _items is the backing array and may be
  // longer than the list; only the first _size elements count. _version must be there as an Int32,
  // but its value is not used.
  ListValue List(std::int32_t id, const RawObject& object) {
    const ClassLayout& layout = *object.layout;
    const RawValue* items = nullptr;
    const RawValue* size = nullptr;
    const RawValue* version = nullptr;
    for (size_t k = 0; k < layout.memberNames.size(); ++k) {
      const std::string& name = layout.memberNames[k];
      // `slot` points to the variable that belongs to the member's name. It is null for an unknown
      // name, and already filled when a name comes twice; both are refused.
      const RawValue** slot = name == "_items" ? &items : name == "_size" ? &size : name == "_version" ? &version : nullptr;
      if (!slot || *slot) Fail(id, "a list has the members _items, _size and _version, each once");
      *slot = &object.values[k];
    }
    if (!items || !size || !version) Fail(id, "a list has the members _items, _size and _version, each once");
    auto isInt32 = [](const RawValue* v) {
      return v->kind == RawValue::Kind::Primitive && v->primitive == PrimitiveType::Int32;
    };
    if (!isInt32(size) || !isInt32(version)) Fail(id, "a list's _size and _version are Int32 values");
    if (items->kind != RawValue::Kind::Reference) Fail(id, "a list's _items is null");
    const RawObject& array = parser_.objects().at(items->reference);
    if (array.kind != RawObject::Kind::Array || !array.vector)
      Fail(id, "a list's _items is not a one-dimensional array");
    const auto count = static_cast<std::int32_t>(static_cast<std::uint32_t>(size->bits));
    // An array of 8 with a _size of 5 is fine, and its last three elements are never resolved. A
    // _size of 9 is refused, as it would read past the array.
    if (count < 0 || static_cast<size_t>(count) > array.values.size())
      Fail(id, "a list's _size of " + std::to_string(count) + " does not fit its " +
                   std::to_string(array.values.size()) + " items");

    // The item type: "System.Collections.Generic.List`1[[Name, Library]]".
    const std::string& typeName = layout.name;
    if (!typeName.ends_with("]]")) Fail(id, "the list type " + typeName + " is malformed");
    // Cuts off the prefix and the closing "]]": for an item type written as [[PlayerCar, Game]]
    // this leaves "PlayerCar, Game", which is split at the first comma into the class name and the
    // library. Anything after a further comma stays part of the library name.
    const std::string argument =
        typeName.substr(std::string_view(kListClassPrefix).size(),
                        typeName.size() - std::string_view(kListClassPrefix).size() - 2);
    const size_t comma = argument.find(',');
    ListValue out;
    const std::string itemName = argument.substr(0, comma);
    if (itemName.empty()) Fail(id, "the list type " + typeName + " names no item type");
    // An Int32 list keeps itemClass empty, which is how ClassMap tells it from a list of objects.
    const bool ints = itemName == "System.Int32";
    if (!ints) {
      out.itemClass = itemName;
      if (comma != std::string::npos) {
        const size_t library = argument.find_first_not_of(' ', comma + 1);
        if (library != std::string::npos) out.itemLibrary = argument.substr(library);
      }
    }
    // The stored element type has to agree with the declared one: Int32 lists need an Int32 array,
    // and other lists must not have one. Arrays of other primitives pass this test and fail below
    // at the first item taken.
    const bool primitiveItems = array.elementType.type == BinaryType::Primitive;
    if (ints != (primitiveItems && array.elementType.primitive == PrimitiveType::Int32))
      Fail(id, "the items of a list of " + itemName + " are stored as " +
                   (primitiveItems ? PrimitiveName(array.elementType.primitive) : "objects"));
    out.items.reserve(count);
    for (std::int32_t k = 0; k < count; ++k) {
      Value item = Resolve(array.values[k]);
      // Null items are let through here and kept as Null; whether they are acceptable is left to
      // whoever maps the list.
      if (!ints && !item.As<ClassValue>() && !item.As<Null>())
        Fail(id, "list item " + std::to_string(k) + " is " + item.KindName() + ", not an object");
      out.items.push_back(std::move(item));
    }
    return out;
  }

  const Parser& parser_;
  const ReaderLimits& limits_;
  size_t values_ = 0;
  // Ids from the root down to the object being resolved, outermost first; its size is the current
  // depth.
  std::vector<std::int32_t> open_;
};

}  // namespace

// Passing no place for a count makes Parse refuse bytes behind the end record.
ClassValue Reader::Read(std::span<const std::uint8_t> bytes, const ReaderLimits& limits) {
  Parser parser(bytes, limits, nullptr);
  const std::int32_t root = parser.Parse();
  return Resolver(parser, limits).Root(root);
}

// Accepts data behind the end record and reports its length. The count is set as soon as the end
// record is found, so it is kept even if a later check throws; a fault before that leaves it at 0.
ClassValue Reader::ReadPrefix(std::span<const std::uint8_t> bytes, size_t& trailingBytes, const ReaderLimits& limits) {
  trailingBytes = 0;
  Parser parser(bytes, limits, &trailingBytes);
  const std::int32_t root = parser.Parse();
  return Resolver(parser, limits).Root(root);
}

}  // namespace nrbf
