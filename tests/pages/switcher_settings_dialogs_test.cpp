// The switcher's configuration and camera names dialogs against the
// simulated switcher: resolution codes, slider rates, window inputs, camera
// names and their acknowledgement, and hiding by key or close box.
#include <QComboBox>
#include <QPushButton>

#include "switcher/switcher_setup_dialog.h"
#include "switcher/camera_names_dialog.h"
#include "switcher_settings_fixture.h"

namespace vela::test {
namespace {

namespace code = switcher::code;

using SwitcherConfigureDialog = SwitcherSettingsFixture;

// The list index and the resolution code sent differ, so each item is clicked in order and the
// nine kOutputResolution payloads are compared with the table one by one; for example, index 0,
// "1080p60", must send 0x07 rather than 0x00.
TEST_F(SwitcherConfigureDialog, EachResolutionSendsItsCodeNotItsIndex) {
  struct Item {
    const char* text;
    std::uint8_t code;
  };
  // The table's order must match the list's item order, because itemText(i) is checked against
  // items[i].text and sent[i] against items[i].code.
  const Item items[] = {{"1080p60", 0x07}, {"1080p50", 0x0B}, {"1080i60", 0x09}, {"1080i50", 0x01}, {"1080p30", 0x03},
                        {"1080p25", 0x0D}, {"1080p24", 0x05}, {"720p60", 0x0E},  {"720p50", 0x06}};
  start();
  auto* dialog = open<SwitcherSetupDialog>();
  QComboBox* list = dialog->resolution_list();
  ASSERT_EQ(list->count(), 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(list->itemText(i), items[i].text);
    ASSERT_TRUE(click_list_item(list, i)) << i;
  }
  const auto sent = payloads_of(code::kOutputResolution, 9);
  // The size check guards the indexed comparison below; fewer than nine payloads means some click
  // sent nothing.
  ASSERT_EQ(sent.size(), 9u);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(sent[i], Bytes{items[i].code}) << items[i].text;
}

// Each rate starts at 0.1 and moves 0.1 per click. A step below 0.1 or above 9.9 is refused and
// sends nothing, so only the three accepted steps put a frame on the link.
TEST_F(SwitcherConfigureDialog, RatesStepByATenthAndStopAtTheirEnds) {
  start();
  auto* dialog = open<SwitcherSetupDialog>();
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(dialog->rate_edit(r)->text(), "0.1") << r;

  // rate_button(r, true) is the up button and rate_button(r, false) the down button, with r
  // counted from 1.
  QTest::mouseClick(dialog->rate_button(2, true), Qt::LeftButton);
  EXPECT_EQ(dialog->rate_edit(2)->text(), "0.2");
  QTest::mouseClick(dialog->rate_button(1, false), Qt::LeftButton);  // at 0.1: nothing
  EXPECT_EQ(dialog->rate_edit(1)->text(), "0.1");
  // setText alone sends nothing, as the final frame count shows; it only sets where the next click
  // steps from.
  dialog->rate_edit(3)->setText("9.9");
  QTest::mouseClick(dialog->rate_button(3, true), Qt::LeftButton);  // at 9.9: nothing
  EXPECT_EQ(dialog->rate_edit(3)->text(), "9.9");
  dialog->rate_edit(1)->setText("1.0");
  QTest::mouseClick(dialog->rate_button(1, false), Qt::LeftButton);
  EXPECT_EQ(dialog->rate_edit(1)->text(), "0.9");
  QTest::mouseClick(dialog->rate_button(3, false), Qt::LeftButton);
  EXPECT_EQ(dialog->rate_edit(3)->text(), "9.8");

  // The first kSliderRate frame is 23 bytes long in all.
  const auto rates = wait_for_code(code::kSliderRate, 3);
  ASSERT_EQ(rates.size(), 3u);
  EXPECT_EQ(rates[0].bytes().size(), 23u);
  const auto sent = payloads_of(code::kSliderRate, 3);
  // There is one payload per accepted step, in click order: rate 2 up, rate 1 down, then rate 3
  // down.
  EXPECT_EQ(sent, (std::vector<Bytes>{{0x02, 0xC8, 0x00}, {0x01, 0x84, 0x03}, {0x03, 0x48, 0x26}}));
  // frames() counts every frame sent, so 3 proves that the refused clicks and the setText calls
  // added none.
  EXPECT_EQ(frames().size(), 3u) << "the refused steps sent nothing";
}

// Each payload is the window number followed by the source's list index, in click order: window 8
// with "MP" at index 10, then window 1 with index 2.
TEST_F(SwitcherConfigureDialog, WindowInputsSendTheWindowAndTheSourceIndex) {
  start();
  auto* dialog = open<SwitcherSetupDialog>();
  EXPECT_EQ(dialog->window_input_list(1)->itemText(0), "Cam_01");
  EXPECT_EQ(dialog->window_input_list(1)->itemText(10), "MP");
  ASSERT_TRUE(click_list_item(dialog->window_input_list(8), 10));
  ASSERT_TRUE(click_list_item(dialog->window_input_list(1), 2));
  EXPECT_EQ(payloads_of(code::kWindowInput, 2), (std::vector<Bytes>{{0x08, 0x0A}, {0x01, 0x02}}));
}

// The dialog is modeless and is only hidden by Return, Escape or the close box, not deleted, so
// the stepped rate is still there when it is shown again.
TEST_F(SwitcherConfigureDialog, EnterEscapeAndTheCloseBoxOnlyHideIt) {
  start();
  auto* dialog = open<SwitcherSetupDialog>();
  EXPECT_EQ(dialog->windowTitle(), "Switcher Configure");
  EXPECT_FALSE(dialog->isModal());
  EXPECT_TRUE(dialog->isWindow());
  // This one up step takes rate 1 to 0.2 and sends the only slider-rate frame that the end of the
  // test counts.
  QTest::mouseClick(dialog->rate_button(1, true), Qt::LeftButton);
  const QPointer<SwitcherSetupDialog> alive(dialog);

  dialog->rate_button(1, true)->setFocus();
  // If Return clicked the focused up button, rate 1 would reach 0.3 and a second frame would go
  // out.
  QTest::keyClick(dialog->rate_button(1, true), Qt::Key_Return);
  EXPECT_TRUE(dialog->isHidden()) << "Enter hides rather than pressing the focused button";
  dialog->show();
  QTest::keyClick(dialog, Qt::Key_Escape);
  EXPECT_TRUE(dialog->isHidden());
  dialog->show();
  dialog->close();
  EXPECT_TRUE(dialog->isHidden());

  // Flushing deferred deletes shows that close() queued no deleteLater; otherwise the QPointer
  // would now be null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_FALSE(alive.isNull()) << "kept for the next showing";
  dialog->show();
  EXPECT_EQ(dialog->rate_edit(1)->text(), "0.2");
  EXPECT_EQ(payloads_of(code::kSliderRate).size(), 1u);
}

using SwitcherCameraNames = SwitcherSettingsFixture;

// There is one row per simulated-switcher behaviour passed to start(); outcome is the diagnostics
// line the Set click writes before "read over \n".
struct NameCase {
  const char* answer;  // the simulated switcher's names= switch
  const char* outcome;
  const char16_t* kept;  // camera 2's name in the record after
};

// The same frame goes out in every case. A refusal empties camera 2's name in the record, while
// silence still keeps "CAM".
TEST_F(SwitcherCameraNames, CamForCameraTwoAsSeenFromTheDialog) {
  const NameCase cases[] = {
      {"accept", "send ok \n", u"CAM"},
      {"refuse", "send error \n", u""},
      {"silent", "wait time over \n", u"CAM"},
  };
  const Bytes worked = {0xA5, 0x6C, 0x22, 0x00, 0xA5, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00,
                        0x00, 0x00, 0x00, 0x00, 0xA6, 0x02, 0x01, 0x00, 0x01, 0x00, 0x01, 0x00,
                        0x01, 0x43, 0x00, 0x41, 0x00, 0x4D, 0x00, 0x57, 0x03, 0xAE};
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.answer);
    // Calling TearDown before start gives each case a fresh simulated switcher and dialog with its
    // own names= switch.
    TearDown();
    start(std::string(",names=") + c.answer);
    auto* dialog = open<CameraNamesDialog>();
    dialog->name_edit(1)->setText("CAM");
    // The diagnostics are cleared just before the click, so they hold only this exchange's lines.
    diagnostics.clear();
    QTest::mouseClick(dialog->set_button(1), Qt::LeftButton);
    EXPECT_EQ(diagnostics.lines(), (std::vector<std::string>{c.outcome, "read over \n"}));
    EXPECT_EQ(context->camera_names()[1], c.kept) << "kept unless the switcher refused it";
    const auto names = wait_for_code(code::kCameraName);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].bytes(), worked);
  }
}

// Set on row 10 with an empty field still sends one 28-byte frame whose first payload byte is 11.
// Typing stops at ten characters, and Return hides the dialog without sending.
TEST_F(SwitcherCameraNames, MpOneWithAnEmptyFieldAndTheTenCharacterLimit) {
  start();
  auto* dialog = open<CameraNamesDialog>();
  EXPECT_EQ(dialog->windowTitle(), "Switcher UMD");
  QTest::mouseClick(dialog->set_button(10), Qt::LeftButton);
  const auto names = wait_for_code(code::kCameraName);
  ASSERT_EQ(names.size(), 1u);
  const Bytes frame = names[0].bytes();
  EXPECT_EQ(frame.size(), 28u);
  EXPECT_EQ(frame[frame::kPayloadOffset], 11);

  QLineEdit* edit = dialog->name_edit(0);
  edit->setFocus();
  // Twelve letters are typed; the field keeps only the first ten.
  QTest::keyClicks(edit, "ABCDEFGHIJKL");
  EXPECT_EQ(edit->text(), "ABCDEFGHIJ");
  EXPECT_TRUE(dialog->isVisible()) << "typing does not hide it";
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_TRUE(dialog->isHidden());
  // The single frame is the one from the Set click at the start; typing and Return added none.
  EXPECT_EQ(frames().size(), 1u) << "only Set sends";
}

}  // namespace
}  // namespace vela::test
