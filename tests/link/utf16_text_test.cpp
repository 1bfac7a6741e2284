// UTF-16 names and labels written as UTF-8 and read back: every code
// point survives, bytes that are not UTF-8 are refused, and half a
// surrogate pair, which UTF-8 cannot hold, becomes U+FFFD.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "utf16_text.h"

namespace vela::test {
namespace {

TEST(Utf16Text, ConvertsUtf8BothWaysAndRefusesWhatIsNotUtf8) {
  struct Case {
    const char* utf8;
    std::optional<std::u16string> utf16;
  };
  const Case cases[] = {
      {"", u""},
      {"CAM 1", u"CAM 1"},
      {"\xc3\xa9", u"\u00e9"},
      {"\xe2\x82\xac", u"\u20ac"},
      {"\xef\xbf\xbf", u"\uffff"},
      {"\xf0\x9f\x8e\xac", u"\U0001F3AC"},
      {"\xf4\x8f\xbf\xbf", u"\U0010FFFF"},
      {"\x80", std::nullopt},              // a continuation byte alone
      {"A\xc3", std::nullopt},             // cut short
      {"\xe2\x82", std::nullopt},          // cut short
      {"\xc3\x28", std::nullopt},          // no continuation
      {"\xc0\xaf", std::nullopt},          // overlong
      {"\xe0\x80\xaf", std::nullopt},      // overlong
      {"\xf0\x80\x80\xaf", std::nullopt},  // overlong
      {"\xed\xa0\x80", std::nullopt},      // a surrogate
      {"\xf4\x90\x80\x80", std::nullopt},  // above U+10FFFF
      {"\xf8\x88\x80\x80\x80", std::nullopt},
      {"\xff", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(utf16_from_utf8(c.utf8), c.utf16) << c.utf8;
    if (c.utf16) {
      EXPECT_EQ(utf8_from_utf16(*c.utf16), c.utf8);
    }
  }
  // Half a pair has no UTF-8 form: it is written as U+FFFD.
  EXPECT_EQ(utf8_from_utf16(std::u16string(u"a") + char16_t(0xD83C)), "a\xef\xbf\xbd");
  EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xDFAC)) + u"b"),
            "\xef\xbf\xbd"
            "b");
  EXPECT_EQ(utf8_from_utf16(std::u16string(1, char16_t(0xD83C)) + char16_t(0xD83C) + char16_t(0xDFAC)),
            "\xef\xbf\xbd\xf0\x9f\x8e\xac");
  // The units a file can hold: each lone half made U+FFFD, pairs kept.
  const std::u16string mixed = std::u16string(u"a") + char16_t(0xDC00) + u"\U0001F3AC" + char16_t(0xD83C);
  EXPECT_EQ(without_lone_surrogates(mixed), u"a\uFFFD\U0001F3AC\uFFFD");
  EXPECT_EQ(utf16_from_utf8(utf8_from_utf16(mixed)), without_lone_surrogates(mixed));
}

}  // namespace
}  // namespace vela::test
