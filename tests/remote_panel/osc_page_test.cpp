// OSC on the device whose page is open: the switcher page's lever follows an
// OSC lever, Auto from OSC runs the page's lever, and subscribers hear the
// link of the page's device go up or unanswered.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include "bitmap_slider.h"
#include "device_types.h"
#include "lever_rules.h"
#include "osc_feedback.h"
#include "osc_panel_fixture.h"
#include "switcher/lever_panel.h"
#include "switcher/switcher_page.h"

namespace vela::test {
namespace {

// The event loop runs for `ms`, so late frames reach the simulator's log.
void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

class OscPageTest : public OscPanelTest {
 protected:
  void SetUp() override {
    start_panel({{device_type::kSwitcher, "name=Mixer"},
                 {device_type::kRk2207, "name=Quad"},
                 {device_type::kRk2207, "name=Quiet,silent"}},
                {"Mixer", "Quad", "Quiet"});
  }

  SwitcherPage* open_switcher() {
    window->on_device_list_choice(0);
    auto* page = qobject_cast<SwitcherPage*>(window->m_device_page);
    settle(100);
    return page;
  }
};

TEST_F(OscPageTest, ThePagesLeverFollowsAnOscLeverWithoutSendingItAgain) {
  OscClient client(port);
  SwitcherPage* page = open_switcher();
  ASSERT_NE(page, nullptr);
  LeverPanel& panel = *page->lever_panel();
  ASSERT_TRUE(panel.worker_running());
  ASSERT_EQ(panel.lever()->get_pos(), lever::kBottom) << "direction 1 rests at the bottom";
  const std::size_t before = count_logged("Mixer");

  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/lever", {0.5F}}), ok_reply("/vela/switcher/Mixer/lever"));
  EXPECT_EQ(panel.lever()->get_pos(), 64);
  EXPECT_EQ(window->switcher().transition_running, 1);
  settle(200);
  // The page's worker took the position as sent: only the OSC frame went.
  EXPECT_EQ(count_logged("Mixer"), before + 1);

  // The far end completes the transition, and the page's worker turns with
  // it: the hand's next push goes the new way.
  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/lever", {1.0F}}), ok_reply("/vela/switcher/Mixer/lever"));
  EXPECT_EQ(panel.lever()->get_pos(), lever::kTop);
  EXPECT_EQ(panel.direction(), 0);
  settle(200);
  EXPECT_EQ(count_logged("Mixer"), before + 2);
}

TEST_F(OscPageTest, AutoFromOscRunsThePagesLeverThroughTheTransition) {
  OscClient client(port);
  SwitcherPage* page = open_switcher();
  ASSERT_NE(page, nullptr);
  // 50 ms: the shortest step period.
  page->duration_edit()->setText(QStringLiteral("00:50"));
  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/program", {1}}), ok_reply("/vela/switcher/Mixer/program"));
  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/preview", {2}}), ok_reply("/vela/switcher/Mixer/preview"));
  const std::size_t before = count_logged("Mixer");

  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/auto", {}}), ok_reply("/vela/switcher/Mixer/auto"));
  EXPECT_EQ(logged("Mixer", before + 1), "a56c1400a50101000000000000000000845002ae") << "auto transition";
  QElapsedTimer timer;
  timer.start();
  while (window->switcher().program_source != 2 && timer.elapsed() < 10'000) settle(20);
  EXPECT_EQ(window->switcher().program_source, 2);
  EXPECT_EQ(window->switcher().preview_source, 1);
  EXPECT_EQ(page->lever_panel()->lever()->get_pos(), lever::kTop);
  // The worker sent the lever's way there, ending at the completing value 128.
  EXPECT_EQ(logged("Mixer", count_logged("Mixer")), "a56c1600a50101000000000000000000820180d102ae");
}

TEST_F(OscPageTest, AutoIsRefusedWhileTheHandHoldsThePagesLever) {
  OscClient client(port);
  SwitcherPage* page = open_switcher();
  ASSERT_NE(page, nullptr);
  BitmapSlider& lever = *page->lever_panel()->lever();
  QTest::mousePress(&lever, Qt::LeftButton, {}, lever.rect().center());
  ASSERT_TRUE(lever.dragging());
  EXPECT_EQ(client.ask({"/vela/switcher/Mixer/auto", {}}),
            error_reply("/vela/switcher/Mixer/auto", "refused: the lever is held on the page"));
  EXPECT_FALSE(page->lever_panel()->auto_running());
  QTest::mouseRelease(&lever, Qt::LeftButton, {}, lever.rect().center());
}

TEST_F(OscPageTest, SubscribersHearTheLinkOfThePagesDeviceGoUpAndUnanswered) {
  OscClient client(port);
  ASSERT_EQ(client.ask({"/vela/subscribe", {}}), ok_reply("/vela/subscribe"));
  // Quad answers its page's state read.
  window->on_device_list_choice(1);
  const OscMessage up{kOscLinkAddress, {std::string("Quad"), std::string("up")}};
  EXPECT_EQ(answers_until(client, up).back(), up);
  // Quiet never answers.
  window->on_device_list_choice(2);
  const OscMessage unanswered{kOscLinkAddress, {std::string("Quiet"), std::string("unanswered")}};
  EXPECT_EQ(answers_until(client, unanswered).back(), unanswered);
  // Back on Quad, it is up again.
  window->on_device_list_choice(1);
  EXPECT_EQ(answers_until(client, up).back(), up);
}

}  // namespace
}  // namespace vela::test
