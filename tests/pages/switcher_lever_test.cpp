// The lever and Auto on the switcher page against the simulated switcher:
// what reaches the switcher, when program and preview swap, which pictures
// light, and how the page opens and closes around its worker.
#include <QLineEdit>

#include "switcher/switcher_bitmaps.h"
#include "switcher_lever_fixture.h"

namespace vela::test {
namespace {

namespace bitmap = switcher_bitmap;

// Control ids of Auto, FTB and the preview-6 key on the page.
constexpr int kAuto = 1118, kFtb = 1152, kPreview6 = 1114;

using SwitcherLever = SwitcherLeverFixture;

// The values of one drag must start at 1, end at 128 and never fall, with more than two of them,
// so at least one is sent on the way.
void expect_rising_to_128(const std::vector<int>& values) {
  ASSERT_FALSE(values.empty());
  EXPECT_EQ(values.front(), 1) << "a press at rest sends 1";
  EXPECT_EQ(values.back(), 128);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_GT(values.size(), 2u) << "positions on the way";
}

// The drag to 0 runs direction 1 and swaps program 2 with preview 5; the drag back to 129 runs
// direction 0 and swaps them again.
TEST_F(SwitcherLever, PushAndPullBackEachCompleteATransition) {
  start();
  context->switcher().program_source = 2;
  context->switcher().preview_source = 5;
  open_shown_page();
  ASSERT_TRUE(page->lever_panel()->worker_running());
  // With no transition run in the record, the lever opens at 129.
  EXPECT_EQ(lever().get_pos(), 129);

  drag_lever(0);
  ASSERT_TRUE(wait_for_direction(0));
  expect_rising_to_128(values_of(lever_commands(), 1));
  EXPECT_EQ(context->switcher().program_source, 5);
  EXPECT_EQ(context->switcher().preview_source, 2);
  EXPECT_EQ(context->switcher().transition_running, 0);
  EXPECT_EQ(picture(1108), bitmap::bus_red(5));
  EXPECT_EQ(picture(1035), bitmap::bus_green(2));
  EXPECT_EQ(picture(kAuto), bitmap::auto_normal);
  EXPECT_TRUE(page->button(kFtb)->hasFocus()) << "the click hands the focus to FTB";

  // Counts the first drag's frames so that only the second drag's values are checked against
  // direction 0.
  const std::size_t pushed = lever_commands().size();
  drag_lever(129);
  ASSERT_TRUE(wait_for_direction(1));
  const std::vector<std::string> all = lever_commands();
  expect_rising_to_128(values_of(std::vector<std::string>(all.begin() + pushed, all.end()), 0));
  EXPECT_EQ(context->switcher().program_source, 2);
  EXPECT_EQ(context->switcher().preview_source, 5);
}

// At 64 the transition keeps running; dragging back to 129 ends it with "82 01 01" and no swap, so
// the preview chosen meanwhile only reaches program on the next full push.
TEST_F(SwitcherLever, HalfWayKeepsTheTransitionRunningAndTheStartEndEndsItWithoutASwap) {
  start();
  context->switcher().program_source = 1;
  context->switcher().preview_source = 3;
  open_shown_page();
  drag_lever(64);
  ASSERT_TRUE(QTest::qWaitFor([&] { return context->switcher().transition_running == 1; }, 10000));
  EXPECT_EQ(picture(kAuto), bitmap::auto_lit);
  EXPECT_EQ(picture(1012), bitmap::bus_red(3));
  // A new preview chosen now is lit red, and the push ends it on program.
  press(kPreview6);
  EXPECT_EQ(picture(kPreview6), bitmap::bus_red(6));

  // Dragged back to its start end, the transition ends without a swap: program stays 1 and the new
  // preview turns from red to green.
  drag_lever(129);
  ASSERT_TRUE(QTest::qWaitFor([&] { return context->switcher().transition_running == 0; }, 10000));
  std::vector<std::string> commands = lever_commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.back(), "82 01 01");
  EXPECT_EQ(context->switcher().transition_direction, 1);
  EXPECT_EQ(context->switcher().program_source, 1);
  EXPECT_EQ(picture(kPreview6), bitmap::bus_green(6));
  EXPECT_EQ(picture(kAuto), bitmap::auto_normal);

  drag_lever(0);
  ASSERT_TRUE(wait_for_direction(0));
  EXPECT_EQ(context->switcher().program_source, 6);
  EXPECT_EQ(context->switcher().preview_source, 1);
}

// Auto steps through 128 positions, so auto_period_ms is the duration over 128: "02:00" is 2000
// ms, and 2000 / 128 = 15 in integer division.
TEST_F(SwitcherLever, AutoRunsTheTypedDurationAndCompletesLikeTheHand) {
  start();
  context->switcher().program_source = 4;
  context->switcher().preview_source = 7;
  open_shown_page();
  press(kAuto);
  EXPECT_EQ(page->lever_panel()->auto_period_ms(), 15) << "02:00";
  EXPECT_EQ(picture(kAuto), bitmap::auto_lit);
  ASSERT_TRUE(wait_for_direction(0));
  EXPECT_FALSE(page->lever_panel()->auto_running());
  const std::vector<std::string> commands = lever_commands();
  ASSERT_FALSE(commands.empty());
  EXPECT_EQ(commands.front(), "84") << "Auto is sent before the lever moves";
  const std::vector<int> values = values_of(commands, 1);
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(values.back(), 128);
  EXPECT_EQ(lever().get_pos(), 0);
  EXPECT_EQ(context->switcher().program_source, 7);
  EXPECT_EQ(picture(kAuto), bitmap::auto_normal);

  // "250" typed and entered reads 2.5 s; Auto runs that.
  QLineEdit* edit = page->duration_edit();
  // The whole text is selected so the typed digits replace it; Return then formats "250" as
  // "02:50", and Auto runs 2500 / 128 = 19 ms a step.
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "250");
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(edit->text(), "02:50");
  press(kAuto);
  EXPECT_EQ(page->lever_panel()->auto_period_ms(), 2500 / 128);
  // The hand takes over from a running Auto.
  QTest::mousePress(&lever(), Qt::LeftButton, {}, QPoint(kLeverX, lever().pixel_of(lever().get_pos())));
  // Pressing on the thumb where it lies is enough to stop a running Auto.
  EXPECT_FALSE(page->lever_panel()->auto_running());
  QTest::mouseRelease(&lever(), Qt::LeftButton, {}, QPoint(kLeverX, lever().pixel_of(lever().get_pos())));
}

// Of six digits only four are kept, and Enter formats "1234" as "12:34".
TEST_F(SwitcherLever, DurationFieldStopsTypingAtFourCharacters) {
  start();
  open_shown_page();
  QLineEdit* edit = page->duration_edit();
  EXPECT_EQ(edit->text(), "02:00");
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "123456");
  EXPECT_EQ(edit->text(), "1234");
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_EQ(edit->text(), "12:34");
  EXPECT_TRUE(page->isVisible()) << "Enter does not close the page";
}

// The field never holds more than "SS:CC": a digit typed into the middle of
// "02:00" is refused, and what Auto runs stays within 99.99 s.
TEST_F(SwitcherLever, DurationFieldRefusesADigitTypedIntoTheMiddle) {
  start();
  open_shown_page();
  QLineEdit* edit = page->duration_edit();
  QTest::mouseClick(edit, Qt::LeftButton);
  ASSERT_TRUE(edit->hasFocus());
  // With "02:00" full, a digit typed at each listed cursor position, before, on either side of the
  // colon or at the end, is refused.
  for (const int at : {0, 1, 2, 3, 5}) {
    edit->setCursorPosition(at);
    QTest::keyClicks(edit, "3");
    EXPECT_EQ(edit->text(), "02:00") << "typed at " << at;
  }
  // Over a selected digit a new one takes its place.
  edit->setSelection(1, 1);
  QTest::keyClicks(edit, "5");
  EXPECT_EQ(edit->text(), "05:00");
  press(kAuto);
  EXPECT_EQ(page->lever_panel()->auto_period_ms(), 5000 / 128);
}

// A bare number that was not entered is whole seconds, as Auto reads "a:b".
TEST_F(SwitcherLever, ABareNumberNotEnteredIsSeconds) {
  // The "5" is never entered, so the field keeps it bare, and Auto reads it as whole seconds: 5000
  // / 128 = 39.
  start();
  open_shown_page();
  QLineEdit* edit = page->duration_edit();
  edit->setFocus();
  edit->selectAll();
  QTest::keyClicks(edit, "5");
  ASSERT_EQ(edit->text(), "5");
  press(kAuto);
  EXPECT_EQ(page->lever_panel()->auto_period_ms(), 5000 / 128) << "5 s, not 50 ms";
}

// The record says the last push ran direction 0 and is still running; opening puts the lever at 0
// and clears the running flag, and nothing goes out within 50 ms.
TEST_F(SwitcherLever, ReopenedAfterAPushStartsAtTheNewStartEndAndSendsNothing) {
  start();
  context->switcher().transition_direction = 0;
  context->switcher().transition_running = 1;
  context->switcher().program_source = 1;
  context->switcher().preview_source = 2;
  open_shown_page();
  EXPECT_EQ(lever().get_pos(), 0);
  EXPECT_EQ(context->switcher().transition_running, 0);
  EXPECT_EQ(picture(kAuto), bitmap::auto_normal);
  QTest::qWait(50);
  EXPECT_TRUE(lever_commands().empty());

  // The pull back to 129 then runs direction 0 from 1 to 128 and swaps program 1 for preview 2.
  drag_lever(129);
  ASSERT_TRUE(wait_for_direction(1));
  expect_rising_to_128(values_of(lever_commands(), 0));
  EXPECT_EQ(context->switcher().program_source, 2);
}

// The worker's exit line must come before the socket's close line in the diagnostics, so the
// worker is gone before its socket closes.
TEST_F(SwitcherLever, CloseEndsTheWorkerBeforeClosingTheSocket) {
  start();
  open_shown_page();
  page->close_page();
  const std::vector<std::string> lines = diagnostics.lines();
  const auto exit_line = std::find(lines.begin(), lines.end(),
                                   "*************switcher thread 2 exit *****************************************\n");
  const auto close_line = std::find(lines.begin(), lines.end(), "close the switcher socket \n");
  ASSERT_NE(exit_line, lines.end());
  ASSERT_NE(close_line, lines.end());
  EXPECT_LT(exit_line - lines.begin(), close_line - lines.begin());
}

}  // namespace
}  // namespace vela::test
