// A class layout maps a struct to its stream members and back, and refuses
// content that is not that class.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/nrbf/ClassMap.h"

namespace {
using nrbf::ClassValue;
using nrbf::FormatError;
using nrbf::ListValue;
using nrbf::Value;

// The defaulted comparison lets a whole Record, with its nested items, be checked by one
// EXPECT_EQ.
struct Item {
  std::int32_t n = 0;
  bool operator==(const Item&) const = default;
};

// Holds one field for each kind of member that the layout below can declare.
struct Record {
  std::int32_t a = 0;
  float f = 0;
  bool b = false;
  std::string s;
  std::vector<std::int32_t> ints;
  std::vector<Item> items;
  bool operator==(const Record&) const = default;
};

// The layout is built on the first call and then lives until the program ends, so the returned
// reference stays valid.
const nrbf::ClassMap<Item>& ItemLayout() {
  static const auto layout = nrbf::ClassMap<Item>("Item", "Lib").Int32("n", &Item::n);
  return layout;
}

// The order of these calls is the order of the written members: a is 0, s is 3, ints is 4 and
// items is 5. The tests below index members by these positions, so a new member in the middle
// shifts them.
const nrbf::ClassMap<Record>& RecordLayout() {
  static const auto layout = nrbf::ClassMap<Record>("Record", "Lib")
                                 .Int32("a", &Record::a)
                                 .Single("f", &Record::f)
                                 .Boolean("b", &Record::b)
                                 .String("s", &Record::s)
                                 .Int32List("ints", &Record::ints)
                                 .List("items", &Record::items, ItemLayout());
  return layout;
}

// Every field differs from its default, so a member that is lost on the way breaks the comparison.
const Record kRecord{7, 1.5f, true, "text", {3, 2, 1}, {{10}, {20}}};

TEST(NrbfClassMapTest, WritesMembersInOrderAndReadsThemBack) {
  ClassValue v = RecordLayout().ToValue(kRecord);
  ASSERT_EQ(v.members.size(), 6u);
  EXPECT_EQ(v.members[0].name, "a");
  EXPECT_EQ(v.members[5].name, "items");
  EXPECT_EQ(v.members[5].value.As<ListValue>()->itemClass, "Item");
  EXPECT_EQ(RecordLayout().FromValue(v), kRecord);

  std::reverse(v.members.begin(), v.members.end());  // any member order reads the same
  EXPECT_EQ(RecordLayout().FromValue(v), kRecord);
}

TEST(NrbfClassMapTest, ANullStringReadsAsEmpty) {
  ClassValue v = RecordLayout().ToValue(kRecord);
  // Index 3 is s. Null is accepted for a string only; a null Int32 or a null list item is refused
  // in the test below.
  v.members[3].value = nrbf::Null{};
  EXPECT_EQ(RecordLayout().FromValue(v).s, "");
}

// Each case makes one change to a valid value and names the part of the message it must cause. The
// path in a message leads to the exact spot, for example Record.items[0].n for member n of the
// first item.
TEST(NrbfClassMapTest, RefusesOtherContentNamingTheMember) {
  struct Case {
    const char* what;
    std::function<void(ClassValue&)> change;
    const char* reason;
  } cases[] = {
      {"another class", [](ClassValue& v) { v.name = "Other"; }, "Record: expected a Record, found class Other"},
      {"a missing member", [](ClassValue& v) { v.members.pop_back(); }, "member items is missing"},
      {"an extra member", [](ClassValue& v) { v.members.push_back({"z", std::int32_t{1}}); }, "unexpected member z"},
      {"a member twice", [](ClassValue& v) { v.members.push_back(v.members[0]); }, "member a appears twice"},
      {"a Single as Int32", [](ClassValue& v) { v.members[0].value = 1.0f; }, "Record.a: expected Int32, found Single"},
      {"a null Int32", [](ClassValue& v) { v.members[0].value = nrbf::Null{}; }, "Record.a: expected Int32, found null"},
      {"items of another class",
       [](ClassValue& v) { std::get<ListValue>(v.members[5].value.data).itemClass = "Car"; },
       "expected a list of Item, found a list of Car"},
      {"a null item", [](ClassValue& v) { std::get<ListValue>(v.members[5].value.data).items[1] = nrbf::Null{}; },
       "Record.items[1]: expected a Item, found null"},
      {"an item of another class",
       [](ClassValue& v) { std::get<ListValue>(v.members[5].value.data).items[0] = ClassValue{"Car", "Lib", {}}; },
       "Record.items[0]: expected a Item, found class Car"},
      {"a wrong member inside an item",
       [](ClassValue& v) {
         // Steps down from member 5, the list, to its first item and that item's only member, n.
         std::get<ClassValue>(std::get<ListValue>(v.members[5].value.data).items[0].data).members[0].value = true;
       },
       "Record.items[0].n: expected Int32, found Boolean"},
      {"ints as a list of objects", [](ClassValue& v) { v.members[4].value = v.members[5].value; },
       "Record.ints: expected a list of Int32, found a list of Item"},
  };
  for (const Case& c : cases) {
    // A fresh value for each case keeps the changes from adding up.
    ClassValue v = RecordLayout().ToValue(kRecord);
    c.change(v);
    try {
      RecordLayout().FromValue(v);
      // Reached only when FromValue did not throw, which means the altered content was taken as
      // valid.
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const FormatError& e) {
      // A substring is enough, so the message may say more than the reason.
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}
}  // namespace
