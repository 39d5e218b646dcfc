// The writer lays content out exactly as the platform serializer does.
#include <gtest/gtest.h>

#include <algorithm>

#include "FileBytes.h"
#include "RuntimeFixture.h"
#include "platform/nrbf/Reader.h"
#include "platform/nrbf/Writer.h"

namespace {
using nrbf::ClassValue;
using nrbf::ListValue;
using nrbf::Value;

// Checks the bytes Writer::Write produces, by comparing whole fixtures after a round trip through
// the Reader and by searching small written trees for the records expected in them. The searched
// patterns contain fixed object ids, so they depend on the order in which the writer numbers
// objects. The results are also read back, to show that padding doesn't turn into items.
const std::string kLib = "Kickdrive, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

// Gives bytes.size() when the pattern is absent, so callers test for a smaller result.
size_t Find(const std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& pattern) {
  return std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end()) - bytes.begin();
}

// Low byte first, as the format stores its integers: 32 becomes 20 00 00 00 in hex.
std::vector<std::uint8_t> Le(std::int32_t v) {
  return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16),
          static_cast<std::uint8_t>(v >> 24)};
}

TEST(NrbfWriterTest, RewritesTheFixturesByteForByte) {
  for (std::string name : {"GameState", "Promodata"}) {
    const std::vector<std::uint8_t> bytes = FixtureBytes("nrbf/" + name + ".Gd");
    EXPECT_EQ(nrbf::Writer::Write(nrbf::Reader::Read(bytes)), bytes) << name;
  }
}

TEST(NrbfWriterTest, ListCapacityIsWhatAddingTheItemsOneByOneLeaves) {
  // The counts sit on both sides of each doubling: 4 items fit a capacity of 4, the fifth makes it
  // 8, the ninth 16 and the seventeenth 32.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 4}, {4, 4}, {5, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}};
  for (auto [count, capacity] : cases) {
    ListValue list;
    // The first item is 0, the same as an unused slot, so only the size check below tells items
    // from padding.
    for (int i = 0; i < count; ++i) list.items.emplace_back(std::int32_t{i * 7});
    const std::vector<std::uint8_t> bytes = nrbf::Writer::Write(ClassValue{"R", kLib, {{"m", list}}});
    // Root 1, library 2, list 3, its items array 4.
    std::vector<std::uint8_t> itemsRecord{15, 4, 0, 0, 0};
    const std::vector<std::uint8_t> cap = Le(capacity);
    itemsRecord.insert(itemsRecord.end(), cap.begin(), cap.end());
    EXPECT_LT(Find(bytes, itemsRecord), bytes.size()) << count << " items";
    const ClassValue root = nrbf::Reader::Read(bytes);
    const ListValue& back = *root.Find("m")->As<ListValue>();
    ASSERT_EQ(back.items.size(), static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) EXPECT_EQ(*back.items[i].As<std::int32_t>(), i * 7);
  }
}

TEST(NrbfWriterTest, FoldsTheUnusedCapacityIntoOneNullRecord) {
  struct Case {
    int count;
    // The nulls directly precede the first item because the array's slots hold references and the
    // objects follow the array. A run of up to 255 fits record 13's single count byte; 424 needs
    // record 14, with 0x01a8 stored low byte first.
    std::vector<std::uint8_t> nulls;  // the record after the item references
  } cases[] = {
      {3, {10}},                         // one null
      {1, {13, 3}},                      // a short run
      {4, {}},                           // full
      {300, {13, 212}},                  // capacity 512
      {600, {14, 0xa8, 0x01, 0, 0}},     // capacity 1024: 424 nulls
  };
  for (const Case& c : cases) {
    ListValue list{"Item", kLib, {}};
    for (int i = 0; i < c.count; ++i) list.items.emplace_back(ClassValue{"Item", kLib, {{"n", std::int32_t{i}}}});
    const std::vector<std::uint8_t> bytes = nrbf::Writer::Write(ClassValue{"R", kLib, {{"m", list}}});
    // The array (id 4) is followed by the first item, id 5, in full.
    std::vector<std::uint8_t> firstItem{5, 5, 0, 0, 0, 4, 'I', 't', 'e', 'm'};
    std::vector<std::uint8_t> expected = c.nulls;
    expected.insert(expected.end(), firstItem.begin(), firstItem.end());
    EXPECT_LT(Find(bytes, expected), bytes.size()) << c.count << " items";
    EXPECT_EQ(nrbf::Reader::Read(bytes).Find("m")->As<ListValue>()->items.size(), static_cast<size_t>(c.count));
  }
}
}  // namespace
