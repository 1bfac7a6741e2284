// Every read over UDP takes its reply only from the device it asked. Two
// simulated devices share the network: A answers whatever B is asked, from
// its own address and before B, as a late answer to an earlier read of A
// would arrive while B's read waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "loopback_device_link.h"
#include "matrix_exchanges.h"
#include "multiviewer_exchanges.h"
#include "record_changes.h"
#include "rk2207_exchanges.h"
#include "sim_process.h"
#include "switcher_exchanges.h"
#include "text_recorders.h"

namespace vela::test {
namespace {

// One read as a page runs it against the current device: true when it
// took a reply.
using Read = std::function<bool(LinkSession&, const TextRecord& diagnostics)>;

bool read_multiviewer_state(LinkSession& link, const TextRecord&) {
  MultiviewerState state;
  RecordChanges changes;
  multiviewer_exchanges::read_state(link, state, changes);
  return state.settings_origin.known();
}

bool poll_multiviewer_status(LinkSession& link, const TextRecord&) {
  MultiviewerState state;
  RecordChanges changes;
  multiviewer_exchanges::poll_status(link, state, changes);
  return state.status_origin.known();
}

bool read_rk2207_state(LinkSession& link, const TextRecord&) {
  Rk2207State state;
  return rk2207_exchanges::read_state(link, state).has_value();
}

bool read_matrix_lock(LinkSession& link, const TextRecord&) {
  MatrixState state;
  return matrix_exchanges::query_lock(link, state);
}

// The switcher page keeps its socket open; the camera name goes on it.
bool send_camera_name(LinkSession& link, const TextRecord& diagnostics) {
  link.udp_link().prepare_command_socket(link.current_device());
  CameraNames names;
  names.fill(u"CAM");
  switcher_exchanges::send_camera_name(link, names, 0);
  link.udp_link().close();
  return diagnostics.count("send ok \n") + diagnostics.count("send error \n") == 1;
}

// B is the link's device; A stands beside it on the same simulator.
struct TwoDevices : ::testing::Test, LoopbackDeviceLink {
  DiagnosticRecorder diagnostics;
  std::unique_ptr<SimProcess> sim;

  std::string address_a() const { return range.address(2); }
  std::string address_b() const { return device_address(); }

  // Device A (cutting in, id 2) and device B (id 1), the current device.
  LinkSession& start(const std::string& device_a, const std::string& device_b, std::uint8_t type_b) {
    link.reset();
    sim.reset();
    diagnostics.clear();
    const std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
    sim = std::make_unique<SimProcess>(std::vector<std::string>{
        "--port", std::to_string(device_port), "--device", device_a + ",cuts_in,addr=" + address_a(), "--device",
        device_b + ",addr=" + address_b()});
    return link_to(type_b, device_port);
  }

  std::size_t passed_over_from_a() const {
    const std::vector<std::string> lines = diagnostics.lines();
    const std::string prefix = "datagram from " + address_a() + ", not from the device asked (" + address_b() + ")";
    return static_cast<std::size_t>(
        std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
};

TEST_F(TwoDevices, AnAnswerFromAnotherDeviceIsNeverTakenAsTheAskedDevicesReply) {
  const struct {
    const char* what;
    const char* device_a;
    const char* device_b;
    std::uint8_t type_b;
    Read read;
  } cases[] = {
      {"multiviewer state", "type=0xA4,id=2,name=A", "type=0xA1,id=1,name=B", 0xA1, read_multiviewer_state},
      {"multiviewer status", "type=0xA4,id=2,name=A", "type=0xA1,id=1,name=B", 0xA1, poll_multiviewer_status},
      {"RK2207 state", "type=0x60,id=2,name=A", "type=0x60,id=1,name=B", 0x60, read_rk2207_state},
      {"matrix lock", "type=0x81,id=2,name=A", "type=0x81,id=1,name=B", 0x81, read_matrix_lock},
      {"camera name", "type=0xA5,id=2,name=A", "type=0xA5,id=1,name=B,names=silent", 0xA5, send_camera_name},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // B never answers (the switcher: never its camera names): only A's
    // answer arrives while B is asked.
    const std::string silent_b = std::string(c.device_b) + (c.type_b == 0xA5 ? "" : ",silent");
    LinkSession& session = start(c.device_a, silent_b, c.type_b);
    EXPECT_FALSE(c.read(session, diagnostics)) << "A's answer was taken as B's";
    EXPECT_EQ(passed_over_from_a(), 1u) << "A's answer came within B's window and was passed over";
  }
}

// With both answering, B's own reply is the one taken: the layout and the
// lamps are B's.
TEST_F(TwoDevices, TheAskedDevicesOwnReplyIsTakenAfterAnotherDevicesAnswer) {
  LinkSession& session = start("type=0xA4,id=2,name=A,signal=all", "type=0xA1,id=1,name=B,signal=none", 0xA1);
  MultiviewerState state;
  RecordChanges changes;
  multiviewer_exchanges::read_state(session, state, changes);
  EXPECT_TRUE(state.settings_origin.known());
  EXPECT_EQ(state.m_layout_window_count, 16) << "B shows 16 windows, A 10";
  multiviewer_exchanges::poll_status(session, state, changes);
  EXPECT_TRUE(state.status_origin.known());
  EXPECT_EQ(state.m_window_status, WindowStatus{}) << "B has no signal; A's lamps are all lit";
  EXPECT_EQ(passed_over_from_a(), 2u);
}

}  // namespace
}  // namespace vela::test
