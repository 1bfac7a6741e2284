/*
 * Reads the panel's command line into PanelOptions. parse_panel_options declares every option to
 * QCommandLineParser, parses, then reads each option in turn. A bad value sets ok false and error,
 * and later readers still run, so whichever failure is read last is the error kept. The read_*
 * helpers share one contract: true when the option is absent or good, false with the error set.
 * without_window_system_options strips the window system's own options from an argument list.
 */
#include "panel_options.h"

#include <QCommandLineParser>
#include <arpa/inet.h>

#include "tally_options.h"

#ifdef VELA_HAVE_OSC
#include "address_allow_list.h"
#endif

namespace vela {
namespace {

// The window system's options that take a value, and those that take none.
const QStringList kWindowSystemValueOptions = {
    "platform",     "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "qwindowicon",
    "qwindowtitle", "geometry",           "title",         "icon",   "display",         "session",
    "style",        "stylesheet"};
// Names are held without dashes and compared after one or two leading dashes are removed.
const QStringList kWindowSystemFlags = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

void read_osc_options(const QCommandLineParser& parser, PanelOptions& options) {
  // Any of the three OSC options counts as asking for OSC.
  const bool asked = parser.isSet(QStringLiteral("osc-port")) || parser.isSet(QStringLiteral("osc-listen")) ||
                     parser.isSet(QStringLiteral("osc-allow"));
#ifndef VELA_HAVE_OSC
  // Without OSC built in, giving any of them is an error; without them nothing is read and the OSC
  // fields keep their defaults.
  if (asked) {
    options.ok = false;
    options.error = QStringLiteral("this panel was built without the OSC remote control (liblo was missing)");
  }
  return;
#else
  // A bad port stops here with its own error.
  if (!read_port_option(parser, QStringLiteral("osc-port"), options.osc_port, options)) return;
  // osc_port stays 0 when --osc-port is absent, so listen or allow alone is refused.
  if (asked && options.osc_port == 0) {
    options.ok = false;
    options.error = QStringLiteral("--osc-listen and --osc-allow need --osc-port");
    return;
  }
  if (!read_ipv4_option(parser, QStringLiteral("osc-listen"), options.osc_listen, options)) return;
  // Its failure is carried in options.ok and error.
  read_network_options(parser, QStringLiteral("osc-allow"), options.osc_allow, options);
#endif
}

void read_tsl_destinations(const QCommandLineParser& parser, PanelOptions& options) {
  // Every --tsl-send is parsed in order. The first refusal stops the loop, keeping the
  // destinations before it, and its reason follows the given text in the error.
  for (const QString& text : parser.values(QStringLiteral("tsl-send"))) {
    std::string refusal;
    const std::optional<TslDestination> destination = parse_tsl_destination(text.toStdString(), refusal);
    if (!destination) {
      options.ok = false;
      options.error = QStringLiteral("--tsl-send %1 %2").arg(text, QString::fromStdString(refusal));
      return;
    }
    options.tsl_destinations.push_back(*destination);
  }
}

}  // namespace

bool read_port_option(const QCommandLineParser& parser, const QString& name, std::uint16_t& port,
                      PanelOptions& options) {
  // An absent option leaves port as it was, so the caller's default stands.
  if (!parser.isSet(name)) return true;
  bool ok = false;
  // toUInt reads the whole text as decimal, so "7000x" fails. 0 and anything above 65535 are
  // refused too: "70000" parses but is out of range.
  const uint value = parser.value(name).toUInt(&ok);
  if (!ok || value == 0 || value > 65535) {
    options.ok = false;
    options.error = QStringLiteral("--%1 wants a port number from 1 to 65535").arg(name);
    return false;
  }
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool read_ipv4_option(const QCommandLineParser& parser, const QString& name, QString& address, PanelOptions& options) {
  if (!parser.isSet(name)) return true;
  // The address is stored before it is checked, so on failure it holds the rejected text.
  address = parser.value(name);
  in_addr parsed{};
  if (inet_pton(AF_INET, address.toStdString().c_str(), &parsed) != 1) {
    options.ok = false;
    options.error = QStringLiteral("--%1 wants an IPv4 address").arg(name);
    return false;
  }
  return true;
}

bool read_network_options(const QCommandLineParser& parser, const QString& name, QStringList& networks,
                          PanelOptions& options) {
#ifdef VELA_HAVE_OSC
  // Each value is checked and kept as given. The first bad one stops the loop, with the networks
  // before it already added.
  for (const QString& network : parser.values(name)) {
    if (!parse_ipv4_network(network.toStdString())) {
      options.ok = false;
      options.error = QStringLiteral("--%1 %2 is not an IPv4 network (a.b.c.d/n)").arg(name, network);
      return false;
    }
    networks << network;
  }
  return true;
#else
  // Without OSC there is nothing to check; the arguments are marked unused and the call succeeds.
  Q_UNUSED(parser);
  Q_UNUSED(name);
  Q_UNUSED(networks);
  Q_UNUSED(options);
  return true;
#endif
}

QStringList without_window_system_options(const QStringList& arguments) {
  QStringList kept;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    // One or two dashes, as the window system takes them; "-style=fusion" too.
    QString name = argument;
    // The program name and any argument not starting with '-' are kept as they are.
    if (i == 0 || !name.startsWith(QLatin1Char('-'))) {
      kept << argument;
      continue;
    }
    // "--style" and "-style" both become "style".
    name.remove(0, name.startsWith(QStringLiteral("--")) ? 2 : 1);
    const qsizetype equals = name.indexOf(QLatin1Char('='));
    // Only the text before '=' is the name, so "-stylesheet=a.qss" is dropped as "stylesheet".
    if (equals >= 0 && kWindowSystemValueOptions.contains(name.left(equals))) continue;
    // Flags are matched whole. "-sync=1" is not a flag, and since "sync" is not a value option, it
    // is kept.
    if (kWindowSystemFlags.contains(name)) continue;
    // A value option written apart takes the next argument with it: "-display" followed by ":0"
    // drops both. As the last argument it has no value and is kept.
    if (kWindowSystemValueOptions.contains(name) && i + 1 < arguments.size()) {
      ++i;
      continue;
    }
    kept << argument;
  }
  return kept;
}

PanelOptions parse_panel_options(const QStringList& arguments) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      QStringLiteral("vela control panel: finds broadcast video devices on the network or a serial line and "
                     "drives the one you pick."));
  parser.addHelpOption();
  parser.addOptions({
      {QStringLiteral("device-port"), QStringLiteral("UDP port of the devices (default 7000)."), QStringLiteral("N")},
      {QStringLiteral("local-port"), QStringLiteral("Local UDP port of the panel (default 7000)."),
       QStringLiteral("N")},
      {QStringLiteral("broadcast"),
       QStringLiteral("Send the device search to ADDR only. Default: 255.255.255.255 and the broadcast address "
                      "of every network of this computer (up, not loopback, able to broadcast)."),
       QStringLiteral("ADDR")},
      {QStringLiteral("serial-port"), QStringLiteral("Add a serial device path to the port lists (repeatable)."),
       QStringLiteral("PATH")},
      {QStringLiteral("demo"),
       QStringLiteral("Start the device simulator with one device of every type on loopback and one on a "
                      "pseudo-terminal, and point the panel at it.")},
      {QStringLiteral("devsim"), QStringLiteral("Path of vela-devsim for --demo."), QStringLiteral("PATH")},
      {QStringLiteral("skin"), QStringLiteral("Directory of <id>.png pictures that replace the drawn skin."),
       QStringLiteral("DIR")},
      {QStringLiteral("scan"), QStringLiteral("Press scan once the window is shown.")},
      {QStringLiteral("list-and-quit"),
       QStringLiteral("Once shown (and after the scan with --scan), print every device list line as "
                      "\"device list: TEXT\" on standard output, then quit.")},
      {QStringLiteral("trace"),
       QStringLiteral("Write every frame sent and received, and every reply that did not come, to FILE as JSON "
                      "lines from start-up on."),
       QStringLiteral("FILE")},
      {QStringLiteral("screenshot"),
       QStringLiteral("Save the window to a PNG file once it is shown (after the scan with --scan), then quit."),
       QStringLiteral("FILE")},
      {QStringLiteral("select"),
       QStringLiteral("After the scan (with --scan), choose the first device list line that holds TEXT, as an "
                      "operator would, and say so on standard error."),
       QStringLiteral("TEXT")},
      {QStringLiteral("no-confirm"),
       QStringLiteral("Send \"Set  Default\", \"Set  IP\", \"Change  IP\" and ONE TO ALL at once, without asking "
                      "first.")},
      {QStringLiteral("first-frame"),
       QStringLiteral("Once the window has painted for the first time, print \"first frame: N widgets, C ms "
                      "cpu\" (the processor time used so far) on standard output, then quit (for start-up measurements).")},
      {QStringLiteral("add-device"),
       QStringLiteral("List a device without a search, for networks the search does not reach: type and id in "
                      "hex as the device list shows them, for example 81:1@192.0.2.10:Router (repeatable). "
                      "Without --scan the first one's page opens."),
       QStringLiteral("TYPE:ID@ADDR[:NAME]")},
      {QStringLiteral("recall"),
       QStringLiteral("Recall the snapshot saved as NAME to the device it was taken from once that device is in "
                      "the list (after --scan or --add-device), opening its page, and say on standard error what "
                      "was applied. Snapshots are in $XDG_DATA_HOME/vela-panel/snapshots/."),
       QStringLiteral("NAME")},
      {QStringLiteral("remember-devices"),
       QStringLiteral("Keep the devices found, added and last used in $XDG_CONFIG_HOME/vela-panel/devices.conf "
                      "and list them at start-up as not yet seen; the last one used reopens. Without it that "
                      "file is neither read nor written.")},
      {QStringLiteral("osc-port"),
       QStringLiteral("Take OSC remote control messages on UDP port N (/vela/<family>/<device>/<action>; "
                      "answers go back to the sender). Off by default."),
       QStringLiteral("N")},
      {QStringLiteral("osc-listen"),
       QStringLiteral("Listen for OSC on ADDR instead of 127.0.0.1 (0.0.0.0: every network of this computer)."),
       QStringLiteral("ADDR")},
      {QStringLiteral("osc-allow"),
       QStringLiteral("Take OSC only from senders in this IPv4 network, for example 192.0.2.0/24 (repeatable). "
                      "Default: 127.0.0.0/8 only."),
       QStringLiteral("CIDR")},
      {QStringLiteral("tsl-send"),
       QStringLiteral("Send the tally of the switcher on the page as TSL 5.0 UDP packets to HOST:PORT, an IPv4 "
                      "host (repeatable): screen 0, display = bus source - 1 (cameras 1 to 10 are 0 to 9, "
                      "MP 1 is 11), labelled with the camera names; on every change and every 2 seconds."),
       QStringLiteral("HOST:PORT")},
  });
  // The tally options join the same parser, so their names and help share one usage text.
  parser.addOptions(tally_option_list());
  PanelOptions options;
  // The usage is taken before parsing so that an error can print it.
  options.usage = parser.helpText();
  if (!parser.parse(arguments)) {
    options.ok = false;
    options.error = parser.errorText();
    return options;
  }
  // showHelp prints the help and exits the process with code 0, so nothing below runs.
  if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) parser.showHelp(0);
  // Any positional argument is refused, and only the first one is named.
  if (!parser.positionalArguments().isEmpty()) {
    options.ok = false;
    options.error = QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().first());
    return options;
  }
  // Their returns are not needed: a bad port is carried in ok and error, and the link's default
  // port stays.
  read_port_option(parser, QStringLiteral("device-port"), options.link.device_port, options);
  read_port_option(parser, QStringLiteral("local-port"), options.link.local_port, options);
  if (parser.isSet(QStringLiteral("broadcast"))) {
    const QString address = parser.value(QStringLiteral("broadcast"));
    in_addr parsed{};
    if (inet_pton(AF_INET, address.toStdString().c_str(), &parsed) != 1) {
      options.ok = false;
      options.error = QStringLiteral("--broadcast wants an IPv4 address");
    }
    options.link.broadcast = address.toStdString();
  }
  options.extra_serial_ports = parser.values(QStringLiteral("serial-port"));
  options.demo = parser.isSet(QStringLiteral("demo"));
  // A given address, or the demo's loopback simulator, replaces the default
  // destinations altogether.
  options.link.search_every_network = !parser.isSet(QStringLiteral("broadcast")) && !options.demo;
  options.devsim_path = parser.value(QStringLiteral("devsim"));
  options.skin_dir = parser.value(QStringLiteral("skin"));
  options.scan_at_start = parser.isSet(QStringLiteral("scan"));
  options.screenshot_path = parser.value(QStringLiteral("screenshot"));
  options.list_and_quit = parser.isSet(QStringLiteral("list-and-quit"));
  options.trace_path = parser.value(QStringLiteral("trace"));
  options.select_text = parser.value(QStringLiteral("select"));
  if (parser.isSet(QStringLiteral("select")) && options.select_text.isEmpty()) {
    options.ok = false;
    options.error = QStringLiteral("--select wants a text to look for");
  }
  options.first_frame = parser.isSet(QStringLiteral("first-frame"));
  options.ask_before_irreversible = !parser.isSet(QStringLiteral("no-confirm"));
  // Each --add-device is parsed in order. A refusal stops at it, keeping the devices before it,
  // and its reason follows the given text in the error.
  for (const QString& text : parser.values(QStringLiteral("add-device"))) {
    KnownDevice device;
    // parse_added_device returns a reason only when it refuses the text.
    if (const auto refused = parse_added_device(text, device)) {
      options.ok = false;
      options.error = QStringLiteral("--add-device %1 %2").arg(text, *refused);
      break;
    }
    options.added_devices.push_back(device);
  }
  options.remember_devices = parser.isSet(QStringLiteral("remember-devices"));
  options.recall_name = parser.value(QStringLiteral("recall"));
  // A name of spaces only is refused as well, since trimmed leaves it empty; the name itself is
  // stored untrimmed.
  if (parser.isSet(QStringLiteral("recall")) && options.recall_name.trimmed().isEmpty()) {
    options.ok = false;
    options.error = QStringLiteral("--recall wants the name of a snapshot");
  }
  // These run even after an earlier failure; each sets ok false and its own error when it refuses.
  read_osc_options(parser, options);
  read_tsl_destinations(parser, options);
  read_tally_options(parser, options);
  // A caller reads ok first: run prints the error and usage and stops with 2 when it is false.
  return options;
}

}  // namespace vela
