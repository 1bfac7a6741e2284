// Display messages turned into multiviewer window commands: the windows the
// mapping names, the label and the label background (red program, green
// preview, the window's own colour otherwise), nothing for what a window
// already shows, and a queue that holds one command per window and kind
// however many messages come.
#include <gtest/gtest.h>

#include <algorithm>

#include "device_types.h"
#include "multiviewer_protocol.h"
#include "multiviewer_tables.h"
#include "tally_planner.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;
using Kind = WindowCommand::Kind;

// These values are indices into the multiviewer colour table. The first test checks that 2 and 4
// really are red and green there, so a change to the table fails that test before the others.
constexpr std::uint8_t kRed = 2;    // the colour table's "Red"
constexpr std::uint8_t kGreen = 4;  // "Green"
constexpr std::uint8_t kBlue = 1;   // the windows' own label background here

// Every window of each fixture multiviewer rests on kBlue, so "neither tally" is told apart from
// red and green in each expectation.
TallyMultiviewer multiviewer(std::uint8_t type, std::uint8_t id, const std::string& name) {
  TallyMultiviewer out{{type, id, name}, {}};
  out.rest_colours.fill(kBlue);
  return out;
}

// The mapping texts below reach Gallery as a1:3 and Small as a4:1, so these device-type values
// must stay 0xA1 and 0xA4. Small has fewer windows: display 12 reaches window 13 on Gallery only.
const TallyMultiviewer kGallery = multiviewer(device_type::kMultiviewer16, 3, "Gallery");
const TallyMultiviewer kSmall = multiviewer(device_type::kMultiviewer10, 1, "Small");

tsl::DisplayMessage message(std::uint16_t index, const std::u16string& label, bool program, bool preview) {
  tsl::DisplayMessage out;
  out.index = index;
  out.label = label;
  out.program = program;
  out.preview = preview;
  return out;
}

// A label command carries value 0, and a colour command carries an empty text. The planner's
// commands must fill the unused field the same way to compare equal.
WindowCommand label(const TallyMultiviewer& to, std::uint8_t window, const std::u16string& text) {
  return {to.target.type, to.target.id, window, Kind::Label, text, 0};
}

WindowCommand colour(const TallyMultiviewer& to, std::uint8_t window, std::uint8_t value) {
  return {to.target.type, to.target.id, window, Kind::LabelBackground, {}, value};
}

// A mapping that fails to parse records a non-fatal failure and falls back to the default mapping,
// so the rest of the case still runs.
TallyMapping mapping_of(const std::string& text) {
  const auto read = read_tally_mapping(text);
  EXPECT_TRUE(read.mapping) << read.error;
  return read.mapping.value_or(TallyMapping{});
}

// Every message is taken before draining, and 1000 is far more than any case queues, so the result
// is the whole queue in its order.
std::vector<WindowCommand> plan(TallyPlanner& planner, const std::vector<tsl::DisplayMessage>& messages) {
  for (const auto& m : messages) planner.take(m);
  return planner.drain(1000);
}

TEST(TallyPlanner, TheColourTableHoldsRedAndGreenWhereTheTestsLookForThem) {
  EXPECT_STREQ(mv::colour_at(kRed)->text, "Red");
  EXPECT_STREQ(mv::colour_at(kGreen)->text, "Green");
}

struct PlanCase {
  const char* name;
  std::string mapping;
  std::vector<tsl::DisplayMessage> messages;
  std::vector<WindowCommand> expected;
};

// By default, display n goes to window n+1 on every multiviewer, so display 4 goes to window 5.
// Commands come label first, then colour, for each window, with multiviewers in list order and
// messages in arrival order. Program outranks preview. A named display leaves the default while
// the others keep it. kTsl50Every reaches the window of each route. A second message for the same
// window replaces what waits rather than adding to it.
TEST(TallyPlanner, PlansTheCommandsOfEachMessage) {
  const std::vector<PlanCase> cases = {
      {"default: display 0 is window 1 of every multiviewer",
       "",
       {message(0, u"CAM 1", true, false)},
       {label(kGallery, 1, u"CAM 1"), colour(kGallery, 1, kRed), label(kSmall, 1, u"CAM 1"), colour(kSmall, 1, kRed)}},
      {"preview is green",
       "",
       {message(4, u"CAM 5", false, true)},
       {label(kGallery, 5, u"CAM 5"), colour(kGallery, 5, kGreen), label(kSmall, 5, u"CAM 5"),
        colour(kSmall, 5, kGreen)}},
      {"program wins over preview",
       "default off\n2 a1:3 3",
       {message(2, u"VT", true, true)},
       {label(kGallery, 3, u"VT"), colour(kGallery, 3, kRed)}},
      {"neither: the window's own colour",
       "default off\n2 Gallery 3",
       {message(2, u"VT", false, false)},
       {label(kGallery, 3, u"VT"), colour(kGallery, 3, kBlue)}},
      {"a display past a multiviewer's windows reaches only the larger one",
       "",
       {message(12, u"GFX", false, false)},
       {label(kGallery, 13, u"GFX"), colour(kGallery, 13, kBlue)}},
      {"a named display leaves the default, the others keep it",
       "0 a4:1 7",
       {message(0, u"A", true, false), message(1, u"B", false, false)},
       {label(kSmall, 7, u"A"), colour(kSmall, 7, kRed), label(kGallery, 2, u"B"), colour(kGallery, 2, kBlue),
        label(kSmall, 2, u"B"), colour(kSmall, 2, kBlue)}},
      {"default off: an unnamed display goes nowhere", "default off\n0 a4:1 7", {message(1, u"B", true, false)}, {}},
      {"a multiviewer not in the list is skipped",
       "default off\n0 a1:9 1\n0 Small 2",
       {message(0, u"A", false, true)},
       {label(kSmall, 2, u"A"), colour(kSmall, 2, kGreen)}},
      {"every display reaches every mapped window",
       "default off\n0 Gallery 1\n5 Small 2",
       {message(tsl::kTsl50Every, u"", true, false)},
       {label(kGallery, 1, u""), colour(kGallery, 1, kRed), label(kSmall, 2, u""), colour(kSmall, 2, kRed)}},
      {"a later message for the same window replaces the waiting commands",
       "default off\n0 Gallery 1",
       {message(0, u"A", true, false), message(0, u"B", false, true)},
       {label(kGallery, 1, u"B"), colour(kGallery, 1, kGreen)}},
  };
  for (const PlanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The multiviewer list order, Gallery then Small, sets the order of the expected commands.
    TallyPlanner planner(mapping_of(c.mapping), {kGallery, kSmall});
    EXPECT_EQ(plan(planner, c.messages), c.expected);
  }
}

// code() and payload() come from the multiviewer protocol helpers, taking the window number and
// either the label text or the colour value.
TEST(TallyPlanner, CommandsCarryTheMultiviewersCodesAndPayloads) {
  EXPECT_EQ(label(kGallery, 3, u"CAM").code(), mv::code::kLabelText);
  EXPECT_EQ(label(kGallery, 3, u"CAM").payload(), mv::label_text_payload(3, u"CAM"));
  EXPECT_EQ(colour(kGallery, 3, kRed).code(), mv::code::kLabelBackColour);
  EXPECT_EQ(colour(kGallery, 3, kRed).payload(), mv::colour_payload(3, kRed));
}

// The fixture has one route only, display 0 to window 1 of Gallery, and no default.
class TallyPlannerOneWindow : public ::testing::Test {
 protected:
  TallyPlanner planner{mapping_of("default off\n0 Gallery 1"), {kGallery}};
};

// The planner remembers what each window was last sent. A message that changes nothing queues
// nothing, even when it is repeated twice in one batch.
TEST_F(TallyPlannerOneWindow, ARepeatSendsNothing) {
  EXPECT_EQ(plan(planner, {message(0, u"CAM 1", true, false)}).size(), 2u);
  EXPECT_TRUE(plan(planner, {message(0, u"CAM 1", true, false)}).empty());
  EXPECT_TRUE(plan(planner, {message(0, u"CAM 1", true, false), message(0, u"CAM 1", true, false)}).empty());
}

// Only the kind that changed is sent. A tally change sends only a colour, a label change sends
// only a label, and clearing both tallies returns to the rest colour kBlue.
TEST_F(TallyPlannerOneWindow, OnlyWhatChangedIsSent) {
  plan(planner, {message(0, u"CAM 1", true, false)});
  EXPECT_EQ(plan(planner, {message(0, u"CAM 1", false, true)}), (std::vector{colour(kGallery, 1, kGreen)}));
  EXPECT_EQ(plan(planner, {message(0, u"CAM 2", false, true)}), (std::vector{label(kGallery, 1, u"CAM 2")}));
  EXPECT_EQ(plan(planner, {message(0, u"CAM 2", false, false)}), (std::vector{colour(kGallery, 1, kBlue)}));
}

// The waiting commands are compared with what was last sent, not what was last queued. Changing
// away and back before a drain therefore leaves the queue empty.
TEST_F(TallyPlannerOneWindow, ChangingBackBeforeTheQueueDrainsSendsNothing) {
  plan(planner, {message(0, u"CAM 1", true, false)});
  EXPECT_TRUE(plan(planner, {message(0, u"OTHER", false, true), message(0, u"CAM 1", true, false)}).empty());
}

// drain(n) hands out at most n commands from the front of the queue, and queued() counts what
// remains.
TEST_F(TallyPlannerOneWindow, DrainsAtMostWhatItIsAsked) {
  planner.take(message(0, u"CAM 1", true, false));
  EXPECT_EQ(planner.drain(1), (std::vector{label(kGallery, 1, u"CAM 1")}));
  EXPECT_EQ(planner.queued(), 1u);
  EXPECT_EQ(planner.drain(1), (std::vector{colour(kGallery, 1, kRed)}));
  EXPECT_TRUE(planner.drain(1).empty());
}

// Four windows with two kinds each bound the queue at 8. update % 4 picks the display, update % 10
// the label digit, and update % 3 the tally: 0 red, 1 green, 2 neither.
TEST(TallyPlannerBurst, AThousandUpdatesToFourWindowsLeaveAtMostEightCommands) {
  TallyPlanner planner(mapping_of("default off\n0 Gallery 1\n1 Gallery 2\n2 Gallery 3\n3 Gallery 4"), {kGallery});
  for (int update = 0; update < 1000; ++update) {
    const auto display = static_cast<std::uint16_t>(update % 4);
    planner.take(message(display, u"CAM " + std::u16string(1, static_cast<char16_t>(u'0' + update % 10)),
                         update % 3 == 0, update % 3 == 1));
    ASSERT_LE(planner.queued(), 8u) << "after update " << update;
  }
  // The newest state of each window is what is left.
  const auto left = planner.drain(100);
  // Updates 996 to 999 are the last for displays 0 to 3. For example, update 999 gives window 4,
  // "CAM 9", and 999 % 3 = 0, so red. Update 996 gives window 1, "CAM 6", and red.
  for (const int update : {996, 997, 998, 999}) {
    const auto window = static_cast<std::uint8_t>(update % 4 + 1);
    const std::u16string text = u"CAM " + std::u16string(1, static_cast<char16_t>(u'0' + update % 10));
    const std::uint8_t expected_colour = update % 3 == 0 ? kRed : update % 3 == 1 ? kGreen : kBlue;
    EXPECT_NE(std::find(left.begin(), left.end(), label(kGallery, window, text)), left.end()) << update;
    EXPECT_NE(std::find(left.begin(), left.end(), colour(kGallery, window, expected_colour)), left.end()) << update;
  }
  // Nothing was drained during the burst, so each of the four windows has exactly one label and
  // one colour waiting.
  EXPECT_EQ(left.size(), 8u);
}

// The switcher's tally: a window's colour alone, for the multiviewers the
// planner has, with the same memory of what each window shows.
TEST(TallyPlannerWindowTally, ColoursOneWindowAndRepeatsNothing) {
  // With no routes, only take_window_tally makes commands here. Its arguments are the target, the
  // window, program and preview.
  TallyPlanner planner(mapping_of("default off"), {kGallery});
  planner.take_window_tally(kGallery.target, 2, true, false);
  planner.take_window_tally(kGallery.target, 3, false, true);
  planner.take_window_tally(kGallery.target, 4, false, false);
  EXPECT_EQ(planner.drain(10),
            (std::vector{colour(kGallery, 2, kRed), colour(kGallery, 3, kGreen), colour(kGallery, 4, kBlue)}));
  planner.take_window_tally(kGallery.target, 2, true, false);
  EXPECT_TRUE(planner.drain(10).empty()) << "the window is red already";
  // Small is not in this planner's list, and windows 0 and 17 lie outside 1 to 16, so none of
  // these three calls queues anything.
  planner.take_window_tally(kSmall.target, 2, true, false);
  planner.take_window_tally(kGallery.target, 0, true, false);
  planner.take_window_tally(kGallery.target, 17, true, false);
  EXPECT_TRUE(planner.drain(10).empty()) << "a multiviewer it has not, or no such window";
}

// Traced: drain(1) sends window 1's red, while window 2's red still waits. set_multiviewers keeps
// both the memory and the waiting command, so red on window 1 again queues nothing. The "0 Small
// 1" route, which had no target before, now reaches Small.
TEST(TallyPlannerWindowTally, NewMultiviewersKeepWhatWasSentAndWhatWaits) {
  TallyPlanner planner(mapping_of("default off\n0 Small 1"), {kGallery});
  planner.take_window_tally(kGallery.target, 1, true, false);
  planner.take_window_tally(kGallery.target, 2, true, false);
  EXPECT_EQ(planner.drain(1), (std::vector{colour(kGallery, 1, kRed)}));
  // The replacement list adds Small; Gallery stays and keeps its state.
  planner.set_multiviewers({kGallery, kSmall});
  planner.take_window_tally(kGallery.target, 1, true, false);
  planner.take(message(0, u"CAM", false, true));
  EXPECT_EQ(planner.drain(10),
            (std::vector{colour(kGallery, 2, kRed), label(kSmall, 1, u"CAM"), colour(kSmall, 1, kGreen)}));
}

// With the default mapping, the label is cut to its first 10 characters, "CAMERA ONE", before it
// is queued.
TEST(TallyPlanner, ALabelLongerThanAWindowHoldsIsCut) {
  TallyPlanner planner(TallyMapping{}, {kGallery});
  const std::vector<WindowCommand> sent = plan(planner, {message(0, u"CAMERA ONE WIDE SHOT", false, false)});
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.front(), label(kGallery, 1, u"CAMERA ONE"));
}

}  // namespace
}  // namespace vela::test
