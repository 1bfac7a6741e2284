// The panel's tally out against a simulated switcher: receivers on loopback
// read the packets with the tests' own layout decoder and see what the
// operator did on the switcher page, the camera names the switcher took,
// and the whole picture again when they start late.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <chrono>
#include <functional>
#include <map>

#include "device_types.h"
#include "listed_devices_window.h"
#include "skin_button.h"
#include "switcher/switcher_page.h"
#include "switcher_exchanges.h"
#include "tsl50_layout_decoder.h"
#include "tsl_sender.h"
#include "udp_peer.h"

namespace vela::test {
namespace {

constexpr int kProgram2 = 1033, kPreview4 = 1112;

// What a receiver shows: display index -> its text tally and label.
struct Shown {
  int text_tally;
  std::u16string label;
};

class TslSenderTest : public ::testing::Test, public ListedDevicesWindow {
 protected:
  void SetUp() override { start({{device_type::kSwitcher, "name=Mixer"}, {device_type::kMatrix, "name=Router"}}); }
  void TearDown() override {
    sender.reset();
    window.reset();
  }

  // A refresh far beyond any wait, unless a test is about the refresh: what
  // a change brings comes from the change.
  static constexpr int kNoRefreshMs = 600'000;
  static constexpr int kQuickRefreshMs = 200;

  void start_sender(const std::vector<const UdpPeer*>& receivers, int refresh_ms = kNoRefreshMs) {
    std::vector<TslDestination> destinations;
    for (const UdpPeer* receiver : receivers) {
      std::string refusal;
      const std::string text = receiver->addr() + ":" + std::to_string(receiver->port());
      destinations.push_back(*parse_tsl_destination(text, refusal));
    }
    sender = std::make_unique<TslSender>(*window, destinations, refresh_ms);
    std::string error;
    ASSERT_TRUE(sender->start(error)) << error;
  }

  void press(int id) {
    auto* page = qobject_cast<SwitcherPage*>(window->m_device_page);
    ASSERT_NE(page, nullptr);
    SkinButton* key = page->button(id);
    ASSERT_NE(key, nullptr) << id;
    QTest::mouseClick(key, Qt::LeftButton);
  }

  // The first packet `receiver` gets, while the panel's loop runs, that
  // `wanted` accepts; the displays it last saw when none came in time.
  static std::vector<Decoded> wait_for(UdpPeer& receiver, const std::function<bool(const DecodedPacket&)>& wanted) {
    QElapsedTimer timer;
    timer.start();
    std::vector<Decoded> last;
    while (timer.elapsed() < 10'000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
      while (const std::optional<ReceivedDatagram> datagram = receiver.receive(std::chrono::milliseconds(1))) {
        const DecodedPacket packet = decode(datagram->bytes);
        EXPECT_EQ(packet.screen, TslSender::kScreen);
        if (wanted(packet)) return packet.displays;
        last = packet.displays;
      }
    }
    ADD_FAILURE() << "no such packet in time";
    return last;
  }

  static std::map<std::uint16_t, Shown> shown(const std::vector<Decoded>& displays) {
    std::map<std::uint16_t, Shown> out;
    for (const Decoded& d : displays) {
      EXPECT_EQ(d.right, d.text) << "display " << d.index << ": right and text tally agree";
      EXPECT_EQ(d.left, d.text) << "display " << d.index << ": left and text tally agree";
      out[d.index] = {d.text, d.label};
    }
    return out;
  }

  // A packet in which display `red` is red and `green` is green.
  static std::function<bool(const DecodedPacket&)> lit(std::uint16_t red, std::uint16_t green) {
    return [red, green](const DecodedPacket& packet) {
      const std::map<std::uint16_t, Shown> displays = shown(packet.displays);
      return displays.contains(red) && displays.at(red).text_tally == 1 && displays.contains(green) &&
             displays.at(green).text_tally == 2;
    };
  }

  std::unique_ptr<TslSender> sender;
};

TEST_F(TslSenderTest, ACutOnTheSwitcherPageLightsTheNewProgramRedAndPreviewGreenAtEveryReceiver) {
  UdpPeer first;
  UdpPeer second("127.0.0.2");
  start_sender({&first, &second});
  window->on_device_list_choice(0);
  press(kProgram2);
  press(kPreview4);
  // Camera 2 (display 1) on program, camera 4 (display 3) on preview.
  wait_for(first, lit(1, 3));
  press(SwitcherPage::kCutId);
  for (UdpPeer* receiver : {&first, &second}) {
    SCOPED_TRACE(receiver->addr());
    const std::map<std::uint16_t, Shown> displays = shown(wait_for(*receiver, lit(3, 1)));
    ASSERT_EQ(displays.size(), 11u);
    for (const auto& [index, display] : displays) {
      const int expected = index == 3 ? 1 : index == 1 ? 2 : 0;
      EXPECT_EQ(display.text_tally, expected) << "display " << index;
      const std::string camera = index == 11 ? "MP 1" : "CAM " + std::to_string(index + 1);
      EXPECT_EQ(display.label, std::u16string(camera.begin(), camera.end())) << "display " << index;
    }
  }
}

TEST_F(TslSenderTest, AnAutoTransitionChangesTheTallyWhenItCompletes) {
  UdpPeer receiver;
  start_sender({&receiver});
  window->on_device_list_choice(0);
  press(kProgram2);
  press(kPreview4);
  wait_for(receiver, lit(1, 3));
  press(SwitcherPage::kAutoId);
  ASSERT_EQ(window->switcher().transition_running, 1) << "Auto started a transition";
  bool running_when_swapped = true;
  wait_for(receiver, [&](const DecodedPacket& packet) {
    if (!lit(3, 1)(packet)) return false;
    running_when_swapped = window->switcher().transition_running != 0;
    return true;
  });
  EXPECT_FALSE(running_when_swapped) << "the new program went red before the transition completed";
}

TEST_F(TslSenderTest, ACameraNameTheSwitcherTookIsSentAsItsLabel) {
  UdpPeer receiver;
  start_sender({&receiver});
  window->on_device_list_choice(0);
  ASSERT_EQ(
      switcher_exchanges::name_camera(window->m_link, window->camera_names(), window->record_changes(), 2, u"Jib"),
      switcher_exchanges::CameraNameOutcome::Accepted);
  const std::map<std::uint16_t, Shown> displays = shown(wait_for(receiver, [](const DecodedPacket& packet) {
    return std::any_of(packet.displays.begin(), packet.displays.end(),
                       [](const Decoded& d) { return d.index == 2 && d.label == u"Jib"; });
  }));
  EXPECT_EQ(displays.at(1).label, u"CAM 2") << "the other names stay";
}

TEST_F(TslSenderTest, AReceiverThatStartsLateGetsTheWholePictureWithoutAChange) {
  window->on_device_list_choice(0);
  press(kProgram2);
  press(kPreview4);
  UdpPeer receiver;
  start_sender({&receiver}, kQuickRefreshMs);
  // Nothing changes from here on: the refresh brings it.
  const std::map<std::uint16_t, Shown> displays = shown(wait_for(receiver, lit(1, 3)));
  EXPECT_EQ(displays.size(), 11u);
}

TEST_F(TslSenderTest, AReceiverThatWasDownGetsTheNextChange) {
  // The first packets find no one: loopback answers that the port is
  // closed, and the socket holds that answer for its next send.
  const std::uint16_t port = free_udp_port();
  std::string refusal;
  sender = std::make_unique<TslSender>(
      *window, std::vector<TslDestination>{*parse_tsl_destination("127.0.0.1:" + std::to_string(port), refusal)},
      kNoRefreshMs);
  std::string error;
  ASSERT_TRUE(sender->start(error)) << error;
  window->on_device_list_choice(0);
  QElapsedTimer timer;
  timer.start();
  while (sender->packets_sent() == 0 && timer.elapsed() < 10'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  ASSERT_EQ(sender->packets_sent(), 1u);
  UdpPeer receiver("127.0.0.1", port);
  press(kProgram2);
  wait_for(receiver, [](const DecodedPacket& packet) {
    return std::any_of(packet.displays.begin(), packet.displays.end(),
                       [](const Decoded& d) { return d.index == 1 && d.text == 1; });
  });
}

TEST_F(TslSenderTest, NothingIsSentWhileTheChosenDeviceIsNoSwitcher) {
  UdpPeer receiver;
  start_sender({&receiver}, kQuickRefreshMs);
  window->on_device_list_choice(1);
  QElapsedTimer timer;
  timer.start();
  // Several refresh periods.
  while (timer.elapsed() < 5 * kQuickRefreshMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_FALSE(receiver.receive(std::chrono::milliseconds(0)).has_value());
  EXPECT_EQ(sender->packets_sent(), 0u);
  window->on_device_list_choice(0);
  wait_for(receiver, [](const DecodedPacket& packet) { return packet.displays.size() == 11; });
}

}  // namespace
}  // namespace vela::test
