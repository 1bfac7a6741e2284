// The switcher record as display tally: which display each bus source is,
// its label, and red for program, green for preview; and the same read back
// from the packets the sender makes.
#include <gtest/gtest.h>

#include <algorithm>

#include "switcher_tally.h"
#include "tsl50_layout_decoder.h"

namespace vela::test {
namespace {

using tsl::DisplayTally;

// This searches by the index field, not by vector position, because display 10 is missing and
// every display after it sits one place earlier. A missing index throws, and gtest reports the
// throw as a failure.
const DisplayTally& display_with_index(const std::vector<DisplayTally>& displays, std::uint16_t index) {
  const auto found =
      std::find_if(displays.begin(), displays.end(), [index](const DisplayTally& d) { return d.index == index; });
  if (found == displays.end()) throw std::runtime_error("no display " + std::to_string(index));
  return *found;
}

// With an empty state and no names, eleven displays come back, each labelled from its bus source:
// display 0 is "CAM 1", display 9 is "CAM 10", and display 11 is the media player, "MP 1".
TEST(SwitcherTally, OneDisplayPerPictureSourceAtBusSourceMinusOne) {
  const std::vector<DisplayTally> displays = switcher_tally(SwitcherState{}, CameraNames{});
  std::vector<std::uint16_t> indices;
  for (const DisplayTally& d : displays) indices.push_back(d.index);
  EXPECT_EQ(indices, (std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11})) << "BLK (10) has no display";
  EXPECT_EQ(display_with_index(displays, 0).label, u"CAM 1");
  EXPECT_EQ(display_with_index(displays, 9).label, u"CAM 10");
  EXPECT_EQ(display_with_index(displays, 11).label, u"MP 1");
  EXPECT_TRUE(std::none_of(displays.begin(), displays.end(), [](const DisplayTally& d) {
    return d.program || d.preview;
  })) << "no source on either bus lights nothing";
}

// Traced: program 2 and preview 4 give red display 1 and green display 3, each source minus one.
// Black on program and kNone on preview light nothing, because 0xFFFF matches no index.
TEST(SwitcherTally, ProgramIsRedPreviewGreenAndTheNamesAreTheLabels) {
  struct Case {
    std::uint8_t program, preview;
    std::uint16_t red_display;    // 0xFFFF: none
    std::uint16_t green_display;  // 0xFFFF: none
  } cases[] = {
      {2, 4, 1, 3},
      {10, 1, 9, 0},
      {bus_source::kMp1, 3, 11, 2},
      {bus_source::kBlack, bus_source::kMp1, 0xFFFF, 11},
      {5, bus_source::kNone, 4, 0xFFFF},
  };
  // CameraNames is indexed by display, not by bus source: names[1] labels display 1 and names[9]
  // labels display 9. The media player's name sits at source_list::kMp and shows on display 11. An
  // unset entry, such as display 2, keeps its default "CAM 3".
  CameraNames names;
  names[1] = u"Wide";
  names[source_list::kMp] = u"Clips";
  names[9] = u"B\u00fchne";
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.program) + " on program, " + std::to_string(c.preview) + " on preview");
    SwitcherState state;
    state.program_source = c.program;
    state.preview_source = c.preview;
    const std::vector<DisplayTally> displays = switcher_tally(state, names);
    ASSERT_EQ(displays.size(), 11u);
    for (const DisplayTally& d : displays) {
      // Every display is checked, so a second lit display fails as surely as a wrong one.
      EXPECT_EQ(d.program, d.index == c.red_display) << d.index;
      EXPECT_EQ(d.preview, d.index == c.green_display) << d.index;
    }
    EXPECT_EQ(display_with_index(displays, 1).label, u"Wide");
    EXPECT_EQ(display_with_index(displays, 9).label, u"B\u00fchne");
    EXPECT_EQ(display_with_index(displays, 11).label, u"Clips");
    EXPECT_EQ(display_with_index(displays, 2).label, u"CAM 3");
  }
}

// Source 3 on program lights display 2, and MP 1 on preview lights display 11. The encoder sets
// all three tally fields alike, 1 for program and 2 for preview, with brightness 3.
TEST(SwitcherTally, ThePacketsReadBackAsTheRecord) {
  SwitcherState state;
  state.program_source = 3;
  state.preview_source = bus_source::kMp1;
  CameraNames names;
  names[2] = u"Jib";
  const std::vector<Bytes> packets = tsl::encode_tsl50(0, switcher_tally(state, names));
  ASSERT_EQ(packets.size(), 1u);
  const DecodedPacket got = decode(packets[0]);
  EXPECT_EQ(got.screen, 0);
  ASSERT_EQ(got.displays.size(), 11u);
  // Position 10 of the decoded list holds display 11 because display 10 is absent.
  EXPECT_EQ(got.displays[2], (Decoded{2, 1, 1, 1, 3, u"Jib"}));
  EXPECT_EQ(got.displays[10], (Decoded{11, 2, 2, 2, 3, u"MP 1"}));
  EXPECT_EQ(got.displays[0], (Decoded{0, 0, 0, 0, 3, u"CAM 1"}));
}

}  // namespace
}  // namespace vela::test
