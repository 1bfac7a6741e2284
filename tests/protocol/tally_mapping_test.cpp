// The mapping file of displays to multiviewer windows: each rule read, each
// wrong line refused with its line number and why.
#include <gtest/gtest.h>

#include "tally_mapping.h"

namespace vela::test {
namespace {

// by_id leaves the name empty, and by_name leaves the type unset with id 0. A route therefore
// names its multiviewer one way only, which is what names() checks below.
MultiviewerName by_id(std::uint8_t type, std::uint8_t id) { return MultiviewerName{type, id, {}}; }
MultiviewerName by_name(const std::string& name) { return MultiviewerName{std::nullopt, 0, name}; }

// Traced: "a1:3" and "A4:1F" are hexadecimal type and id in either case, giving 0xA1/3 and
// 0xA4/0x1F. A quoted name may hold spaces, and a CRLF ending is accepted. A token that is not
// exactly TYPE:ID, such as "81:1:x", is taken as a name. 65534 is the highest display accepted.
TEST(TallyMapping, ReadsEveryRule) {
  const auto read = read_tally_mapping(
      "# studio A\n"
      "\n"
      "default off\n"
      "0 a1:3 1   # main camera\n"
      "1 \"Gallery 2\" 5\r\n"
      "65534 A4:1F 16\n"
      "7 81:1:x 2\n");
  ASSERT_TRUE(read.mapping) << read.error;
  // The "default off" line clears default_every, so only the listed routes apply.
  EXPECT_FALSE(read.mapping->default_every);
  EXPECT_EQ(read.mapping->routes, (std::vector<TallyRoute>{{0, by_id(0xA1, 3), 1},
                                                           {1, by_name("Gallery 2"), 5},
                                                           {65534, by_id(0xA4, 0x1F), 16},
                                                           {7, by_name("81:1:x"), 2}}));
}

// An empty text gives a default-constructed mapping: default_every set and no routes.
TEST(TallyMapping, AnEmptyFileIsTheDefault) {
  const auto read = read_tally_mapping("");
  ASSERT_TRUE(read.mapping);
  EXPECT_EQ(*read.mapping, TallyMapping{});
  EXPECT_TRUE(read.mapping->default_every);
  // A later "default" line overrides an earlier one, so off-then-every equals the default.
  EXPECT_EQ(read_tally_mapping("default off\ndefault every\n").mapping, TallyMapping{});
}

// Displays must be 0 to 65534 and windows 1 to 16. Negative numbers, letters and trailing junk
// such as "1x" all get the range message rather than a separate one. A line needs exactly three
// fields, and a quoted name must be closed and not empty.
TEST(TallyMapping, RefusesWrongLines) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"default on", "line 1: wants \"default every\" or \"default off\""},
      {"\n0 a1:3", "line 2: wants DISPLAY MULTIVIEWER WINDOW"},
      {"0 a1:3 1 2", "line 1: wants DISPLAY MULTIVIEWER WINDOW"},
      {"65535 a1:3 1", "line 1: display 65535 is not 0 to 65534"},
      {"-1 a1:3 1", "line 1: display -1 is not 0 to 65534"},
      {"x a1:3 1", "line 1: display x is not 0 to 65534"},
      {"0 a1:3 0", "line 1: window 0 is not 1 to 16"},
      {"0 a1:3 17", "line 1: window 17 is not 1 to 16"},
      {"0 a1:3 1x", "line 1: window 1x is not 1 to 16"},
      {"0 \"Gallery 1", "line 1: a quote is not closed"},
      {"0 \"\" 1", "line 1: the multiviewer has no name"},
  };
  for (const auto& [text, error] : cases) {
    SCOPED_TRACE(text);
    const auto read = read_tally_mapping(text);
    EXPECT_FALSE(read.mapping);
    EXPECT_EQ(read.error, error);
  }
}

// A route with a type matches on both type and id; a route by name matches only the exact,
// case-sensitive name.
TEST(TallyMapping, NamesAMultiviewerByTypeAndIdOrByName) {
  const MultiviewerTarget gallery{0xA1, 3, "Gallery"};
  EXPECT_TRUE(by_id(0xA1, 3).names(gallery));
  EXPECT_FALSE(by_id(0xA1, 4).names(gallery));
  EXPECT_FALSE(by_id(0xA4, 3).names(gallery));
  EXPECT_TRUE(by_name("Gallery").names(gallery));
  EXPECT_FALSE(by_name("gallery").names(gallery));
}

}  // namespace
}  // namespace vela::test
