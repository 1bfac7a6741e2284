// The Status sub-page: lamps that follow the device, the poll timer, and
// replies that are too short to read.
#include <QLabel>

#include "multiviewer/multiviewer_status_tab.h"
#include "multiviewer_exchanges.h"
#include "multiviewer_fixture.h"
#include "multiviewer_protocol.h"
#include "scripted_device.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;
namespace bitmap = multiviewer_bitmap;

using MultiviewerStatus = MultiviewerPageFixture;

// Window numbers run from 1 to count; a window counts as green only when its lamp shows the signal
// bitmap, so grey or blank lamps are left out.
std::vector<int> green_lamps(const MultiviewerStatusTab& status, int count) {
  std::vector<int> green;
  for (int w = 1; w <= count; ++w) {
    if (status.lamp_icon(w) == bitmap::lamp_signal) green.push_back(w);
  }
  return green;
}

TEST_F(MultiviewerStatus, LampsFollowTheDeviceWithinOnePollAndTurnGreyWhenItFallsSilent) {
  // The simulator starts with windows 1 to 4 carrying signal, so the first read-back on opening
  // should light exactly those.
  start(device_type::kMultiviewer16, ",signal=1-4");
  open_page();
  auto* status = sub_page<MultiviewerStatusTab>();
  ASSERT_NE(status, nullptr);
  EXPECT_TRUE(status->polling());
  EXPECT_EQ(green_lamps(*status, 16), (std::vector<int>{1, 2, 3, 4})) << "the read-back carries the status";
  EXPECT_EQ(find_control<QLabel>(status, 1232)->toolTip(), "Signal");

  sim->control("signal Gallery 2,9-10");  // returns once the simulator applied it
  // Calling on_timer directly makes one poll at once instead of waiting for the timer to fire.
  status->on_timer();
  EXPECT_EQ(green_lamps(*status, 16), (std::vector<int>{2, 9, 10}));
  // Exactly one status request went out for that tick, and it is 20 bytes long.
  const auto polls = frames_with_code(mv::code::kStatus);
  ASSERT_EQ(polls.size(), 1u);
  EXPECT_EQ(polls[0].bytes().size(), 20u);
  EXPECT_EQ(diagnostics.count("timer on\n"), 1u);

  // A window that lost its signal while the device still answers shows the no-signal bitmap, not
  // the not-known one.
  EXPECT_EQ(status->lamp_icon(1), bitmap::lamp_no_signal) << "reported without signal";
  EXPECT_EQ(status->lamp_icon(16), bitmap::lamp_no_signal);

  sim->control("silent Gallery on");
  // The silent device does not answer this poll, so the wait runs out and every lamp, including
  // 16, turns to not known.
  status->on_timer();
  EXPECT_TRUE(green_lamps(*status, 16).empty());
  EXPECT_EQ(status->lamp_icon(16), bitmap::lamp_not_known) << "a silent device reported no window without signal";
  EXPECT_EQ(find_control<QLabel>(status, 1232)->toolTip(), "Not known: no answer");
  EXPECT_EQ(diagnostics.count("wait time over \n"), 1u);
}

// A poll made by anyone, not only the sub-page's timer, shows on the lamps.
TEST_F(MultiviewerStatus, LampsFollowAPollMadeElsewhere) {
  start(device_type::kMultiviewer16, ",signal=1-4");
  open_page();
  auto* status = sub_page<MultiviewerStatusTab>();
  ASSERT_NE(status, nullptr);
  sim->control("signal Gallery 5-6");
  // The poll goes through the shared link and record rather than the tab's timer, yet the open
  // sub-page still redraws from it.
  multiviewer_exchanges::poll_status(context->m_link, context->multiviewer(), context->record_changes());
  EXPECT_EQ(green_lamps(*status, 16), (std::vector<int>{5, 6}));
}

TEST_F(MultiviewerStatus, TheTimerStopsWithTheSubPage) {
  start();
  open_page();
  // A QPointer becomes null once its widget is destroyed, which is how the check below sees the
  // tab gone.
  QPointer<MultiviewerStatusTab> status = sub_page<MultiviewerStatusTab>();
  ASSERT_TRUE(status->polling());
  choose_sub_page(MultiviewerSubPage::Setting);
  EXPECT_TRUE(status.isNull()) << "destroyed before the next sub-page was made";
  page->close_page();
  EXPECT_EQ(page->sub_page(), nullptr);
}

TEST_F(MultiviewerStatus, TheTenWindowModelUpdatesTenLamps) {
  start(device_type::kMultiviewer10, ",signal=all");
  open_page();
  auto* status = sub_page<MultiviewerStatusTab>();
  // All 16 lamps are checked, but only ten come back green because this model has ten windows.
  EXPECT_EQ(green_lamps(*status, 16).size(), 10u);
  EXPECT_EQ(status->lamp_icon(11), 0) << "lamps 11 to 16 show nothing";
}

// The scripted device answers what the simulator never would.
struct MultiviewerShortReplies : MultiviewerPageFixture {
  // Owned by the fixture so the scripted device stays up for the whole test.
  std::unique_ptr<ScriptedDevice> device;

  void start_scripted(ScriptedDevice::Replies replies) {
    // The scripted device answers each request code with its listed replies, taken in order.
    device = std::make_unique<ScriptedDevice>(device_address(), std::move(replies));
    LinkSettings settings;
    settings.device_port = device->port();
    settings.local_port = free_udp_port();
    make_context(settings, device_type::kMultiviewer16);
    point_device_at(device_address());
  }
};

// A whole state frame in which only the layout code is set and every other field keeps its
// default.
Bytes state_reply(std::uint8_t layout_code) {
  mv::StateReplyFields fields;
  fields.layout_code = layout_code;
  return build_frame(frame::kLinkUdp, 0xA1, 1, mv::code::kState, mv::state_reply_payload(fields));
}

TEST_F(MultiviewerShortReplies, AShortStateReplyIsPassedOverAndTheWholeOneTaken) {
  const Bytes whole = state_reply(9);
  const Bytes cut(whole.begin(), whole.begin() + 666);
  const Bytes other = build_frame(frame::kLinkUdp, 0xA1, 1, 0x40, {});
  // The page passes over the frame with the wrong code, then the reply cut to 666 bytes, and
  // decodes only the whole one, which gives the layout count of 9.
  start_scripted({{mv::code::kState, {other, cut, whole}}});
  open_page();
  EXPECT_EQ(context->multiviewer().m_layout_window_count, 9);
  EXPECT_EQ(context->multiviewer().m_settings.mode_type, 4);
  EXPECT_EQ(diagnostics.count("state reply of 666 bytes is shorter than 669, not decoded \n"), 1u);
  EXPECT_EQ(diagnostics.count("the cmd is not right\xEF\xBC\x8C"
                              "continue \n"),
            1u);
}

TEST_F(MultiviewerShortReplies, OnlyAShortStateReplyLeavesTheStateAndSetsTheReadFlag) {
  const Bytes whole = state_reply(9);
  start_scripted({{mv::code::kState, {Bytes(whole.begin(), whole.begin() + 600)}}});
  // Set beforehand so that the unchanged 4 below shows the short reply was not decoded.
  context->multiviewer().m_layout_window_count = 4;
  open_page();
  EXPECT_EQ(context->multiviewer().m_layout_window_count, 4);
  // The read flag is set even though nothing was decoded, and the wait runs out once.
  EXPECT_EQ(context->multiviewer().state_read, 1);
  EXPECT_EQ(diagnostics.count("wait time over \n"), 1u);
}

TEST_F(MultiviewerShortReplies, AShortStatusReplyLeavesTheLampsRed) {
  WindowStatus all{};
  for (auto& window : all) window = {1, 0};
  const Bytes whole = build_frame(frame::kLinkUdp, 0xA1, 1, mv::code::kStatus, mv::status_reply_payload(all));
  start_scripted(
      {{mv::code::kState, {state_reply(16)}}, {mv::code::kStatus, {Bytes(whole.begin(), whole.begin() + 49)}}});
  open_page();
  auto* status = sub_page<MultiviewerStatusTab>();
  status->on_timer();
  EXPECT_TRUE(green_lamps(*status, 16).empty());
  EXPECT_EQ(diagnostics.count("recv len is 49 \n"), 1u);
}

}  // namespace
}  // namespace vela::test
