// The tally listener's gate, without devices: what reaches the sink from
// UDP and TCP, senders outside the allow list, datagrams of neither version,
// and the connection limit.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "hex_text.h"
#include "loopback.h"
#include "tsl_server.h"

namespace vela::test {
namespace {

// "CAM 1" on display 0, program, as one 3.1 packet.
const Bytes kTsl31Cam1 = parse_hex("80 01 43 41 4d 20 31 20 20 20 20 20 20 20 20 20 20 20");

sockaddr_in loopback_port(std::uint16_t port) {
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  return to;
}

class TslServerTest : public ::testing::Test {
 protected:
  void start(std::vector<Ipv4Network> allow) {
    port = free_udp_port();
    server = std::make_unique<TslServer>(TslServerSettings{port, "127.0.0.1", std::move(allow)},
                                         [this](const tsl::DisplayMessage& m) { heard.push_back(m); });
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
  }
  void send_datagram(const Bytes& bytes) const {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = loopback_port(port);
    ::sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
    ::close(fd);
  }
  int connect_tcp() const {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = loopback_port(port);
    EXPECT_EQ(::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to), 0);
    return fd;
  }
  // The event loop runs until `done` holds or 10 s pass.
  template <typename Done>
  static void run_until(Done done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 10'000) QTest::qWait(5);
  }

  std::uint16_t port = 0;
  std::unique_ptr<TslServer> server;
  std::vector<tsl::DisplayMessage> heard;
};

TEST_F(TslServerTest, DatagramsOfEitherVersionReachTheSinkAndOthersAreDropped) {
  start({});
  send_datagram(parse_hex("00 11 22"));  // neither version
  send_datagram(kTsl31Cam1);
  // 5.0: display 1, text tally green, "CAM 2".
  send_datagram(parse_hex("0f 00 00 00 00 00 01 00 08 00 05 00 43 41 4d 20 32"));
  run_until([&] { return heard.size() >= 2; });
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0].label, u"CAM 1");
  EXPECT_TRUE(heard[0].program);
  EXPECT_EQ(heard[1].index, 1);
  EXPECT_TRUE(heard[1].preview);
  EXPECT_EQ(server->dropped(), 1u);
}

TEST_F(TslServerTest, SendersOutsideTheAllowListAreNotHeard) {
  // Only an allow list entry: nothing is ever sent to this network.
  start({*parse_ipv4_network("192.0.2.0/24")});
  send_datagram(kTsl31Cam1);
  const int fd = connect_tcp();
  run_until([&] { return server->dropped() >= 2; });
  EXPECT_EQ(server->dropped(), 2u) << "the datagram and the connection";
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(server->connections(), 0u);
  ::close(fd);
}

TEST_F(TslServerTest, ConnectionsPastTheLimitAreClosedAndTheOthersServed) {
  start({});
  std::vector<int> fds;
  for (std::size_t i = 0; i < TslServer::kMostConnections + 1; ++i) {
    fds.push_back(connect_tcp());
    run_until([&] { return server->connections() + server->dropped() > i; });
  }
  EXPECT_EQ(server->connections(), TslServer::kMostConnections);
  EXPECT_EQ(server->dropped(), 1u);
  // The one past the limit hears its end.
  pollfd closed{fds.back(), POLLIN, 0};
  ASSERT_EQ(::poll(&closed, 1, 5000), 1);
  char byte = 0;
  EXPECT_EQ(::recv(fds.back(), &byte, 1, 0), 0);
  // A connection that closes makes room; one still open is served.
  ::close(fds.front());
  run_until([&] { return server->connections() < TslServer::kMostConnections; });
  EXPECT_EQ(server->connections(), TslServer::kMostConnections - 1);
  const Bytes wrapped = parse_hex("fe 02 0f 00 00 00 00 00 02 00 04 00 05 00 43 41 4d 20 33");
  ::send(fds[1], wrapped.data(), wrapped.size(), 0);
  run_until([&] { return !heard.empty(); });
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].label, u"CAM 3");
  for (std::size_t i = 1; i < fds.size(); ++i) ::close(fds[i]);
}

}  // namespace
}  // namespace vela::test
