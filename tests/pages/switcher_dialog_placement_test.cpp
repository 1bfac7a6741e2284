// Where the switcher's configuration and camera names dialogs open: beside
// the main window, never over the bus keys or the lever, on the screen, and
// as ordinary dialogs with a title bar and a frame.
#include <QDialog>
#include <QScreen>

#include "bitmap_slider.h"
#include "switcher/bus_key.h"
#include "switcher/dialog_placement.h"
#include "switcher/lever_panel.h"
#include "switcher/switcher_dialog.h"
#include "switcher_fixture.h"

namespace vela::test {
namespace {

namespace placement = dialog_placement;

constexpr int kSetupKey = 1039, kNamesKey = 1210;
const QSize kFrame = SwitcherDialog::kSize.grownBy(placement::kFrameAllowance);

// The panel's window (1280 x 720) at `corner`, with its page at (20, 110):
// the two bus rows and the lever on the screen.
struct Panel {
  QRect window;
  std::vector<QRect> keep_clear;

  explicit Panel(QPoint corner) : window(corner, QSize(1280, 720)) {
    const QPoint page = corner + QPoint(20, 110);
    keep_clear = {QRect(page + QPoint(10, 120), QSize(350, 150)), QRect(page + QPoint(10, 340), QSize(350, 150)),
                  QRect(page + QPoint(626, 88), QSize(164, 420))};
  }
};

bool covers_any(const QRect& rect, const std::vector<QRect>& others) {
  for (const QRect& other : others) {
    if (rect.intersects(other)) return true;
  }
  return false;
}

TEST(SwitcherDialogPlacement, BesideTheWindowWhereTheScreenHasRoomElseClearOfTheBusesAndTheLever) {
  struct Case {
    const char* what;
    QRect screen;
    QPoint window;
    std::vector<QRect> open;  // dialogs already open
    QPoint expected;
  };
  const Case cases[] = {
      {"wide screen: right of the window", {0, 0, 1920, 1080}, {0, 0}, {}, {1288, 0}},
      {"window moved right: left of it", {0, 0, 1920, 1080}, {640, 0}, {}, {296, 0}},
      {"tall screen: below the window", {0, 0, 1200, 1920}, {0, 0}, {}, {0, 728}},
      {"second screen to the left", {-1920, 0, 1920, 1080}, {-1920, 0}, {}, {-632, 0}},
      {"the other dialog right of the window: right of it",
       {0, 0, 2560, 1440},
       {0, 0},
       {QRect(QPoint(1288, 0), kFrame)},
       {1632, 0}},
      {"laptop screen no wider than the window: over the settings, at the screen's edge",
       {0, 0, 1366, 768},
       {0, 0},
       {},
       {1030, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Panel panel(c.window);
    const QRect placed = placement::place({c.screen, panel.window, panel.keep_clear, c.open}, kFrame);
    EXPECT_EQ(placed.topLeft(), c.expected);
    EXPECT_EQ(placed.size(), kFrame);
    EXPECT_TRUE(c.screen.contains(placed));
    EXPECT_FALSE(covers_any(placed, panel.keep_clear));
    EXPECT_FALSE(covers_any(placed, c.open));
  }
}

using SwitcherDialogsOpened = SwitcherPageFixture;

// The test screen (800 pixels wide) is narrower than the page: with the
// page's left part off it, the room clear of the buses and the lever is
// over the settings at the right.
TEST_F(SwitcherDialogsOpened, OnTheScreenClearOfTheBusesAndTheLeverWithATitleBarAndAFrame) {
  start();
  open_page();
  page->move(-440, 0);
  page->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
  std::vector<QRect> keep_clear;
  const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
  for (const bool program_bus : {true, false}) {
    for (const std::uint8_t source : {1, 2, 3, 4, 5, 6, 7, 8, 12}) {
      keep_clear.push_back(global(page->bus_key(program_bus, static_cast<std::uint8_t>(source))));
    }
  }
  keep_clear.push_back(global(page->lever_panel()->lever()));
  const QRect screen = page->screen()->availableGeometry();

  for (const int key : {kSetupKey, kNamesKey}) {
    press(key);
    QDialog* dialog = key == kSetupKey ? page->configuration_dialog() : page->camera_names_dialog();
    ASSERT_NE(dialog, nullptr);
    SCOPED_TRACE(dialog->windowTitle().toStdString());
    EXPECT_TRUE(dialog->isVisible());
    // What was kept for a window manager's title bar and frame, and the
    // frame the test platform draws inside it.
    const QRect frame = dialog->geometry().marginsAdded(placement::kFrameAllowance);
    EXPECT_TRUE(frame.contains(dialog->frameGeometry()));
    EXPECT_FALSE(covers_any(frame, keep_clear));
    EXPECT_TRUE(screen.contains(frame));

    const Qt::WindowFlags flags = dialog->windowFlags();
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowType(), Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::FramelessWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::CustomizeWindowHint));
  }

  // Moved over the lever by the operator, then closed: it opens clear of it again.
  QDialog* names = page->camera_names_dialog();
  names->close();
  names->move(global(page->lever_panel()->lever()).topLeft());
  press(kNamesKey);
  EXPECT_FALSE(covers_any(names->geometry().marginsAdded(placement::kFrameAllowance), keep_clear));
}

}  // namespace
}  // namespace vela::test
