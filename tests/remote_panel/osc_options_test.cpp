// The OSC options: off unless a port is given, loopback unless widened,
// every allowed network checked as it is read.
#include <gtest/gtest.h>

#include "panel_options.h"

namespace vela {
namespace {

// Each row gives the arguments after the program name and what parse_panel_options must report:
// the error text, or nullptr when accepted, and the port, listen address and allow list it read.
TEST(OscOptions, PortListenAndAllowAreReadAndChecked) {
  const struct {
    QStringList arguments;
    const char* error;  // nullptr: accepted
    std::uint16_t port;
    const char* listen;
    // On a refused network the list stays empty, so no network is kept half-read.
    QStringList allow;
  } cases[] = {
      {{}, nullptr, 0, "127.0.0.1", {}},
      {{"--osc-port", "9000"}, nullptr, 9000, "127.0.0.1", {}},
      {{"--osc-port", "9000", "--osc-listen", "0.0.0.0", "--osc-allow", "192.0.2.0/24", "--osc-allow", "198.51.100.7"},
       nullptr,
       9000,
       "0.0.0.0",
       {"192.0.2.0/24", "198.51.100.7"}},
      {{"--osc-port", "0"}, "--osc-port wants a port number from 1 to 65535", 0, "127.0.0.1", {}},
      {{"--osc-listen", "0.0.0.0"}, "--osc-listen and --osc-allow need --osc-port", 0, "127.0.0.1", {}},
      {{"--osc-port", "9000", "--osc-listen", "everywhere"},
       "--osc-listen wants an IPv4 address",
       9000,
       "everywhere",
       {}},
      {{"--osc-port", "9000", "--osc-allow", "192.0.2.0/40"},
       "--osc-allow 192.0.2.0/40 is not an IPv4 network (a.b.c.d/n)",
       9000,
       "127.0.0.1",
       {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    // The program name goes first, since the parser reads the list as a full command line.
    const PanelOptions options = parse_panel_options(QStringList{"vela-panel"} + c.arguments);
    EXPECT_EQ(options.ok, c.error == nullptr);
    // Accepted rows must leave the error text empty.
    EXPECT_EQ(options.error.toStdString(), c.error == nullptr ? "" : c.error);
    EXPECT_EQ(options.osc_port, c.port);
    EXPECT_EQ(options.osc_listen.toStdString(), c.listen);
    EXPECT_EQ(options.osc_allow, c.allow);
  }
}

}  // namespace
}  // namespace vela
