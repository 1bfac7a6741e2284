// Who may send to the remote control, and how often.
#include <gtest/gtest.h>

#include "address_allow_list.h"
#include "client_rate_limit.h"

namespace vela {
namespace {

std::uint32_t host(std::uint8_t a, std::uint8_t b, std::uint8_t c, std::uint8_t d) {
  return (std::uint32_t{a} << 24) | (std::uint32_t{b} << 16) | (std::uint32_t{c} << 8) | d;
}

TEST(AddressAllowList, NetworksParseAndContainTheirHostsOnly) {
  const AddressAllowList list({*parse_ipv4_network("192.0.2.0/24"), *parse_ipv4_network("198.51.100.7")});
  EXPECT_TRUE(list.allows(host(192, 0, 2, 200)));
  EXPECT_FALSE(list.allows(host(192, 0, 3, 1)));
  EXPECT_TRUE(list.allows(host(198, 51, 100, 7)));
  EXPECT_FALSE(list.allows(host(198, 51, 100, 8)));
  // Given networks replace the loopback default.
  EXPECT_FALSE(list.allows(host(127, 0, 0, 1)));
}

TEST(AddressAllowList, WithNoNetworkOnlyLoopbackMaySend) {
  const AddressAllowList list;
  EXPECT_TRUE(list.allows(host(127, 0, 0, 1)));
  EXPECT_TRUE(list.allows(host(127, 9, 8, 7)));
  EXPECT_FALSE(list.allows(host(10, 0, 0, 1)));
}

TEST(AddressAllowList, TextsThatAreNoNetworkAreRefused) {
  for (const char* text : {"", "192.0.2.0/33", "192.0.2.0/", "192.0.2/24", "host/8", "192.0.2.0/8x", "::1/128"}) {
    EXPECT_EQ(parse_ipv4_network(text), std::nullopt) << text;
  }
  EXPECT_TRUE(parse_ipv4_network("0.0.0.0/0")->contains(host(203, 0, 113, 9)));
}

TEST(ClientRateLimit, ABurstPassesThenTheRateHoldsPerClient) {
  ClientRateLimit limit(10, 3);
  const ClientRateLimit::Clock::time_point start{};
  int admitted = 0;
  for (int i = 0; i < 10; ++i) admitted += limit.admit(1, start) ? 1 : 0;
  EXPECT_EQ(admitted, 3);
  // Another client has its own bucket.
  EXPECT_TRUE(limit.admit(2, start));
  // A tenth of a second later one more message from client 1 may pass.
  EXPECT_TRUE(limit.admit(1, start + std::chrono::milliseconds(100)));
  EXPECT_FALSE(limit.admit(1, start + std::chrono::milliseconds(100)));
  // Idle for long, the bucket is full again but no fuller.
  admitted = 0;
  for (int i = 0; i < 10; ++i) admitted += limit.admit(1, start + std::chrono::seconds(60)) ? 1 : 0;
  EXPECT_EQ(admitted, 3);
}

}  // namespace
}  // namespace vela
