// The panel's options: a search on every network only where nothing else
// was asked for; questions before actions that cannot be undone unless
// --no-confirm.
#include "panel_options.h"

#include <gtest/gtest.h>

#include "gui_test_environment.h"

namespace vela {
namespace {

TEST(PanelOptions, EveryNetworkIsSearchedOnlyWithoutAGivenAddressOrTheDemo) {
  struct Case {
    QStringList arguments;
    bool every_network;
    const char* broadcast;
  } cases[] = {
      {{}, true, "255.255.255.255"},
      {{"--broadcast", "127.0.0.9"}, false, "127.0.0.9"},
      // The default address given on purpose switches the extra destinations off.
      {{"--broadcast", "255.255.255.255"}, false, "255.255.255.255"},
      {{"--demo"}, false, "255.255.255.255"},
      {{"--device-port", "17000", "--local-port", "17001"}, true, "255.255.255.255"},
  };
  for (const auto& c : cases) {
    // Tags every failure inside the loop with the case's arguments, so a failing row can be told
    // from the others.
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const PanelOptions options = parse_panel_options(QStringList{"vela-panel"} + c.arguments);
    ASSERT_TRUE(options.ok) << options.error.toStdString();
    EXPECT_EQ(options.link.search_every_network, c.every_network);
    EXPECT_EQ(options.link.broadcast, c.broadcast);
  }
}

// ask_before_irreversible is on by default, and --no-confirm clears it also when it stands among
// other options such as --demo and --scan; the last line checks that the usage text names the
// option.
TEST(PanelOptions, NoConfirmSwitchesTheQuestionsOffAndHelpSaysSo) {
  const struct {
    QStringList arguments;
    bool asks;
  } cases[] = {
      {{}, true},
      {{"--no-confirm"}, false},
      {{"--demo", "--no-confirm", "--scan"}, false},
  };
  for (const auto& c : cases) {
    const PanelOptions options = parse_panel_options(QStringList{"vela-panel"} + c.arguments);
    ASSERT_TRUE(options.ok) << options.error.toStdString();
    EXPECT_EQ(options.ask_before_irreversible, c.asks) << c.arguments.join(' ').toStdString();
  }
  EXPECT_TRUE(parse_panel_options({"vela-panel"}).usage.contains(QStringLiteral("--no-confirm")));
}

TEST(PanelOptions, AddedDevicesAreReadInHexAndRefusedWhenMalformed) {
  // Type and id are read as hex in either letter case and need no leading zero, so "a5:0C" gives
  // 0xA5 and 0x0C. The name is everything after the address's colon, so "Booth: left" keeps its
  // own colon, and a value without a name gives an empty one.
  const PanelOptions options = parse_panel_options({"vela-panel", "--add-device", "81:1@192.0.2.10:Router",
                                                    "--add-device", "a5:0C@127.0.0.3", "--add-device",
                                                    "60:2@127.0.0.4:Booth: left"});
  ASSERT_TRUE(options.ok) << options.error.toStdString();
  EXPECT_FALSE(options.remember_devices) << "remembering is off unless asked";
  const struct {
    std::uint8_t type, id;
    const char* address;
    const char* name;
  } expected[] = {{0x81, 0x01, "192.0.2.10", "Router"}, {0xA5, 0x0C, "127.0.0.3", ""},
                  {0x60, 0x02, "127.0.0.4", "Booth: left"}};
  ASSERT_EQ(options.added_devices.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const KnownDevice& device = options.added_devices[i];
    EXPECT_EQ(device.entry.type, expected[i].type) << i;
    EXPECT_EQ(device.entry.id, expected[i].id) << i;
    EXPECT_EQ(device.entry.address_text(), expected[i].address) << i;
    EXPECT_EQ(device.name, expected[i].name) << i;
    // Devices given on the command line count as seen.
    EXPECT_TRUE(device.seen) << i;
  }
  // The key writes type and id back in upper-case hex without a leading zero, so id 0x0C shows as
  // C.
  EXPECT_EQ(device_key(options.added_devices[1].entry), "A5:C@127.0.0.3");
  EXPECT_TRUE(parse_panel_options({"vela-panel", "--remember-devices"}).remember_devices);

  const struct {
    const char* value;
    const char* error;
  } refused[] = {
      {"81@127.0.0.2", "--add-device 81@127.0.0.2 wants TYPE:ID@ADDR[:NAME]"},
      {"81:1", "--add-device 81:1 wants TYPE:ID@ADDR[:NAME]"},
      {"0x81:1@127.0.0.2", "--add-device 0x81:1@127.0.0.2 wants the type in hex, 00 to FF"},
      {"8G:1@127.0.0.2", "--add-device 8G:1@127.0.0.2 wants the type in hex, 00 to FF"},
      {"81:100@127.0.0.2", "--add-device 81:100@127.0.0.2 wants the id in hex, 00 to FF"},
      {"81:@127.0.0.2", "--add-device 81:@127.0.0.2 wants the id in hex, 00 to FF"},
      {"81:1@", "--add-device 81:1@ address '': empty"},
      {"81:1@router.local", "--add-device 81:1@router.local address 'router.local': not an IPv4 address"},
      {"81:1@127.0.0.255", "--add-device 81:1@127.0.0.255 address '127.0.0.255': a broadcast address"},
      {"81:1@255.255.255.255:All",
       "--add-device 81:1@255.255.255.255:All address '255.255.255.255': a broadcast address"},
  };
  for (const auto& c : refused) {
    const PanelOptions bad = parse_panel_options({"vela-panel", "--add-device", "A1:1@127.0.0.2", "--add-device",
                                                  QString::fromLatin1(c.value)});
    EXPECT_FALSE(bad.ok) << c.value;
    EXPECT_EQ(bad.error.toStdString(), c.error);
  }
  const QString usage = parse_panel_options({"vela-panel"}).usage;
  EXPECT_TRUE(usage.contains(QStringLiteral("--add-device <TYPE:ID@ADDR[:NAME]>")));
  EXPECT_TRUE(usage.contains(QStringLiteral("--remember-devices")));
}

TEST(PanelOptions, TallyDestinationsAreReadInOrderAndEachIsChecked) {
  const PanelOptions options =
      parse_panel_options({"vela-panel", "--tsl-send", "127.0.0.7:8900", "--tsl-send", "192.0.2.40:9910"});
  ASSERT_TRUE(options.ok) << options.error.toStdString();
  ASSERT_EQ(options.tsl_destinations.size(), 2u);
  EXPECT_EQ(options.tsl_destinations[0], (TslDestination{0x7F000007, 8900, "127.0.0.7:8900"}));
  EXPECT_EQ(options.tsl_destinations[1], (TslDestination{0xC0000228, 9910, "192.0.2.40:9910"}));
  EXPECT_TRUE(parse_panel_options({"vela-panel"}).tsl_destinations.empty()) << "no tally out unless asked";
  const struct {
    const char* value;
    const char* error;
  } refused[] = {
      {"255.255.255.255:8900", "--tsl-send 255.255.255.255:8900 HOST '255.255.255.255': a broadcast address"},
      {"239.1.1.1:8900", "--tsl-send 239.1.1.1:8900 HOST '239.1.1.1': a multicast address"},
      {"127.0.0.7", "--tsl-send 127.0.0.7 wants HOST:PORT"},
      {"127.0.0.7:0", "--tsl-send 127.0.0.7:0 wants a port number from 1 to 65535"},
  };
  for (const auto& c : refused) {
    // A good destination before the bad one does not let it through.
    const PanelOptions bad =
        parse_panel_options({"vela-panel", "--tsl-send", "127.0.0.7:8900", "--tsl-send", QString::fromLatin1(c.value)});
    EXPECT_FALSE(bad.ok) << c.value;
    EXPECT_EQ(bad.error.toStdString(), c.error);
  }
}

TEST(PanelOptions, TheWindowSystemsOptionsAreLeftToIt) {
  const struct {
    QStringList arguments;
    QStringList kept;
  } cases[] = {
      {{"vela-panel", "-platform", "offscreen", "--scan"}, {"vela-panel", "--scan"}},
      {{"vela-panel", "--platform", "xcb", "-style=fusion", "-reverse", "--demo"}, {"vela-panel", "--demo"}},
      {{"vela-panel", "-display", ":1", "--bogus", "stray"}, {"vela-panel", "--bogus", "stray"}},
  };
  // The window system's options are dropped in one- or two-dash form, with the value as the next
  // argument or after '=', or with no value as for -reverse; unknown options and stray words stay
  // for the panel's own check.
  for (const auto& c : cases)
    EXPECT_EQ(without_window_system_options(c.arguments), c.kept) << c.arguments.join(' ').toStdString();
}

}  // namespace
}  // namespace vela
