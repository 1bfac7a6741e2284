// The panel's OSC server against simulated devices: the frame each device
// logs, the answer the client gets, the page that stays, the page's own
// refusals, and the senders the server does not serve.
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QTest>

#include "device_types.h"
#include "matrix/matrix_page.h"
#include "matrix/matrix_routing_tab.h"
#include "osc_panel_fixture.h"
#include "skin_button.h"

namespace vela::test {
namespace {

// Drives the panel's OSC server over loopback UDP with OscClient and checks three things per
// request: the reply (ok_reply or error_reply for the same address), the frame the simulated
// device logged, and the window's own state afterwards. The fixture lists four devices, the fourth
// with an empty name, so it can only be reached by its type:id form. Requests reach devices with
// no page open and update each device's own record. When a device's page is open, requests go
// through that page's record, its observers hear them, and the page's lock can refuse them. Later
// tests cover the sender allow list, the per-sender rate cut, state dumps and subscriptions,
// including states sent to a port the subscriber names.
class OscServerTest : public OscPanelTest {
 protected:
  void SetUp() override {
    // The second list gives each device's name in list order; the empty fourth entry leaves Quad
    // nameless, which is why it is addressed as 60:4 below.
    start_panel({{device_type::kSwitcher, "name=Mixer"},
                 {device_type::kMatrix, "name=Router"},
                 {device_type::kMultiviewer16, "name=Gallery"},
                 {device_type::kRk2207, "name=Quad"}},
                {"Mixer", "Router", "Gallery", ""});
  }
};

struct WireCase {
  OscMessage message;
  std::string device;
  std::string logged;
};

// Each case counts the device's frames first and then reads the frame numbered one past that
// count, so only the frame this request caused is compared. Router is addressed by type:id rather
// than by name, which shows both address forms resolve to the same device.
TEST_F(OscServerTest, MessagesDriveDevicesThatAreNotOnThePageAndThePageStays) {
  const std::vector<WireCase> cases{
      {{"/vela/switcher/Mixer/program", {3}}, "Mixer", "a56c1500a5010100000000000000000080035002ae"},
      {{"/vela/switcher/Mixer/cut", {}}, "Mixer", "a56c1400a50101000000000000000000834f02ae"},
      {{"/vela/switcher/Mixer/lever", {0.5F}}, "Mixer", "a56c1600a501010000000000000000008201419202ae"},
      {{"/vela/matrix/81:2/route", {3, 1, 4, 8}}, "Router", "3V1,4,8."},
      {{"/vela/multiviewer/Gallery/layout", {9}}, "Gallery", "a56c1500a1030100000000000000000033090702ae"},
      {{"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}},
       "Gallery",
       "a56c2600a103010000000000000000001e0301000100010001430041004d00200033002503ae"},
      {{"/vela/show/60:4/mode", {5}}, "Quad", "a56c150060040100000000000000000094052402ae"},
  };
  OscClient client(port);
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.message.address);
    const std::size_t before = count_logged(c.device);
    EXPECT_EQ(client.ask(c.message), ok_reply(c.message.address));
    EXPECT_EQ(logged(c.device, before + 1), c.logged);
  }
  // No page opened and no device became current.
  EXPECT_EQ(window->m_device_page, nullptr);
  EXPECT_EQ(window->m_link.device_index(), -1);
  // Each device's own record holds what was done to it.
  const DeviceEntry& mixer = window->m_link.devices()[0];
  // Program 3 was set first and the cut followed, so the record's preview must now hold 3. This
  // shows the record is kept even though no page showed it.
  EXPECT_EQ(window->records_of({mixer.type, mixer.id, mixer.address_text()}).switcher.preview_source, 3)
      << "the cut put program 3 on preview";
}

// Choosing list entry 0 opens the Mixer's page. From then on an OSC request must change the record
// the page shows and notify its observers, not only send the frame.
TEST_F(OscServerTest, TheDeviceOnThePageIsDrivenThroughThePagesRecordAndItsViewsHear) {
  window->on_device_list_choice(0);
  ASSERT_NE(window->m_device_page, nullptr);
  std::vector<RecordPart> heard;
  const RecordChanges::Subscription subscription =
      window->record_changes().observe([&](RecordPart part) { heard.push_back(part); });
  OscClient client(port);
  const std::size_t before = count_logged("Mixer");
  EXPECT_EQ(client.ask({"/vela/switcher/Mixer/program", {5}}), ok_reply("/vela/switcher/Mixer/program"));
  EXPECT_EQ(logged("Mixer", before + 1), "a56c1500a5010100000000000000000080055202ae");
  EXPECT_EQ(window->switcher().program_source, 5);
  EXPECT_NE(std::find(heard.begin(), heard.end(), RecordPart::Switcher), heard.end());
  EXPECT_EQ(window->m_link.device_index(), 0);
}

TEST_F(OscServerTest, AMatrixLockedOnItsPageRefusesARouteFromOsc) {
  window->on_device_list_choice(1);
  auto* page = qobject_cast<MatrixPage*>(window->m_device_page);
  ASSERT_NE(page, nullptr);
  auto* routing = qobject_cast<MatrixRoutingTab*>(page->sub_page());
  ASSERT_NE(routing, nullptr);
  // Locking through the page's own key sends a lock frame before `before` is counted, so it is not
  // part of the count checked below.
  QTest::mouseClick(routing->action_button(MatrixRoutingTab::Action::kLock), Qt::LeftButton);
  ASSERT_EQ(window->matrix().m_buttons_locked, 1);
  const std::size_t before = count_logged("Router");
  OscClient client(port);
  EXPECT_EQ(client.ask({"/vela/matrix/Router/route", {3, 1, 4, 8}}),
            error_reply("/vela/matrix/Router/route", "refused: the matrix's buttons are locked"));
  // The unlock frame goes; the route text still does not.
  QTest::mouseClick(routing->action_button(MatrixRoutingTab::Action::kLock), Qt::LeftButton);
  EXPECT_EQ(client.ask({"/vela/matrix/Router/route", {3, 1, 4, 8}}), ok_reply("/vela/matrix/Router/route"));
  // Since `before`, the device logged the unlock frame (before + 1) and then the route (before +
  // 2). The refused route sent nothing, or the route text would not sit at before + 2.
  EXPECT_EQ(logged("Router", before + 2), "3V1,4,8.");
}

// The reverse of the previous test: a lock set over OSC must reach the page's key. The key's
// bitmap id is captured while unlocked so that the change, and the return to that id, can be
// compared.
TEST_F(OscServerTest, ALockFromOscShowsOnThePagesLockKey) {
  window->on_device_list_choice(1);
  auto* page = qobject_cast<MatrixPage*>(window->m_device_page);
  ASSERT_NE(page, nullptr);
  auto* routing = qobject_cast<MatrixRoutingTab*>(page->sub_page());
  ASSERT_NE(routing, nullptr);
  SkinButton* lock = routing->action_button(MatrixRoutingTab::Action::kLock);
  const int unlocked = lock->shown_bitmap_id();
  OscClient client(port);
  ASSERT_EQ(client.ask({"/vela/matrix/Router/lock", {1}}), ok_reply("/vela/matrix/Router/lock"));
  EXPECT_EQ(window->matrix().m_buttons_locked, 1);
  EXPECT_NE(lock->shown_bitmap_id(), unlocked);
  ASSERT_EQ(client.ask({"/vela/matrix/Router/lock", {0}}), ok_reply("/vela/matrix/Router/lock"));
  EXPECT_EQ(lock->shown_bitmap_id(), unlocked);
}

TEST_F(OscServerTest, ErrorsComeBackOverTheWire) {
  OscClient client(port);
  EXPECT_EQ(client.ask({"/vela/switcher/Mixer/warp", {}}), error_reply("/vela/switcher/Mixer/warp", "unknown address"));
  EXPECT_EQ(client.ask({"/vela/switcher/Mixer/program", {std::string("3")}}),
            error_reply("/vela/switcher/Mixer/program", "wrong arguments: type tags ,i"));
  // A name missing from the list gives a "device not found" error naming the kind and the name. It
  // is not treated as an unknown address.
  EXPECT_EQ(client.ask({"/vela/multiviewer/Studio/layout", {9}}),
            error_reply("/vela/multiviewer/Studio/layout", "device not found: no multiviewer \"Studio\" in the list"));
  // A device listed without a name is reached by type and id only.
  EXPECT_EQ(client.ask({"/vela/show/60:4/mode", {2}}), ok_reply("/vela/show/60:4/mode"));
}

TEST_F(OscServerTest, SendersOutsideTheAllowListAndWhatIsNotOscAreDroppedUnanswered) {
  start_server({*parse_ipv4_network("127.0.0.2/32")});
  OscClient outsider(port);
  outsider.send({"/vela/switcher/Mixer/cut", {}});
  const char junk[] = "not osc at all";
  outsider.send_bytes(junk, sizeof junk);
  EXPECT_EQ(outsider.answer(500), std::nullopt);
  EXPECT_EQ(server->dropped(), 2u);
  EXPECT_EQ(server->served(), 0u);
  EXPECT_EQ(count_logged("Mixer"), 0u);

  OscClient allowed(port, "127.0.0.2");
  EXPECT_EQ(allowed.ask({"/vela/switcher/Mixer/cut", {}}), ok_reply("/vela/switcher/Mixer/cut"));
}

TEST_F(OscServerTest, AFloodIsCutToTheSendersRateAndTheRestIsServed) {
  OscClient client(port);
  // In rounds small enough for the socket's buffer; served or dropped, every
  // datagram of a round is accounted for once the loop ran.
  constexpr std::uint64_t kRound = 100;
  constexpr int kRounds = 5;
  for (int round = 1; round <= kRounds; ++round) {
    for (std::uint64_t i = 0; i < kRound; ++i) client.send({"/vela/switcher/Mixer/nothing", {}});
    QElapsedTimer timer;
    timer.start();
    // Every datagram ends up counted once, as either served or dropped, so the sum reaches round
    // times 100 (100, 200, … 500). The 20 s limit only keeps a lost datagram from hanging the
    // test.
    while (server->served() + server->dropped() < round * kRound && timer.elapsed() < 20'000) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    ASSERT_EQ(server->served() + server->dropped(), round * kRound);
  }
  // 5 rounds of 100 is 500 datagrams from one sender. Some must be dropped, yet at least the
  // server's burst allowance must be served.
  constexpr int kFlood = kRounds * kRound;
  EXPECT_GT(server->dropped(), 0u);
  EXPECT_LT(server->served(), static_cast<std::uint64_t>(kFlood));
  EXPECT_GE(server->served(), static_cast<std::uint64_t>(OscServer::kBurst));
}

// The answers and state messages a client gets until `last` arrives.
TEST_F(OscServerTest, StateTellsEveryListedDeviceFromItsOwnRecord) {
  OscClient client(port);
  ASSERT_EQ(client.ask({"/vela/switcher/Mixer/program", {3}}), ok_reply("/vela/switcher/Mixer/program"));
  ASSERT_EQ(client.ask({"/vela/matrix/Router/route", {2, 5}}), ok_reply("/vela/matrix/Router/route"));
  client.send({"/vela/state", {}});
  // The result includes the closing ok reply, so 5 means four state messages, one per listed
  // device in list order, followed by the reply.
  const std::vector<OscMessage> got = answers_until(client, ok_reply("/vela/state"));
  ASSERT_EQ(got.size(), 5u);
  EXPECT_EQ(got[0], (OscMessage{"/vela/switcher/Mixer/state", {3, 0, 0, 1, 0}}));
  EXPECT_EQ(got[1], (OscMessage{"/vela/matrix/Router/state", {0, 0, 0, 0, 0, 2, 0, 0, 0}}));
  EXPECT_EQ(got[2].address, "/vela/multiviewer/Gallery/state");
  EXPECT_EQ(got[2].arguments.size(), 17u) << "the layout's window count and 16 labels";
  EXPECT_EQ(got[3].address, "/vela/show/60:4/state");
}

TEST_F(OscServerTest, SubscribersHearTheStateOfWhatChangedFromOscAndFromThePage) {
  OscClient subscriber(port);
  ASSERT_EQ(subscriber.ask({"/vela/subscribe", {}}), ok_reply("/vela/subscribe"));
  OscClient controller(port);
  // Ten lever steps from 0.05 to 0.5 start a transition without finishing it. The subscriber hears
  // only Mixer states, and the last must show the transition running.
  for (int i = 1; i <= 10; ++i) controller.send({"/vela/switcher/Mixer/lever", {0.05F * static_cast<float>(i)}});
  // The transition runs; the state says so once the stream is through.
  const OscMessage running{"/vela/switcher/Mixer/state", {0, 0, 1, 1, 0}};
  const std::vector<OscMessage> heard = answers_until(subscriber, running);
  ASSERT_FALSE(heard.empty());
  EXPECT_EQ(heard.back(), running);
  for (const OscMessage& m : heard) EXPECT_EQ(m.address, "/vela/switcher/Mixer/state");

  // The operator on the matrix page: the subscriber hears the lock.
  window->on_device_list_choice(1);
  auto* page = qobject_cast<MatrixPage*>(window->m_device_page);
  ASSERT_NE(page, nullptr);
  auto* routing = qobject_cast<MatrixRoutingTab*>(page->sub_page());
  // Input 6 then output 2 then Apply on the page itself: the subscriber must hear the Router state
  // even though no OSC request caused it.
  QTest::mouseClick(page->input_button(6), Qt::LeftButton);
  QTest::mouseClick(page->output_button(2), Qt::LeftButton);
  QTest::mouseClick(routing->action_button(MatrixRoutingTab::Action::kApply), Qt::LeftButton);
  const OscMessage routed{"/vela/matrix/Router/state", {0, 0, 6, 0, 0, 0, 0, 0, 0}};
  EXPECT_EQ(answers_until(subscriber, routed).back(), routed);

  ASSERT_EQ(subscriber.ask({"/vela/unsubscribe", {}}), ok_reply("/vela/unsubscribe"));
  controller.ask({"/vela/switcher/Mixer/cut", {}});
  // After unsubscribing, everything still arriving is read until 300 ms pass quietly, and none of
  // it may be a Mixer state from the cut.
  while (const std::optional<OscMessage> late = subscriber.answer(300)) {
    EXPECT_NE(late->address, "/vela/switcher/Mixer/state") << "heard after unsubscribing";
  }
}

// A client that sends from one socket and listens on another (oscsend
// beside oscdump) names the listening port; a bad port is refused.
TEST_F(OscServerTest, StatesGoToThePortTheSubscriberNames) {
  OscClient listener(port);
  OscClient sender(port);
  // The listener's own socket port is named in the subscribe request, so states go there and not
  // to the sender that asked.
  const std::int32_t listening = listener.own_port();
  ASSERT_EQ(sender.ask({"/vela/subscribe", {listening}}), ok_reply("/vela/subscribe"));
  ASSERT_EQ(sender.ask({"/vela/switcher/Mixer/cut", {}}), ok_reply("/vela/switcher/Mixer/cut"));
  const std::optional<OscMessage> heard = listener.answer();
  ASSERT_TRUE(heard.has_value());
  EXPECT_EQ(heard->address, "/vela/switcher/Mixer/state");
  EXPECT_FALSE(sender.answer(300).has_value()) << "the sender itself is not subscribed";

  ASSERT_EQ(sender.ask({"/vela/state", {listening}}), ok_reply("/vela/state"));
  std::vector<std::string> dumped;
  while (const std::optional<OscMessage> state = listener.answer(300)) dumped.push_back(state->address);
  EXPECT_NE(std::find(dumped.begin(), dumped.end(), "/vela/matrix/Router/state"), dumped.end());

  // Port 0 and 65536 are outside 1 to 65535, and a string is the wrong argument type. Each gets an
  // answer at the error address instead of a subscription.
  for (const OscArgument& bad : {OscArgument{0}, OscArgument{65536}, OscArgument{std::string("9000")}}) {
    const std::optional<OscMessage> refused = sender.ask({"/vela/subscribe", {bad}});
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->address, kOscErrorAddress);
  }
}

}  // namespace
}  // namespace vela::test
