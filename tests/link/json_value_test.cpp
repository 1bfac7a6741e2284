// The JSON reader of the panel's own files: what it takes and what it refuses.
#include <gtest/gtest.h>

#include <string>

#include "json_value.h"

namespace vela {
namespace {

// whole_number(0, 10) accepts a number only when it is whole and inside the range asked. 1 passes,
// while -25, written as -2.5e1, does not.
TEST(JsonValue, ReadsObjectsListsTextsAndNumbers) {
  const auto value = parse_json(
      " {\"a\": [1, -2.5e1, 0, null, true, false], \"t\": \"q\\\"\\\\\\/\\n\\u00e9\\ud83c\\udfac\", \"o\": {}} ");
  ASSERT_TRUE(value);
  const JsonValue* list = value->member("a");
  ASSERT_TRUE(list && list->kind == JsonValue::Kind::Array);
  ASSERT_EQ(list->items.size(), 6u);
  EXPECT_EQ(list->items[0].whole_number(0, 10), 1);
  EXPECT_EQ(list->items[1].number, -25.0);
  EXPECT_FALSE(list->items[1].whole_number(0, 10)) << "outside the range asked";
  EXPECT_EQ(list->items[3].kind, JsonValue::Kind::Null);
  EXPECT_TRUE(list->items[4].boolean);
  EXPECT_EQ(list->items[5].kind, JsonValue::Kind::Bool);
  EXPECT_EQ(value->member("t")->text, "q\"\\/\n\xC3\xA9\xF0\x9F\x8E\xAC");
  EXPECT_EQ(value->member("o")->kind, JsonValue::Kind::Object);
  EXPECT_EQ(value->member("missing"), nullptr);
}

TEST(JsonValue, RefusesWhatIsNotStrictJson) {
  // 40 levels of nesting are refused while 20 are accepted, so the depth limit lies between the
  // two.
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // Each text breaks one rule: an unfinished value, a trailing comma, a leading zero, a bare sign,
  // an unpaired surrogate, a raw tab, a comment or two top-level values.
  const char* const cases[] = {
      "",       "{",         "{\"a\" 1}", "{\"a\": 1,}", "[1,]",        "[1 2]",    "01",        "1.",
      "-",      "1e",        "+1",        "nul",       "\"open",      "'a'",      "{a: 1}",    "[1] [2]",
      "\"\t\"", "\"\\x\"",   "\"\\u12\"", "\"\\udc00\"", "\"\\ud83c\"", "// note\n1",
  };
  for (const char* text : cases) {
    std::string error;
    EXPECT_FALSE(parse_json(text, &error)) << '"' << text << '"';
    // Every refusal reports the byte position where reading stopped.
    EXPECT_NE(error.find(" at byte "), std::string::npos) << '"' << text << "\": " << error;
  }
  std::string error;
  EXPECT_FALSE(parse_json(deep, &error));
  EXPECT_NE(error.find("nested too deeply"), std::string::npos) << error;
  EXPECT_TRUE(parse_json(std::string(20, '[') + std::string(20, ']')));
}

}  // namespace
}  // namespace vela
