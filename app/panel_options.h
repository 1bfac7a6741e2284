#pragma once
// The panel's command-line options.
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "known_devices.h"
#include "tsl_destination.h"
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
  QStringList osc_allow;                              // --osc-allow, repeatable, checked
  std::vector<TslDestination> tsl_destinations;       // --tsl-send, repeatable, checked
  bool ok = true;
  QString error;
  QString usage;  // the help text, to print with the error
};

// Parses the arguments (argv[0] included). --help prints and exits. An
// unknown option, a missing or bad value or a stray argument makes ok false.
PanelOptions parse_panel_options(const QStringList& arguments);

// The arguments without the window system's own options ("-platform
// offscreen", "-style fusion", ...), which the window system takes out of
// them when it starts; for checking the panel's options before it does.
QStringList without_window_system_options(const QStringList& arguments);

}  // namespace vela
