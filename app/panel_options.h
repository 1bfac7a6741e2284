#pragma once
// The panel's command-line options.
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "known_devices.h"
#include "tsl_destination.h"
#include "switcher_tally_map.h"
#include "tally_mapping.h"
#include "udp_link.h"

namespace vela {

struct PanelOptions {
  LinkSettings link;
  QStringList extra_serial_ports;  // --serial-port, repeatable
  bool demo = false;               // start the simulator and point at it
  QString devsim_path;             // --devsim, where demo mode finds vela-devsim
  QString skin_dir;                // --skin, PNG overrides <id>.png
  QString screenshot_path;         // --screenshot: save the window after start
  bool scan_at_start = false;      // --scan: press scan once the window shows
  bool list_and_quit = false;      // --list-and-quit: print the device list, quit
  QString trace_path;              // --trace: the protocol trace as JSON lines
  QString select_text;             // --select: after the scan, choose the line holding it
  bool first_frame = false;        // --first-frame: report the first paint, quit
  // --no-confirm makes it false: actions that cannot be undone send at once.
  bool ask_before_irreversible = true;
  std::vector<KnownDevice> added_devices;  // --add-device, repeatable, in order
  bool remember_devices = false;           // --remember-devices
  QString recall_name;                     // --recall: the snapshot to recall at start-up
  // The OSC remote control: off unless --osc-port gives a port.
  std::uint16_t osc_port = 0;
  QString osc_listen = QStringLiteral("127.0.0.1");  // --osc-listen
  QStringList osc_allow;                             // --osc-allow, repeatable, checked
  std::vector<TslDestination> tsl_destinations;      // --tsl-send, repeatable, checked
  // The tally listener: off unless --tsl-listen gives a port.
  std::uint16_t tsl_port = 0;
  QString tsl_listen = QStringLiteral("127.0.0.1");  // --tsl-listen-address
  QStringList tsl_allow;                             // --tsl-allow, repeatable, checked
  TallyMapping tsl_mapping;                          // read from --tsl-map, checked
  // --multiviewer-tally: the multiviewer (list name or type:id) whose windows
  // show the switcher's program and preview from start-up.
  QString multiviewer_tally;
  SwitcherTallyMap switcher_tally_map;  // read from --switcher-tally-map, checked
  bool ok = true;
  QString error;
  QString usage;  // the help text, to print with the error
};

// Parses the arguments (argv[0] included). --help prints and exits. An
// unknown option, a missing or bad value or a stray argument makes ok false.
PanelOptions parse_panel_options(const QStringList& arguments);

// For the option readers of each feature: the port option `name` into
// `port` when it is set, false with options' error when it is no port.
bool read_port_option(const QCommandLineParser& parser, const QString& name, std::uint16_t& port,
                      PanelOptions& options);
// The IPv4 address of option `name` into `address` when it is set, false
// with options' error when it is no such address.
bool read_ipv4_option(const QCommandLineParser& parser, const QString& name, QString& address, PanelOptions& options);
// The IPv4 networks of the repeatable option `name` into `networks`, false
// with options' error at the first that is no network.
bool read_network_options(const QCommandLineParser& parser, const QString& name, QStringList& networks,
                          PanelOptions& options);

// The arguments without the window system's own options ("-platform
// offscreen", "-style fusion", ...), which the window system takes out of
// them when it starts; for checking the panel's options before it does.
QStringList without_window_system_options(const QStringList& arguments);

}  // namespace vela
