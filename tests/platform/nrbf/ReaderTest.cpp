// The reader: the fixtures read to their decoded content; streams laid out
// in other valid ways read to the same content; everything else is refused
// with a FormatError that says what is wrong.
#include <gtest/gtest.h>

#include <functional>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "platform/nrbf/FormatError.h"
#include "platform/nrbf/Json.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/StreamBuilder.h"

namespace {
using nrbf::ClassValue;
using nrbf::FormatError;
using nrbf::Reader;

// Feeds byte streams to Reader::Read and checks either the decoded tree or the text of the
// FormatError. Some streams are fixture files; the others are assembled with StreamBuilder, where
// small helpers append the root, the list, the head of its items array and the entries. The
// callers choose the ids that tie these pieces together, so an id changed in one call must change
// in the records that refer to it. Accepted layouts are reduced to one line by Summary and
// compared, refused ones are matched against part of the message, and the last tests cut or alter
// the fixtures byte by byte.
const std::string kLib = "Kickdrive, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kEntry = "PromoDataSerializeableScript";

// The element type's library is part of the generic type's name, so a stream with another library
// needs that library's text here as well as in its library record.
std::string PromoListType(const std::string& library) {
  return "System.Collections.Generic.List`1[[" + kEntry + ", " + library + "]]";
}

// "Id:link:clicked" per entry of a promotion list, read through the tree.
std::string Summary(const ClassValue& root) {
  EXPECT_EQ(root.name, "PromoDataSrialized");
  const auto* list = root.Find("PromoListList")->As<nrbf::ListValue>();
  std::string out;
  // Each item is taken as an entry without a null check, so the unused array slots beyond _size
  // must already be gone from the tree.
  for (const nrbf::Value& item : list->items) {
    const ClassValue& e = *item.As<ClassValue>();
    out += std::to_string(*e.Find("Id")->As<std::int32_t>()) + ":" + *e.Find("gameLink")->As<std::string>() + ":" +
           (*e.Find("isPromoClicked")->As<bool>() ? "1" : "0") + ";";
  }
  return out;
}

// Pieces of promotion-list streams.
void Root(StreamBuilder& b, std::int32_t lib, std::int32_t list, const std::string& library = kLib) {
  // The root is object 1, which is why these streams start with Header(1). Its member is declared
  // as a system class (3) with the list's type name, and its value is a reference (9), so the list
  // itself may stand before or after it.
  b.B(5).I(1).S("PromoDataSrialized").I(1).S("PromoListList").B(3).S(PromoListType(library)).I(lib).B(9).I(list);
}
void List(StreamBuilder& b, std::int32_t id, std::int32_t lib, std::int32_t items, std::int32_t size,
          std::int32_t version, const std::string& library = kLib) {
  // A system class record (4) carries no library id of its own. The lib written below belongs to
  // the declared type of _items, an array of entries.
  b.B(4).I(id).S(PromoListType(library)).I(3).S("_items").S("_size").S("_version");
  // Member types come first, then the extra info in the same order: class name and library for
  // _items, then Int32 (8) for _size and for _version.
  b.B(4).B(0).B(0).S(kEntry + "[]").I(lib).B(8).B(8);
  b.B(9).I(items).I(size).I(version);
}
void ArrayHead(StreamBuilder& b, std::int32_t id, std::int32_t lib, std::int32_t length) {
  // Only the head: one dimension of `length` elements of the entry class. The caller must follow
  // it with records that fill exactly that many slots, where a run of nulls fills several at once.
  b.B(7).I(id).B(0).I(1).I(length).B(4).S(kEntry).I(lib);
}
void FullEntry(StreamBuilder& b, std::int32_t id, std::int32_t lib, int game, std::int32_t str, const std::string& link,
               bool clicked) {
  // Three type codes (primitive, string, primitive) are followed by extra info for the two
  // primitives only, Int32 (8) and Boolean (1), because a string needs none.
  b.B(5).I(id).S(kEntry).I(3).S("Id").S("gameLink").S("isPromoClicked").B(0).B(1).B(0).B(8).B(1).I(lib);
  b.I(game).B(6).I(str).S(link).B(clicked);
}
void ReusedEntry(StreamBuilder& b, std::int32_t id, std::int32_t metadata, int game, std::int32_t str,
                 const std::string& link, bool clicked) {
  // `metadata` is the object id of an entry already written in full, not a library id. Names and
  // types come from that entry, so the values must follow its member order and FullEntry has to
  // run first.
  b.B(1).I(id).I(metadata).I(game).B(6).I(str).S(link).B(clicked);
}

TEST(NrbfReaderTest, FixturesReadToTheirDecodedContent) {
  for (std::string name : {"GameState", "Promodata"}) {
    ClassValue root = Reader::Read(FixtureBytes("nrbf/" + name + ".Gd"));
    // The JSON fixture ends with a newline that ToJson does not produce.
    EXPECT_EQ(nrbf::ToJson(root) + "\n", FixtureText("nrbf/" + name + ".json")) << name;
  }
}

TEST(NrbfReaderTest, AcceptsEveryValidLayoutOfTheSameContent) {
  struct Case {
    const char* layout;
    std::function<void(StreamBuilder&)> build;
    // Shared by the layouts that don't give their own; the shared-string case overrides it because
    // its second link is "a" too.
    std::string content = "1:a:0;2:b:1;3:c:0;";
  } cases[] = {
      {"as the game writes it",
       [](StreamBuilder& b) {
         b.Header(1).Library(2, kLib);
         Root(b, 2, 3);
         List(b, 3, 2, 4, 3, 3);
         ArrayHead(b, 4, 2, 4);
         // Three references and one null fill the four slots, while _size is 3, so the null must
         // not show up as an item.
         b.B(9).I(5).B(9).I(6).B(9).I(7).B(10);
         FullEntry(b, 5, 2, 1, 8, "a", false);
         ReusedEntry(b, 6, 5, 2, 9, "b", true);
         ReusedEntry(b, 7, 5, 3, 10, "c", false);
         b.End();
       }},
      {"another library name, the exact capacity, any version",
       [](StreamBuilder& b) {
         const std::string other = "Kickdrive.Legacy, Version=0.9.0.0, Culture=neutral, PublicKeyToken=null";
         b.Header(1).Library(2, other);
         Root(b, 2, 3, other);
         List(b, 3, 2, 4, 3, 17, other);
         ArrayHead(b, 4, 2, 3);
         b.B(9).I(5).B(9).I(6).B(9).I(7);
         FullEntry(b, 5, 2, 1, 8, "a", false);
         ReusedEntry(b, 6, 5, 2, 9, "b", true);
         ReusedEntry(b, 7, 5, 3, 10, "c", false);
         b.End();
       }},
      {"referenced objects before their references, nulls in a long run, every class in full",
       [](StreamBuilder& b) {
         b.Header(1).Library(2, kLib);
         FullEntry(b, 7, 2, 3, 10, "c", false);
         FullEntry(b, 6, 2, 2, 9, "b", true);
         FullEntry(b, 5, 2, 1, 8, "a", false);
         ArrayHead(b, 4, 2, 8);
         // Three references plus a run of 5 nulls make the 8 slots. Record 14 holds its count in
         // four bytes, record 13 in one.
         b.B(9).I(5).B(9).I(6).B(9).I(7).B(14).I(5);
         List(b, 3, 2, 4, 3, 3);
         Root(b, 2, 3);
         b.End();
       }},
      {"items inline in the array, a library just before its first use, a shared string",
       [](StreamBuilder& b) {
         b.Header(1).Library(2, kLib);
         Root(b, 2, 3);
         List(b, 3, 2, 4, 3, 3);
         ArrayHead(b, 4, 2, 5);
         // A library record takes up no array slot: three entries and two nulls still make the
         // declared 5. The first entry names library 20 although the array declares its elements
         // from library 2.
         b.Library(20, "Elsewhere, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
         FullEntry(b, 5, 20, 1, 8, "a", false);
         b.B(1).I(6).I(5).I(2).B(9).I(8).B(1);  // its link is entry 1's string
         ReusedEntry(b, 7, 5, 3, 10, "c", false);
         b.B(10).B(10);
         b.End();
       },
       "1:a:0;2:a:1;3:c:0;"},
      {"members without types, in another order",
       [](StreamBuilder& b) {
         b.Header(1).Library(2, kLib);
         Root(b, 2, 3);
         List(b, 3, 2, 4, 3, 3);
         ArrayHead(b, 4, 2, 4);
         b.B(9).I(5).B(9).I(6).B(9).I(7).B(13).B(1);
         const std::pair<std::string, bool> entries[] = {{"a", false}, {"b", true}, {"c", false}};
         for (int k = 0; k < 3; ++k) {
           // Record 3 gives names but no types, so the two primitives must each carry their own:
           // record 8, a type code, then the value. For k = 1 this writes entry 6 with string 9,
           // "b", true and 2.
           b.B(3).I(5 + k).S(kEntry).I(3).S("gameLink").S("isPromoClicked").S("Id").I(2);
           b.B(6).I(8 + k).S(entries[k].first).B(8).B(1).B(entries[k].second).B(8).B(8).I(k + 1);
         }
         b.End();
       }},
  };
  for (const Case& c : cases) {
    StreamBuilder b;
    c.build(b);
    // Catching here ties the reason to the layout that failed and lets the remaining layouts run.
    try {
      EXPECT_EQ(Summary(Reader::Read(b.bytes)), c.content) << c.layout;
    } catch (const FormatError& e) {
      ADD_FAILURE() << c.layout << ": " << e.what();
    }
  }
}

// A class "X" whose one member is declared with `type` (and its extra info),
// followed by `value`.
std::vector<std::uint8_t> OneMember(std::vector<std::uint8_t> typeInfo, std::vector<std::uint8_t> value) {
  // The value sits directly after the library id. Since the class is object 1, a value of {9, 1,
  // 0, 0, 0} makes it refer to itself.
  StreamBuilder b;
  b.Header(1).Library(2, kLib).B(5).I(1).S("X").I(1).S("m");
  b.Append(typeInfo).I(2).Append(value).End();
  return b.bytes;
}

std::vector<std::uint8_t> NestedInline(int depth) {
  StreamBuilder b;
  b.Header(1).Library(2, kLib);
  // The next class record stands where the member's value belongs, so the nesting is in the
  // records themselves and no reference is involved. The null after the loop closes the innermost
  // one.
  for (int k = 1; k <= depth; ++k) b.B(5).I(k).S("X").I(1).S("m").B(2).I(2);
  b.B(10).End();
  return b.bytes;
}

// Objects 1..count at the top, each holding references to the next one.
std::vector<std::uint8_t> Chain(int count, int referencesEach) {
  // The records lie flat, so depth arises only when references are followed. With two references
  // each, object k is reached 2^(k-1) times: object 17 already 65536 times, though 30 objects stay
  // within the depth limit of 32.
  StreamBuilder b;
  b.Header(1).Library(2, kLib);
  for (int k = 1; k <= count; ++k) {
    b.B(5).I(k).S("X").I(referencesEach);
    for (int r = 0; r < referencesEach; ++r) b.S("m" + std::to_string(r));
    for (int r = 0; r < referencesEach; ++r) b.B(2);
    b.I(2);
    for (int r = 0; r < referencesEach; ++r) {
      // The last object holds nulls, so the chain ends without a dangling reference or a cycle.
      if (k < count) b.B(9).I(k + 1);
      else b.B(10);
    }
  }
  b.End();
  return b.bytes;
}

std::vector<std::uint8_t> IntListWith(std::vector<std::uint8_t> itemsRecord, std::int32_t size,
                                      bool nullItems = false) {
  // The root refers to list 3, whose _items refers to object 4, so `itemsRecord` must define
  // object 4. With `nullItems` nothing refers to it and the record can be left empty.
  StreamBuilder b;
  const std::string type = "System.Collections.Generic.List`1[[System.Int32, mscorlib]]";
  b.Header(1).Library(2, kLib).B(5).I(1).S("X").I(1).S("m").B(3).S(type).I(2).B(9).I(3);
  b.B(4).I(3).S(type).I(3).S("_items").S("_size").S("_version").B(7).B(0).B(0).B(8).B(8).B(8);
  if (nullItems) b.B(10);
  else b.B(9).I(4);
  b.I(size).I(0).Append(itemsRecord).End();
  return b.bytes;
}

TEST(NrbfReaderTest, RefusesInvalidStreamsWithTheReason) {
  const std::vector<std::uint8_t> fixture = FixtureBytes("nrbf/Promodata.Gd");
  std::vector<std::uint8_t> trailing = fixture;
  trailing.push_back(0);
  // Several cases pin down arithmetic. Two dimensions of 2^20 give 2^40 elements, which would wrap
  // to 0 in 32 bits and slip under a bound. The length bytes ff ff ff ff 0f carry 4 x 7 + 4 one
  // bits, a 32-bit value. The array of 2^30 nulls takes only a few bytes, so stream size alone
  // cannot limit it.
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "does not start with a header"},
      {"no header", StreamBuilder().Library(2, kLib).End().bytes, "does not start with a header"},
      {"version 2.0", StreamBuilder().B(0).I(1).I(-1).I(2).I(0).End().bytes, "format version 2.0"},
      {"a byte after the end", trailing, "1 bytes follow the end record"},
      {"a second header", StreamBuilder().Header(1).Header(1).End().bytes, "second header"},
      {"a remote method call", StreamBuilder().Header(1).B(21).End().bytes, "remote method"},
      {"an unknown record", StreamBuilder().Header(1).B(0x30).End().bytes, "record type 48"},
      {"an unknown member type", OneMember({9}, {}), "member type 9"},
      {"an invalid primitive type", OneMember({0, 4}, {}), "primitive type 4"},
      {"a reference to nothing", OneMember({2}, {9, 99, 0, 0, 0}), "object 99, which the stream never defines"},
      {"a library never defined", StreamBuilder().Header(1).B(5).I(1).S("X").I(0).I(7).End().bytes, "library 7"},
      {"a root never defined", StreamBuilder().Header(7).Library(2, kLib).B(6).I(1).S("s").End().bytes,
       "root object 7"},
      {"an object defined twice", StreamBuilder().Header(1).B(6).I(1).S("a").B(6).I(1).S("b").End().bytes,
       "object 1 is defined twice"},
      {"a library defined twice", StreamBuilder().Header(1).Library(2, "a").Library(2, "b").End().bytes,
       "library 2 is defined twice"},
      {"object id 0", StreamBuilder().Header(1).B(6).I(0).S("a").End().bytes, "an object id is 0"},
      {"a class reused before it is defined", StreamBuilder().Header(1).B(1).I(1).I(77).End().bytes,
       "not defined before it"},
      {"a string longer than the stream", StreamBuilder().Header(1).B(6).I(1).B(100).B('a').bytes,
       "a string of 100 bytes, but only 1 left"},
      {"a string length above 31 bits", StreamBuilder().Header(1).B(6).I(1).B(0xff).B(0xff).B(0xff).B(0xff).B(0x0f).bytes,
       "31 bits"},
      {"a string that is not UTF-8", StreamBuilder().Header(1).B(6).I(1).S("\xc3\x28").End().bytes, "UTF-8"},
      {"a negative member count", StreamBuilder().Header(1).B(5).I(1).S("X").I(-1).bytes, "member count is negative"},
      {"more members than bytes", StreamBuilder().Header(1).B(5).I(1).S("X").I(1000000).bytes,
       "1000000 members, but only"},
      {"a primitive array beyond the stream", StreamBuilder().Header(1).B(15).I(1).I(60000).B(8).End().bytes,
       "an array of 60000 Int32 values, but only"},
      {"arrays above the element bound", StreamBuilder().Header(1).B(16).I(1).I(1 << 30).B(14).I(1 << 30).End().bytes,
       "elements in all"},
      {"a rank-2 array above the element bound",
       StreamBuilder().Header(1).B(7).I(1).B(2).I(2).I(1 << 20).I(1 << 20).B(2).End().bytes, "elements in all"},
      {"a null run past its array", StreamBuilder().Header(1).B(16).I(1).I(2).B(13).B(3).End().bytes,
       "3 nulls overruns its array"},
      {"a run of zero nulls", StreamBuilder().Header(1).B(16).I(1).I(2).B(13).B(0).End().bytes, "a run of 0 nulls"},
      {"a null run as a member", OneMember({2}, {13, 2}), "a run of nulls outside an array"},
      {"a Boolean byte of 2", OneMember({0, 1}, {2}), "not 0 or 1"},
      {"an Int64 member", OneMember({0, 9}, {1, 0, 0, 0, 0, 0, 0, 0}), "Int64 values do not occur"},
      {"an object that contains itself", OneMember({2}, {9, 1, 0, 0, 0}), "contains itself"},
      {"records nested 40 deep", NestedInline(40), "nest deeper than 32"},
      {"objects chained 40 deep", Chain(40, 1), "nest deeper than 32"},
      {"shared references doubling 30 times", Chain(30, 2), "more than 65536 values"},
      {"an array as the root", StreamBuilder().Header(1).B(15).I(1).I(0).B(8).End().bytes,
       "only hold the items of a list"},
      {"a list size beyond its items", IntListWith(StreamBuilder().B(15).I(4).I(2).B(8).I(0).I(0).bytes, 3),
       "_size of 3 does not fit its 2 items"},
      {"a negative list size", IntListWith(StreamBuilder().B(15).I(4).I(2).B(8).I(0).I(0).bytes, -1),
       "_size of -1"},
      {"Int32 list items stored as objects", IntListWith(StreamBuilder().B(16).I(4).I(1).B(10).bytes, 1),
       "stored as objects"},
      {"a list with null items", IntListWith({}, 0, true), "_items is null"},
  };
  for (const Case& c : cases) {
    try {
      Reader::Read(c.bytes);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      // Matching the reason keeps a case from passing because the stream was refused for some
      // unrelated defect.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

TEST(NrbfReaderTest, RefusesEveryTruncationOfTheFixtures) {
  for (std::string name : {"GameState", "Promodata"}) {
    const std::vector<std::uint8_t> bytes = FixtureBytes("nrbf/" + name + ".Gd");
    // With an empty fixture the loop below would run zero times and the test would pass without
    // checking anything.
    ASSERT_FALSE(bytes.empty());
    for (size_t length = 0; length < bytes.size(); ++length)
      EXPECT_THROW(Reader::Read(std::span(bytes.data(), length)), FormatError) << name << " cut at " << length;
  }
}

TEST(NrbfReaderTest, ACorruptByteAnywhereIsReadOrRefusedButNeverCrashes) {
  for (std::string name : {"GameState", "Promodata"}) {
    const std::vector<std::uint8_t> original = FixtureBytes("nrbf/" + name + ".Gd");
    for (size_t at = 0; at < original.size(); ++at) {
      // A byte of 0xff plus one wraps to 0x00. Where the replacement equals the original byte, the
      // intact fixture is simply read again.
      for (std::uint8_t replacement : {std::uint8_t{0x00}, std::uint8_t{0xff}, std::uint8_t(original[at] + 1)}) {
        std::vector<std::uint8_t> bytes = original;
        bytes[at] = replacement;
        try {
          // The result is ignored, since a changed byte may still form a valid stream. Any
          // exception other than FormatError escapes and fails the test.
          Reader::Read(bytes);
        } catch (const FormatError&) {
        }
      }
    }
  }
}
}  // namespace
