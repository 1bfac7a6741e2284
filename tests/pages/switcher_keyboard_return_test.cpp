// The switcher's keys come back from the duration field: after Enter, after
// Escape, after a click on a key of the page; while the field holds the
// keyboard the page says so.
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTest>
#include <functional>

#include "switcher/keyboard_return.h"
#include "switcher/switcher_shortcuts.h"
#include "switcher_lever_fixture.h"

namespace vela::test {
namespace {

// Control id of the preview-3 key; the click hand-back case presses it and expects "81 03", the
// code and payload every preview press sends.
constexpr int kPreview3 = 1012;

// One way of taking the keys back from the duration field, carried by label so gtest can name each
// instantiated case.
struct KeyboardReturnCase {
  const char* label;
  // Runs once the field has focus and a C has gone into it; it gets the fixture as well, so a case
  // can press a key of the page.
  std::function<void(SwitcherPageFixture&, QLineEdit&)> hand_back;
  // Compared with everything commands_so_far reports after the hand-back, so an empty list means
  // Enter or Escape sent no frame.
  std::vector<std::string> frames;  // what the hand-back itself sends
};

// gtest prints a failing parameter through PrintTo, so a case is reported by its label.
void PrintTo(const KeyboardReturnCase& c, std::ostream* os) { *os << c.label; }

struct KeyboardReturnFixture : SwitcherLeverFixture {
  // Keys go to whichever widget holds focus, and to the page when none does, so one call types
  // into the field or reaches the page's shortcuts.
  void type(Qt::Key key) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : page.get(), key);
  }

  QWidget* hint() const { return page->shortcuts()->keyboard_return()->hint(); }
};

class KeyboardReturnTest : public KeyboardReturnFixture, public ::testing::WithParamInterface<KeyboardReturnCase> {};

// The same C is typed twice: into the field it must send nothing, and after the hand-back it must
// send "83", appended after the hand-back's own frames.
TEST_P(KeyboardReturnTest, TheKeysComeBackAndTheHintSaysWhenTheyAreAway) {
  const KeyboardReturnCase& c = GetParam();
  start();
  open_active_page();
  EXPECT_FALSE(hint()->isVisible());
  QLineEdit& field = *page->duration_edit();
  QTest::mouseClick(&field, Qt::LeftButton);
  ASSERT_TRUE(field.hasFocus());
  EXPECT_TRUE(hint()->isVisible()) << "the page says where the keys went";
  type(Qt::Key_C);
  EXPECT_TRUE(commands_so_far().empty()) << "C is typed into the field, not a cut";

  c.hand_back(*this, field);
  // Lets the focus change and the hint's hiding take effect before they are checked.
  QCoreApplication::processEvents();
  EXPECT_FALSE(field.hasFocus());
  EXPECT_FALSE(hint()->isVisible());
  EXPECT_EQ(commands_so_far(), c.frames);

  type(Qt::Key_C);
  std::vector<std::string> expected = c.frames;
  expected.push_back("83");
  EXPECT_EQ(commands_so_far(), expected) << "the keys act again";
}

INSTANTIATE_TEST_SUITE_P(
    Ways, KeyboardReturnTest,
    ::testing::Values(
        KeyboardReturnCase{"enter", [](SwitcherPageFixture&, QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Return); },
                           {}},
        KeyboardReturnCase{"escape",
                           [](SwitcherPageFixture&, QLineEdit& field) { QTest::keyClick(&field, Qt::Key_Escape); },
                           {}},
        KeyboardReturnCase{"click_on_a_bus_key",
                           [](SwitcherPageFixture& fixture, QLineEdit&) { fixture.press(kPreview3); },
                           {"81 03"}}),
    [](const ::testing::TestParamInfo<KeyboardReturnCase>& info) { return info.param.label; });

using KeyboardReturnRender = KeyboardReturnFixture;

TEST_F(KeyboardReturnRender, TheHintWhileTheDurationFieldHasTheKeys) {
  const QString dir = qEnvironmentVariable("VELA_RENDER_DIR");
  // The picture is written only on request, so an ordinary run skips this test.
  if (dir.isEmpty()) GTEST_SKIP() << "set VELA_RENDER_DIR to write the pictures";
  QDir().mkpath(dir);
  start();
  open_active_page();
  QTest::mouseClick(page->duration_edit(), Qt::LeftButton);
  ASSERT_TRUE(hint()->isVisible());
  // grab renders the page with the hint showing, as just asserted.
  EXPECT_TRUE(page->grab().save(dir + "/switcher-typing-in-duration.png"));
}

}  // namespace
}  // namespace vela::test
