// The switcher tally map: which multiviewer input carries each switcher
// source, n on n without a file, only the named ones with one.
#include <gtest/gtest.h>

#include "switcher_tally_map.h"

namespace vela::test {
namespace {

// The identity runs up to 12, the highest switcher input a file may name, and source 0 stays 0,
// which the other test reads as "on no input".
TEST(SwitcherTallyMap, WithoutAFileEachSourceIsOnItsOwnInput) {
  const SwitcherTallyMap none;
  EXPECT_EQ(none.multiviewer_input(0), 0) << "no source";
  EXPECT_EQ(none.multiviewer_input(1), 1);
  EXPECT_EQ(none.multiviewer_input(12), 12);
}

// The text mixes a whole-line comment, a trailing comment after "#", a blank line and a tab, so
// the reader skips comments and blanks and splits on any whitespace. Sources 1 and 2 may share
// input 5, because only a switcher input named twice is refused.
TEST(SwitcherTallyMap, AFileNamesTheInputsAndNothingElse) {
  const auto read = read_switcher_tally_map("# gallery 1\n1 5   # camera 1 on SDI 5\n\n12\t16\n2 5\n");
  ASSERT_TRUE(read.map) << read.error;
  EXPECT_EQ(read.map->multiviewer_input(1), 5);
  EXPECT_EQ(read.map->multiviewer_input(2), 5);
  EXPECT_EQ(read.map->multiviewer_input(12), 16);
  EXPECT_EQ(read.map->multiviewer_input(3), 0) << "a source the file does not name is on no input";
  EXPECT_EQ(read.map->multiviewer_input(0), 0);
}

TEST(SwitcherTallyMap, AWrongLineIsRefusedWithItsNumber) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 5\n13 2\n", "line 2: switcher input 13 is not 1 to 12"},
      {"0 2\n", "line 1: switcher input 0 is not 1 to 12"},
      {"# one\n1 17\n", "line 2: multiviewer input 17 is not 1 to 16"},
      {"1 x\n", "line 1: multiviewer input x is not 1 to 16"},
      {"1\n", "line 1: wants SWITCHER_INPUT MULTIVIEWER_INPUT"},
      {"1 2 3\n", "line 1: wants SWITCHER_INPUT MULTIVIEWER_INPUT"},
      {"1 2\n\n1 3\n", "line 3: switcher input 1 is named twice"},
      {"\"1 2\n", "line 1: a quote is not closed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto read = read_switcher_tally_map(c.text);
    // For each case the map must be empty whenever an error is given; no partial map comes back.
    EXPECT_FALSE(read.map);
    EXPECT_EQ(read.error, c.error);
  }
}

}  // namespace
}  // namespace vela::test
