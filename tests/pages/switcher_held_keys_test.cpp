// The switcher's keyboard on air, against the simulated switcher: a held key
// acts once however the platform delivers its repeats, a real second press
// still acts, Auto never starts under the hand on the lever, and no key acts
// while the keys are shown over the page.
#include <QApplication>
#include <QKeyEvent>
#include <QTest>

#include "switcher/lever_panel.h"
#include "switcher/switcher_shortcut_overlay.h"
#include "switcher/switcher_shortcuts.h"
#include "switcher_lever_fixture.h"

namespace vela::test {
namespace {

constexpr int kFtb = 1152;

struct HeldKeys : SwitcherLeverFixture {
  // One key event as a platform delivers it, time stamp included: a press
  // first as the shortcut override, then as a press unless a shortcut took
  // it.
  void deliver(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers, bool auto_repeat = false) {
    QWidget* focus = QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : page.get();
    if (type == QEvent::KeyPress && qt_sendShortcutOverrideEvent(focus, clock, key, modifiers, {}, auto_repeat)) return;
    QKeyEvent event(type, key, modifiers, {}, auto_repeat);
    event.setTimestamp(clock);
    QApplication::sendEvent(focus, &event);
  }

  // Held for 1.5 s as X11 delivers it without detectable auto-repeat: after
  // the press, every 33 ms a release and a press with one time stamp.
  void hold_as_release_press_pairs(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    const unsigned long pressed_at = clock;
    deliver(QEvent::KeyPress, key, modifiers);
    for (clock += 500; clock < pressed_at + 1500; clock += 33) {
      deliver(QEvent::KeyRelease, key, modifiers);
      deliver(QEvent::KeyPress, key, modifiers);
    }
    deliver(QEvent::KeyRelease, key, modifiers);
    clock += 400;
  }

  // The same hold as presses flagged auto-repeat.
  void hold_as_flagged_repeats(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    deliver(QEvent::KeyPress, key, modifiers);
    for (int n = 0; n < 30; ++n) {
      clock += 33;
      deliver(QEvent::KeyPress, key, modifiers, /*auto_repeat=*/true);
    }
    deliver(QEvent::KeyRelease, key, modifiers);
    clock += 400;
  }

  // A press and release by hand.
  void tap(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    deliver(QEvent::KeyPress, key, modifiers);
    clock += 90;
    deliver(QEvent::KeyRelease, key, modifiers);
    clock += 200;
  }

  std::vector<std::string> commands_without_lever() {
    std::vector<std::string> commands = commands_so_far();
    std::erase_if(commands, [](const std::string& c) { return c.starts_with("82"); });
    return commands;
  }

  unsigned long clock = 100'000;  // the keyboard's time stamps, in ms
};

struct HeldKeyCase {
  const char* label;
  Qt::Key key;
  Qt::KeyboardModifiers modifiers;
  const char* frame;
};

void PrintTo(const HeldKeyCase& c, std::ostream* os) { *os << c.label; }

class HeldKey : public HeldKeys, public ::testing::WithParamInterface<HeldKeyCase> {};

TEST_P(HeldKey, ActsOncePerPressHoweverTheRepeatsCome) {
  const HeldKeyCase& c = GetParam();
  start();
  open_active_page();
  const std::string frame = c.frame;

  hold_as_release_press_pairs(c.key, c.modifiers);
  EXPECT_EQ(commands_without_lever(), std::vector<std::string>{frame}) << "release/press pairs";

  hold_as_flagged_repeats(c.key, c.modifiers);
  EXPECT_EQ(commands_without_lever(), std::vector<std::string>(2, frame)) << "flagged repeats";

  // Two presses by hand are two presses.
  tap(c.key, c.modifiers);
  tap(c.key, c.modifiers);
  EXPECT_EQ(commands_without_lever(), std::vector<std::string>(4, frame)) << "presses by hand";
}

INSTANTIATE_TEST_SUITE_P(Keys, HeldKey,
                         ::testing::Values(HeldKeyCase{"c_cuts", Qt::Key_C, Qt::NoModifier, "83"},
                                           HeldKeyCase{"key_3", Qt::Key_3, Qt::NoModifier, "81 03"},
                                           HeldKeyCase{"ctrl_3", Qt::Key_3, Qt::ControlModifier, "80 03"}),
                         [](const ::testing::TestParamInfo<HeldKeyCase>& info) { return info.param.label; });

TEST_F(HeldKeys, HeldSpaceOnTheFocusedKeyFadesToBlackOnce) {
  start();
  open_active_page();
  page->button(kFtb)->setFocus(Qt::OtherFocusReason);
  hold_as_release_press_pairs(Qt::Key_Space);
  EXPECT_EQ(commands_so_far(), std::vector<std::string>{"85"});
  EXPECT_EQ(context->switcher().fade_to_black_flag, 1);
}

TEST_F(HeldKeys, AutoDoesNothingWhileTheLeverIsHeld) {
  start();
  open_active_page();
  BitmapSlider& slider = lever();
  const QPoint thumb(kLeverX, slider.pixel_of(slider.get_pos()));
  QTest::mousePress(&slider, Qt::LeftButton, {}, thumb);
  ASSERT_TRUE(slider.dragging());
  tap(Qt::Key_A);
  press(1118);  // the Auto key itself
  EXPECT_FALSE(page->lever_panel()->auto_running());
  EXPECT_TRUE(commands_without_lever().empty());
  QTest::mouseRelease(&slider, Qt::LeftButton, {}, thumb);

  // Let go, Auto runs again.
  tap(Qt::Key_A);
  EXPECT_TRUE(page->lever_panel()->auto_running());
  EXPECT_EQ(commands_without_lever(), std::vector<std::string>{"84"});
}

TEST_F(HeldKeys, NoKeyActsWhileTheKeysAreShownOverThePage) {
  start();
  open_active_page();
  page->button(kFtb)->setFocus(Qt::OtherFocusReason);
  SwitcherShortcutOverlay* overlay = page->shortcuts()->overlay();
  tap(Qt::Key_F1);
  ASSERT_TRUE(overlay->isVisible());
  for (const auto& [key, modifiers] : std::vector<std::pair<Qt::Key, Qt::KeyboardModifiers>>{
           {Qt::Key_3, Qt::NoModifier},
           {Qt::Key_3, Qt::ControlModifier},
           {Qt::Key_C, Qt::NoModifier},
           {Qt::Key_A, Qt::NoModifier},
           {Qt::Key_Space, Qt::NoModifier}}) {
    tap(key, modifiers);
  }
  EXPECT_TRUE(overlay->isVisible());
  EXPECT_TRUE(commands_so_far().empty()) << "the keys under the overlay sent " << commands_so_far().size();
  EXPECT_FALSE(page->lever_panel()->auto_running());

  tap(Qt::Key_Escape);
  ASSERT_FALSE(overlay->isVisible());
  EXPECT_TRUE(page->button(kFtb)->hasFocus()) << "the key that had the focus has it back";
  tap(Qt::Key_3);
  EXPECT_EQ(commands_so_far(), std::vector<std::string>{"81 03"}) << "the keys act again";
}

}  // namespace
}  // namespace vela::test
