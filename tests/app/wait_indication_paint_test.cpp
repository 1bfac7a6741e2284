// A wait costs what it shows: while a reply window runs only the parts of
// the indication whose pixels change repaint, and what is on the screen is
// always what a full painting would show.
#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <map>
#include <thread>

#include "ticks.h"
#include "wait_indication.h"

namespace vela::test {
namespace {

// Counts the paint events of every widget it is put on.
class PaintCount : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints[watched->objectName()];
    return false;
  }
  std::map<QString, int> paints;
};

struct WaitIndicationPaint : testing::TestWithParam<WaitIndication::Shows> {
  QWidget host;
  WaitIndication* indication = nullptr;
  ReplyWindow window;
  PaintCount count;

  void SetUp() override {
    host.resize(700, 300);
    indication = new WaitIndication(GetParam(), &host);
    if (GetParam() == WaitIndication::Shows::Searches) {
      indication->setGeometry(130, 40, 440, 50);
      window.kind = ReplyWindowKind::NetworkSearch;
    } else {
      indication->place_centred(host.rect());
      window.kind = ReplyWindowKind::UdpReply;
      window.device.set_address("127.0.0.9");
    }
    window.purpose = "state read";
    window.window_ms = 2000;
    window.opened_tick = tick_ms() - WaitIndication::kShowAfterMs;
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    indication->window_opened(window);
    // A search shows at once; the bar moves a refresh later.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    indication->window_waiting(window, 1840);
    QApplication::processEvents();
    ASSERT_TRUE(indication->isVisible());
    for (QWidget* w : indication->findChildren<QWidget*>()) w->installEventFilter(&count);
    indication->installEventFilter(&count);
  }

  void TearDown() override { indication->window_closed(window, ReplyWindowOutcome::Replied, 10); }

  // What the window shows now, and what painting it afresh shows.
  QImage on_screen() const { return host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32); }
  QImage painted_afresh() { return host.grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

TEST_P(WaitIndicationPaint, OnlyTheChangedPartsRepaintAndTheScreenMatchesAFullPainting) {
  constexpr int kAtLeastOnce = -1;
  struct Step {
    int remaining_ms;
    std::size_t found;
    int whole;      // paints of the indication itself
    int time_left;  // of the time left's part
    int countdown;  // of the bar's part
  };
  const Step steps[] = {
      {1840, 0, 0, 0, 0},  // nothing changed: nothing paints
      {1839, 0, 0, 0, 1},  // the bar moved, the text ("1.8 s") did not
      {1700, 0, 0, 1, 1},  // both changed
      {1700, 0, 0, 0, 0},
      {1650, 1, 1, kAtLeastOnce, kAtLeastOnce},  // a device found: the whole search bar
  };
  const auto expect_paints = [](int painted, int expected) {
    return expected == kAtLeastOnce ? painted >= 1 : painted == expected;
  };
  for (const Step& step : steps) {
    if (step.found != window.found && GetParam() != WaitIndication::Shows::Searches) continue;
    window.found = step.found;
    // Past one screen refresh, so the bar is due when it moved; the window
    // paints what is due, as it does at every slice of a wait.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    QApplication::processEvents();
    count.paints.clear();
    indication->window_waiting(window, step.remaining_ms);
    EXPECT_EQ(count.paints["search_progress"] + count.paints["wait_indication"], step.whole) << step.remaining_ms;
    EXPECT_TRUE(expect_paints(count.paints["wait_time_left"], step.time_left)) << step.remaining_ms;
    EXPECT_TRUE(expect_paints(count.paints["wait_countdown"], step.countdown)) << step.remaining_ms;
    EXPECT_TRUE(on_screen() == painted_afresh()) << "stale pixels at " << step.remaining_ms << " ms";
  }
  // What lies beneath repainting leaves the indication whole.
  host.update();
  QApplication::processEvents();
  EXPECT_TRUE(on_screen() == painted_afresh());
}

TEST_P(WaitIndicationPaint, TheBarRepaintsAtMostOnceAScreenRefresh) {
  QApplication::processEvents();
  count.paints.clear();
  // The bar moves at every call, far faster than the screen refreshes.
  const std::int64_t start = tick_ms();
  for (int remaining = 1830; remaining > 1730; --remaining) indication->window_waiting(window, remaining);
  const std::int64_t elapsed = tick_ms() - start;
  const int refresh_ms = static_cast<int>(1000 / host.screen()->refreshRate());
  EXPECT_LE(count.paints["wait_countdown"], 1 + elapsed / refresh_ms);
  EXPECT_EQ(count.paints["search_progress"] + count.paints["wait_indication"], 0);
}

TEST_P(WaitIndicationPaint, TheTimeLeftPartHoldsItsWidestText) {
  const QWidget* part = indication->findChild<QWidget*>("wait_time_left");
  ASSERT_NE(part, nullptr);
  const QRect inside = indication->rect();
  EXPECT_TRUE(inside.contains(part->geometry()));
  // Every time the window can show paints the same in the part alone as in
  // the whole indication: its text never reaches past the part.
  for (int remaining : {1999, 1111, 888, 0}) {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    indication->window_waiting(window, remaining);
    EXPECT_TRUE(on_screen() == painted_afresh()) << remaining;
  }
}

INSTANTIATE_TEST_SUITE_P(BothKinds, WaitIndicationPaint,
                         testing::Values(WaitIndication::Shows::Searches, WaitIndication::Shows::DeviceReplies),
                         [](const auto& info) {
                           return info.param == WaitIndication::Shows::Searches ? std::string("SearchBar")
                                                                                : std::string("ReplyCard");
                         });

}  // namespace
}  // namespace vela::test
