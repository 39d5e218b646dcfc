// The strict JSON parser: what it accepts, what it refuses, and that a
// refusal points at the line and column of the fault.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/JsonValue.h"

namespace {
TEST(JsonValueTest, ReadsEveryKindOfValueWithWhereItStarts) {
  std::string error;
  const auto doc = JsonValue::Parse(
      "{\n  \"n\": -12.5e1,\n  \"s\": \"a\\\"b\\u00e9\\ud83d\\ude00\",\n  \"list\": [true, false, null, 0],\n"
      "  \"empty\": {}\n}",
      error);
  ASSERT_TRUE(doc) << error;
  ASSERT_TRUE(doc->isObject());
  EXPECT_EQ(doc->members().size(), 4u);
  EXPECT_DOUBLE_EQ(doc->Find("n")->asNumber(), -125.0);
  EXPECT_EQ(doc->Find("s")->asString(), "a\"b\xc3\xa9\xf0\x9f\x98\x80");
  const JsonValue& list = *doc->Find("list");
  ASSERT_EQ(list.items().size(), 4u);
  EXPECT_TRUE(list.items()[0].asBool());
  EXPECT_TRUE(list.items()[2].isNull());
  EXPECT_EQ(list.line(), 4);
  // Columns count from 1: two spaces, the quoted key in 3 to 8, the colon in 9 and a space put the
  // bracket at 11, and "false" at 18.
  EXPECT_EQ(list.column(), 11);
  EXPECT_EQ(list.items()[1].column(), 18);
  EXPECT_TRUE(doc->Find("empty")->isObject());
  EXPECT_EQ(doc->Find("missing"), nullptr);
}

TEST(JsonValueTest, RefusesWhatStrictJsonRefusesAndSaysWhere) {
  struct Case {
    const char* text;
    // Mostly the character at which the text can no longer be valid, such as the brace after a
    // trailing comma. A duplicate key is reported where the second one starts, and a number out of
    // range at its first digit.
    const char* where;  // the start of the message
  } cases[] = {
      {"", "line 1, column 1"},
      {"{\"a\": 1,}", "line 1, column 9"},              // trailing comma
      {"[1, 2,]", "line 1, column 7"},
      {"{\"a\": 1 \"b\": 2}", "line 1, column 9"},      // missing comma
      {"{\"a\": 1, \"a\": 2}", "line 1, column 10"},    // duplicate key
      {"// note\n{}", "line 1, column 1"},              // comments are not JSON
      {"{\n  a: 1}", "line 2, column 3"},               // unquoted key
      {"[01]", "line 1, column 3"},
      {"[1.]", "line 1, column 4"},
      {"[NaN]", "line 1, column 2"},
      {"[1e999]", "line 1, column 2"},
      {"[\"tab\there\"]", "line 1, column 6"},          // raw control character
      {"[\"\\x\"]", "line 1, column 4"},
      {"[\"\\ud800\"]", "line 1, column 9"},            // lone surrogate
      {"[\"open]", "line 1, column 8"},
      {"{} {}", "line 1, column 4"},
      {"[tru]", "line 1, column 5"},
      {"\n\n   [1 2]", "line 3, column 7"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(JsonValue::Parse(c.text, error)) << c.text;
    // A match at position 0 means the message begins with the expected place; the wording after it
    // is free to change.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << c.text << " -> " << error;
  }
  // The brackets balance, so nothing but the depth limit can refuse this text.
  std::string deep(200, '[');
  deep += std::string(200, ']');
  std::string error;
  EXPECT_FALSE(JsonValue::Parse(deep, error));
  EXPECT_NE(error.find("nested deeper"), std::string::npos) << error;
}
}  // namespace
