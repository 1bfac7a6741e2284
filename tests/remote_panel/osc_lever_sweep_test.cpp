// An OSC lever sweep against the lever the operator drags on the switcher
// page: the same positions, one after another at the pace each is sent,
// reach the simulator as the same transition position frames in the same
// order, in both directions the lever works.
#include <gtest/gtest.h>

#include <QTest>
#include <cmath>

#include "bitmap_slider.h"
#include "device_types.h"
#include "frame.h"
#include "lever_rules.h"
#include "osc_client.h"
#include "osc_dispatch.h"
#include "osc_panel_studio.h"
#include "switcher/lever_panel.h"
#include "switcher/switcher_page.h"
#include "switcher_protocol.h"

namespace vela::test {
namespace {

// 0 to 1 in hundredths.
constexpr int kSteps = 100;
float sweep_point(int step) { return static_cast<float>(step) / kSteps; }

// The lever position a point of the sweep stands for: 0 the start end of
// `direction`, 1 the end that completes the transition.
int lever_position(float point, std::uint8_t direction) {
  const int start = lever::start_end(direction);
  return start + static_cast<int>(std::lround(point * static_cast<float>(lever::completing_end(direction) - start)));
}

// A pixel of the slider that stands for `position` (pixels and positions are
// not one to one).
int pixel_for(const BitmapSlider& slider, int position) {
  for (int pixel = slider.pixel_of(position) - 2; pixel <= slider.pixel_of(position) + 4; ++pixel) {
    if (slider.position_of(pixel) == position) return pixel;
  }
  return -1;
}

class OscLeverSweepTest : public ::testing::Test, public OscPanelStudio {
 protected:
  void SetUp() override {
    start_panel({{device_type::kSwitcher, "Hand"}, {device_type::kSwitcher, "Remote"}});
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->on_device_list_choice(0);
    page = qobject_cast<SwitcherPage*>(window->m_device_page);
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->lever_panel()->worker_running(); }, 10'000));
  }
  void TearDown() override { stop_panel(); }

  // Direction and value of each transition position frame device `name`
  // logged, in order.
  std::vector<std::pair<int, int>> lever_frames(const std::string& name) const {
    std::vector<std::pair<int, int>> found;
    for (const LogRecord& r : logged_by({name})) {
      if (r.code != switcher::code::kTransitionPosition) continue;
      const Bytes bytes = r.bytes();
      found.emplace_back(bytes.at(frame::kCodeOffset + 1), bytes.at(frame::kCodeOffset + 2));
    }
    return found;
  }
  bool wait_for_lever_frames(const std::string& name, std::size_t count) const {
    return QTest::qWaitFor([&] { return lever_frames(name).size() >= count; }, 10'000);
  }

  // The operator takes the lever at rest and drags it through the sweep's
  // positions, each once the one before reached the switcher.
  void sweep_by_hand(std::uint8_t direction) {
    BitmapSlider& slider = *page->lever_panel()->lever();
    const std::size_t before = lever_frames("Hand").size();
    const int x = slider.width() / 2;
    QTest::mousePress(&slider, Qt::LeftButton, {}, QPoint(x, slider.pixel_of(slider.get_pos())));
    ASSERT_TRUE(wait_for_lever_frames("Hand", before + 1));
    for (int step = 1; step <= kSteps; ++step) {
      const int position = lever_position(sweep_point(step), direction);
      const int pixel = pixel_for(slider, position);
      ASSERT_GE(pixel, 0) << "no pixel for position " << position;
      QTest::mouseMove(&slider, QPoint(x, pixel));
      ASSERT_EQ(slider.get_pos(), position);
      ASSERT_TRUE(wait_for_lever_frames("Hand", before + 1 + static_cast<std::size_t>(step))) << "step " << step;
    }
    QTest::mouseRelease(&slider, Qt::LeftButton, {}, QPoint(x, pixel_for(slider, slider.get_pos())));
  }

  // The same sweep from an OSC client, each point once the one before was
  // answered.
  void sweep_by_osc(OscClient& client) {
    for (int step = 0; step <= kSteps; ++step) {
      const std::string address = "/vela/switcher/Remote/lever";
      ASSERT_EQ(client.ask({address, {sweep_point(step)}}), (OscMessage{kOscOkAddress, {address}})) << "step " << step;
    }
  }

  const SwitcherState& remote_record() {
    const DeviceEntry& remote = window->m_link.devices()[1];
    return window->records_of({remote.type, remote.id, remote.address_text()}).switcher;
  }

  SwitcherPage* page = nullptr;
};

TEST_F(OscLeverSweepTest, ASweepSendsWhatTheLeverPanelSendsForTheSamePositionsInBothDirections) {
  OscClient client(port);
  for (int sweep = 0; sweep < 2; ++sweep) {
    SCOPED_TRACE("sweep " + std::to_string(sweep));
    const std::uint8_t direction = page->lever_panel()->direction();
    ASSERT_EQ(remote_record().transition_direction, direction) << "both switchers' levers rest at the same end";
    sweep_by_hand(direction);
    sweep_by_osc(client);
    ASSERT_TRUE(wait_for_lever_frames("Remote", static_cast<std::size_t>(kSteps + 1) * (sweep + 1)));
    const std::vector<std::pair<int, int>> by_hand = lever_frames("Hand");
    EXPECT_EQ(lever_frames("Remote"), by_hand);
    ASSERT_EQ(by_hand.size(), static_cast<std::size_t>(kSteps + 1) * (sweep + 1));
    EXPECT_EQ(by_hand.back(), std::make_pair(static_cast<int>(direction), static_cast<int>(lever::kLastValue)));
    // Both transitions completed: each lever now pushes the other way.
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->lever_panel()->direction() != direction; }, 10'000));
    EXPECT_NE(remote_record().transition_direction, direction);
  }
}

}  // namespace
}  // namespace vela::test
