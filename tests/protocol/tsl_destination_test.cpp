// The tally destination as given on the command line: one IPv4 host and a
// port, and never a broadcast or multicast address.
#include <gtest/gtest.h>

#include "tsl_destination.h"

namespace vela::test {
namespace {

TEST(TslDestination, ReadsAHostAndAPort) {
  std::string refusal;
  const std::optional<TslDestination> got = parse_tsl_destination("127.0.0.5:8900", refusal);
  ASSERT_TRUE(got) << refusal;
  EXPECT_EQ(got->address, 0x7F000005u);
  EXPECT_EQ(got->port, 8900);
  EXPECT_EQ(got->text, "127.0.0.5:8900");
  ASSERT_TRUE(parse_tsl_destination("192.0.2.40:65535", refusal)) << refusal;
}

TEST(TslDestination, RefusesWhatIsNoSingleHostAndPort) {
  struct Case {
    const char* text;
    const char* refusal;
  } cases[] = {
      {"127.0.0.5", "wants HOST:PORT"},
      {"", "wants HOST:PORT"},
      {":8900", "HOST '': empty"},
      {"tally-host:8900", "HOST 'tally-host': not an IPv4 address"},
      {"127.0.0:8900", "HOST '127.0.0': not an IPv4 address"},
      {"127.0.0.5:", "wants a port number from 1 to 65535"},
      {"127.0.0.5:0", "wants a port number from 1 to 65535"},
      {"127.0.0.5:65536", "wants a port number from 1 to 65535"},
      {"127.0.0.5:89x", "wants a port number from 1 to 65535"},
      {"127.0.0.5:-1", "wants a port number from 1 to 65535"},
      {"255.255.255.255:8900", "HOST '255.255.255.255': a broadcast address"},
      {"127.0.0.255:8900", "HOST '127.0.0.255': a broadcast address"},
      {"224.0.0.1:8900", "HOST '224.0.0.1': a multicast address"},
      {"239.255.255.250:8900", "HOST '239.255.255.250': a multicast address"},
      {"0.0.0.0:8900", "HOST '0.0.0.0': not a single host's address"},
      {"240.0.0.1:8900", "HOST '240.0.0.1': not a single host's address"},
  };
  for (const Case& c : cases) {
    // A fresh refusal for each case keeps an earlier case's text from satisfying a later check.
    std::string refusal;
    EXPECT_FALSE(parse_tsl_destination(c.text, refusal)) << c.text;
    EXPECT_EQ(refusal, c.refusal) << c.text;
  }
}

}  // namespace
}  // namespace vela::test
