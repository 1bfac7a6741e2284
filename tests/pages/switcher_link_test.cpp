// Switcher commands on the wire: the worked frames, serial mode, and the
// camera-name exchange with each answer the switcher can give.
#include <atomic>
#include <thread>

#include "scripted_device.h"
#include "switcher_fixture.h"
#include "switcher_protocol.h"
#include "udp_peer.h"

namespace vela::test {
namespace {

namespace sw = switcher;

using SwitcherLink = SwitcherPageFixture;

// Control ids of the program-3 key and the cut key.
constexpr int kProgram3 = 1011, kCut = 1151;

// The camera-name diagnostics written so far, in order.
std::vector<std::string> name_lines(const DiagnosticRecorder& diagnostics) {
  static const std::vector<std::string> kLines = {"send ok \n", "send error \n", "wait time over \n",
                                                  "the cmd is not right \n", "read over \n"};
  std::vector<std::string> lines;
  for (const std::string& line : diagnostics.lines()) {
    if (std::find(kLines.begin(), kLines.end(), line) != kLines.end()) lines.push_back(line);
  }
  return lines;
}

// Two frames come from presses and three from switcher_exchanges directly; all five are compared
// in the order the simulator logged them.
TEST_F(SwitcherLink, TheWorkedFramesReachTheSwitcher) {
  start();
  open_page();
  press(kProgram3);
  switcher_exchanges::send(context->m_link, sw::code::kTransitionPosition, std::array<std::uint8_t, 2>{1, 64});
  press(kCut);
  switcher_exchanges::send(context->m_link, sw::code::kSliderRate, sw::byte_u16_payload(2, 500));
  context->camera_names()[1] = u"CAM";
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 1);

  // Waits until the simulator's log holds five records, one per frame sent.
  const auto records = SimLog(sim->log_path()).wait_for(5);
  std::vector<std::string> frames;
  for (const LogRecord& r : records) frames.push_back(to_hex(r.bytes()));
  EXPECT_EQ(frames, (std::vector<std::string>{
                        "A5 6C 15 00 A5 01 01 00 00 00 00 00 00 00 00 00 80 03 50 02 AE",
                        "A5 6C 16 00 A5 01 01 00 00 00 00 00 00 00 00 00 82 01 40 91 02 AE",
                        "A5 6C 14 00 A5 01 01 00 00 00 00 00 00 00 00 00 83 4F 02 AE",
                        "A5 6C 17 00 A5 01 01 00 00 00 00 00 00 00 00 00 A5 02 F4 01 6B 03 AE",
                        "A5 6C 22 00 A5 01 01 00 00 00 00 00 00 00 00 00 A6 02 01 00 01 00 01 00 01 43 00 41 00 4D 00 "
                        "57 03 AE",
                    }));
}

// Serial mode is chosen with no serial port open; every record must still show the UDP carrier and
// kLinkUdp at the link-flag offset.
TEST_F(SwitcherLink, InSerialModeCommandsStillTravelOverUdpWithLinkFlag1) {
  start();
  context->m_link.set_connection_mode(connection_mode::kSerial);  // no serial port is open
  open_page();
  press(kProgram3);
  press(kCut);
  context->camera_names()[10] = u"MP";
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 10);
  const auto records = SimLog(sim->log_path()).wait_for(3);
  ASSERT_EQ(records.size(), 3u);
  for (const LogRecord& r : records) {
    EXPECT_EQ(r.carrier, "udp");
    EXPECT_EQ(r.bytes()[frame::kLinkFlagOffset], frame::kLinkUdp) << r.command;
  }
  // Index 10 of the name record goes out as camera number 11.
  EXPECT_EQ(records[2].bytes()[frame::kPayloadOffset], 11) << "MP 1 is camera number 11";
  EXPECT_EQ(name_lines(diagnostics), (std::vector<std::string>{"send ok \n", "read over \n"}));
}

// Each case restarts the simulator with its options, names camera 2 "CAM" over "OLD", and checks
// the outcome, the lines written, the name kept and whether a change was announced.
TEST_F(SwitcherLink, CamForCamera2IsAcceptedRefusedOrUnanswered) {
  using Outcome = switcher_exchanges::CameraNameOutcome;
  struct Case {
    const char* options;
    std::vector<std::string> lines;
    Outcome outcome;
    const char16_t* kept;  // camera 2's name in the record after
  };
  const Case cases[] = {
      {"", {"send ok \n", "read over \n"}, Outcome::Accepted, u"CAM"},
      {",names=refuse", {"send error \n", "read over \n"}, Outcome::Refused, u"OLD"},
      {",names=silent", {"wait time over \n", "read over \n"}, Outcome::NoAnswer, u"CAM"},
      // A datagram of another command first: not this answer, the wait goes on.
      {",foreign", {"the cmd is not right \n", "send ok \n", "read over \n"}, Outcome::Accepted, u"CAM"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.options);
    // Drops the previous case's page before the next start, so each case opens a page of its own.
    page.reset();
    start(c.options);
    open_page();
    // Cleared after the page opens, so only the naming exchange's lines are compared.
    diagnostics.clear();
    context->camera_names()[1] = u"OLD";
    std::vector<RecordPart> heard;
    // The handle is kept in scope so every record change during name_camera is collected in heard.
    const auto hearing = context->record_changes().observe([&heard](RecordPart part) { heard.push_back(part); });
    EXPECT_EQ(
        switcher_exchanges::name_camera(context->m_link, context->camera_names(), context->record_changes(), 1, u"CAM"),
        c.outcome);
    EXPECT_EQ(name_lines(diagnostics), c.lines);
    EXPECT_EQ(context->camera_names()[1], c.kept) << "kept unless the switcher refused it";
    // A change is expected only when the kept name differs from "OLD", which is every case but the
    // refusal.
    const bool changed = std::u16string_view(c.kept) != u"OLD";
    EXPECT_EQ(heard, changed ? std::vector<RecordPart>{RecordPart::CameraNames} : std::vector<RecordPart>{});
    EXPECT_NE(context->m_link.udp_link().m_command_socket_fd, -1) << "the page's socket stays open";
  }
}

// The device played by the test answers a name with a datagram that holds
// the code but ends before the status byte, then with a refusal.
TEST_F(SwitcherLink, AnAnswerEndingBeforeItsStatusByteIsNotRightAndTheWaitGoesOn) {
  // Cut to end at the payload offset, so the frame carries the camera-name code but no status
  // byte.
  Bytes cut_short = build_frame(frame::kLinkUdp, 0xA5, 1, sw::code::kCameraName, Bytes{sw::camera_name::kAccepted});
  cut_short.resize(frame::kPayloadOffset);
  const Bytes refusal = build_frame(frame::kLinkUdp, 0xA5, 1, sw::code::kCameraName, Bytes{sw::camera_name::kRefused});
  // The scripted device answers a camera-name command with the short frame first and the refusal
  // second.
  ScriptedDevice device(range.address(1), {{sw::code::kCameraName, {cut_short, refusal}}});
  LinkSettings settings;
  settings.device_port = device.port();
  settings.local_port = free_udp_port();
  // The context is made by hand so the link's device port is the scripted device's rather than the
  // simulator's.
  make_context(settings, device_type::kSwitcher);
  point_device_at(range.address(1));
  open_page();
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 4);
  // The short frame is not right and the wait goes on, so the refusal that follows is what the
  // exchange reports.
  EXPECT_EQ(name_lines(diagnostics),
            (std::vector<std::string>{"the cmd is not right \n", "send error \n", "read over \n"}));
}

// The socket lives as long as the page, so an answer that came too late for
// one name waits on it when the next name goes out.
TEST_F(SwitcherLink, ALateAnswerToAnEarlierNameIsNotTakenForTheNextOne) {
  // With ",twice" the first exchange leaves a second copy of its answer on the page's socket; the
  // second name, with the simulator silenced, must time out instead of taking that copy.
  start(",twice");
  open_page();
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 0);
  sim->control("silent Gallery on");  // the second copy of the answer is queued by now
  diagnostics.clear();
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 1);
  EXPECT_EQ(name_lines(diagnostics), (std::vector<std::string>{"wait time over \n", "read over \n"}));
}

// With the simulator silent, another address keeps sending an accept frame to the panel's port;
// the exchange must time out once and log no "send ok".
TEST_F(SwitcherLink, AnAnswerFromElsewhereIsPassedOverAndDoesNotRedirectCommands) {
  start(",names=silent");
  open_page();
  // Another host keeps sending an acknowledgement to the panel's port.
  std::atomic<bool> stop{false};
  // Sends every 20 ms until stop is set, so answers keep arriving for the whole wait; joined
  // before the checks.
  std::thread stranger([&] {
    UdpPeer peer(range.address(2));
    const Bytes ack = build_frame(frame::kLinkUdp, 0xA5, 1, sw::code::kCameraName, Bytes{sw::camera_name::kAccepted});
    while (!stop) {
      peer.send_to("127.0.0.1", context->m_link.udp_link().settings().local_port, ack);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  switcher_exchanges::send_camera_name(context->m_link, context->camera_names(), 2);
  stop = true;
  stranger.join();
  EXPECT_EQ(context->m_link.udp_link().last_source_text(), range.address(2)) << "the stranger's answers came";
  EXPECT_EQ(diagnostics.count("send ok \n"), 0u) << "an answer from elsewhere is not the switcher's";
  EXPECT_EQ(diagnostics.count("wait time over \n"), 1u);
  // After the stranger's datagrams, a press still reaches the switcher, and the link's address
  // record still holds the device's address.
  press(kProgram3);
  EXPECT_EQ(wait_for_code(sw::code::kProgramSelect).size(), 1u) << "the switcher still gets the command";
  EXPECT_EQ(address_text(context->m_link.udp_link().address_record), device_address());
}

}  // namespace
}  // namespace vela::test
