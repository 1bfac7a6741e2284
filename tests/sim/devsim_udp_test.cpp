// vela-devsim over UDP on loopback: the search answered by every device
// from its own address, and each fault switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame.h"
#include "loopback.h"
#include "search_reply_check.h"
#include "sim_log.h"
#include "sim_process.h"
#include "temp_dir.h"
#include "udp_peer.h"

namespace vela::test {
namespace {

using namespace std::chrono_literals;

// All devices reply onto one peer socket, so replies are split by sender address. The order of
// arrival is kept.
std::vector<ReceivedDatagram> from_addr(const std::vector<ReceivedDatagram>& all, const std::string& addr) {
  std::vector<ReceivedDatagram> out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [&](const ReceivedDatagram& d) { return d.addr == addr; });
  return out;
}

// A device that cuts in says nothing when asked itself; asked another
// device, it answers first, from its own address, then that device does.
TEST(DevsimUdp, ADeviceThatCutsInAnswersOnlyWhatAnotherDeviceIsAsked) {
  const auto addrs = LoopbackRange::for_this_process().addresses(2);
  const std::uint16_t port = free_udp_port(addrs);
  SimProcess sim({"--port", std::to_string(port), "--device", "type=0xA1,id=1,name=A,cuts_in,addr=" + addrs[0],
                  "--device", "type=0xA1,id=2,name=B,addr=" + addrs[1]});
  UdpPeer peer;
  peer.send_to(addrs[0], port, build_search_request(frame::kLinkUdp));
  // An empty result from this short wait shows silence; the log check below shows the request
  // still arrived, so the silence is not a lost datagram.
  EXPECT_TRUE(peer.collect(1, 500ms, 0ms).empty()) << "asked itself, it is silent";
  EXPECT_EQ(SimLog(sim.log_path()).wait_for(1).size(), 1u) << "the request reached it";

  peer.send_to(addrs[1], port, build_search_request(frame::kLinkUdp));
  // Replies come in arrival order, so A, which cuts in, must be first and B second.
  const auto replies = peer.collect(2, 15s, 300ms);
  ASSERT_EQ(replies.size(), 2u);
  EXPECT_EQ(replies[0].addr, addrs[0]);
  expect_search_reply(replies[0].bytes, 0xA1, 1, frame::kLinkUdp, "A");
  EXPECT_EQ(replies[1].addr, addrs[1]);
  expect_search_reply(replies[1].bytes, 0xA1, 2, frame::kLinkUdp, "B");
}

struct Expected {
  std::uint8_t type;
  std::uint8_t id;
  std::string name;
};

TEST(DevsimUdp, SearchIsAnsweredByEveryDeviceFromItsOwnAddress) {
  const auto addrs = LoopbackRange::for_this_process().addresses(4);
  const std::uint16_t port = free_udp_port(addrs);
  const std::vector<Expected> devices = {{0xA1, 1, "Studio1"}, {0x81, 7, "Matrix B"}, {0xA5, 0x10, "Sw"}};
  TempDir dir;
  // The file exercises a comment line, a blank line, leading spaces, decimal type 129 (0x81),
  // lower-case hex 0xa5, id 0x10 and a name containing a space. The expected list holds the values
  // as they should read back.
  const std::string config =
      dir.write_file("devices.conf", "# three devices\n\ndevice type=0xA1,id=1,name=Studio1,addr=" + addrs[0] +
                                         "\n  device type=129,id=7,name=Matrix B,addr=" + addrs[1] +
                                         "\ndevice type=0xa5,id=0x10,name=Sw,addr=" + addrs[2] + "\n");
  // The listen address is a fourth address that no device uses. A search sent there is expected to
  // be answered by all three devices.
  SimProcess sim({"--port", std::to_string(port), "--broadcast-listen", addrs[3], "--config", config});

  // The devices the process reports must match the config in order, each on its own address and on
  // the shared port.
  ASSERT_EQ(sim.udp_devices().size(), devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    EXPECT_EQ(sim.udp_devices()[i].name, devices[i].name);
    EXPECT_EQ(sim.udp_devices()[i].addr, addrs[i]);
    EXPECT_EQ(sim.udp_devices()[i].port, port);
    EXPECT_EQ(sim.udp_devices()[i].type, devices[i].type);
    EXPECT_EQ(sim.udp_devices()[i].id, devices[i].id);
  }
  ASSERT_EQ(sim.listen_addr(), addrs[3]);

  UdpPeer peer;
  peer.send_to(addrs[3], port, build_search_request(frame::kLinkUdp));
  // The order between devices is not fixed, so each reply is found by its sender address rather
  // than by position.
  const auto replies = peer.collect(devices.size(), 15s, 500ms);
  ASSERT_EQ(replies.size(), devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    SCOPED_TRACE(devices[i].name);
    const auto mine = from_addr(replies, addrs[i]);
    ASSERT_EQ(mine.size(), 1u);
    EXPECT_EQ(mine[0].port, port);
    expect_search_reply(mine[0].bytes, devices[i].type, devices[i].id, frame::kLinkUdp, devices[i].name);
  }

  // Sent to one device directly, only that device answers, and the link
  // flag of the request comes back.
  peer.send_to(addrs[1], port, build_search_request(frame::kLinkSerial));
  // Only Matrix B may answer, and the reply must carry the serial link flag the request used.
  const auto direct = peer.collect(1, 15s, 500ms);
  ASSERT_EQ(direct.size(), 1u);
  EXPECT_EQ(direct[0].addr, addrs[1]);
  expect_search_reply(direct[0].bytes, 0x81, 7, frame::kLinkSerial, "Matrix B");
}

// replies counts the proper search replies from the faulty device. foreign_first adds one datagram
// ahead of them that fails both the framing and code rules. delay_ms is the least time each proper
// reply may take after sending.
struct FaultCase {
  const char* label;
  const char* flags;  // appended to the faulty device's configuration
  std::size_t replies;
  bool foreign_first;
  int delay_ms;
};

// This gives gtest the case label to print in place of the struct's raw bytes.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.label; }

class DevsimUdpFault : public ::testing::TestWithParam<FaultCase> {};

// The faulty device is asked first, then a plain one; the plain device's
// answer is never held up by the faulty one.
TEST_P(DevsimUdpFault, FaultShapesTheAnswerOfThatDeviceOnly) {
  const FaultCase& c = GetParam();
  const auto addrs = LoopbackRange::for_this_process().addresses(2);
  const std::uint16_t port = free_udp_port(addrs);
  SimProcess sim({"--port", std::to_string(port), "--device", "type=0xA4,id=3,name=Faulty,addr=" + addrs[0] + c.flags,
                  "--device", "type=0x60,id=4,name=Plain,addr=" + addrs[1]});

  UdpPeer peer;
  const Bytes request = build_search_request(frame::kLinkUdp);
  const auto sent_at = std::chrono::steady_clock::now();
  peer.send_to(addrs[0], port, request);
  peer.send_to(addrs[1], port, request);
  // The plain device's single reply, plus the faulty device's replies, plus the foreign datagram
  // when present. For example, all_at_once gives 1 + 2 + 1 = 4.
  const std::size_t expected = 1 + c.replies + (c.foreign_first ? 1 : 0);
  const auto all = peer.collect(expected, 15s, 600ms);
  ASSERT_EQ(all.size(), expected);

  const auto plain = from_addr(all, addrs[1]);
  ASSERT_EQ(plain.size(), 1u);
  expect_search_reply(plain[0].bytes, 0x60, 4, frame::kLinkUdp, "Plain");

  auto faulty = from_addr(all, addrs[0]);
  if (c.foreign_first) {
    ASSERT_FALSE(faulty.empty());
    // The foreign datagram is only checked to fail both rules, and is then removed before the
    // faulty replies are counted.
    EXPECT_FALSE(passes_framing_rule(faulty[0].bytes));
    EXPECT_FALSE(passes_code_rule(faulty[0].bytes, code::kSearch));
    faulty.erase(faulty.begin());
  }
  ASSERT_EQ(faulty.size(), c.replies);
  for (const ReceivedDatagram& d : faulty) {
    expect_search_reply(d.bytes, 0xA4, 3, frame::kLinkUdp, "Faulty");
    // A delayed reply must come at least delay_ms after sending, and later than the plain reply;
    // that shows the plain device was not made to wait.
    EXPECT_GE(d.at - sent_at, std::chrono::milliseconds(c.delay_ms));
    if (c.delay_ms > 0) {
      EXPECT_GT(d.at, plain[0].at) << "the delayed answer held up the other device";
    }
  }

  // Every request is logged, also by a device that stays silent.
  const auto records = SimLog(sim.log_path()).wait_for(2);
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].device, "Faulty");
  EXPECT_EQ(records[1].device, "Plain");
  for (const LogRecord& r : records) EXPECT_EQ(r.code, code::kSearch);
}

// Each instance is named by its label. all_at_once combines a 300 ms delay, twice and foreign, so
// it expects a foreign datagram, then two delayed replies.
INSTANTIATE_TEST_SUITE_P(Faults, DevsimUdpFault,
                         ::testing::Values(FaultCase{"plain", "", 1, false, 0},
                                           FaultCase{"silent", ",silent", 0, false, 0},
                                           FaultCase{"twice", ",twice", 2, false, 0},
                                           FaultCase{"foreign", ",foreign", 1, true, 0},
                                           FaultCase{"delay", ",delay=400", 1, false, 400},
                                           FaultCase{"all_at_once", ",delay=300,twice,foreign", 2, true, 300}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace vela::test
