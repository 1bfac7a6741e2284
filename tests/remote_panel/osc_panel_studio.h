#pragma once
// The main window beside simulated devices it lists by name
// ("<name>_<address>"), with the panel's OSC server on a loopback port of
// its own, and what each device logged.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QComboBox>

#include "listed_devices_window.h"
#include "osc_panel_devices.h"
#include "osc_server.h"
#include "sim_log.h"

namespace vela::test {

struct NamedDevice {
  std::uint8_t type;
  std::string name;
};

struct OscPanelStudio : ListedDevicesWindow {
  void start_panel(const std::vector<NamedDevice>& named) {
    std::vector<ListedDevice> listed;
    for (const NamedDevice& device : named) listed.push_back({device.type, "name=" + device.name});
    start(listed);
    for (std::size_t i = 0; i < named.size(); ++i) {
      const int index = static_cast<int>(i);
      window->device_list()->setItemText(index, QString::fromStdString(named[i].name + "_" + range.address(index + 1)));
    }
    port = free_udp_port();
    devices = std::make_unique<PanelRemoteDevices>(*window);
    server = std::make_unique<OscServer>(OscServerSettings{port, "127.0.0.1", {}}, *devices);
    std::string error;
    if (!server->start(error)) throw std::runtime_error(error);
  }
  void stop_panel() {
    server.reset();
    devices.reset();
    window.reset();
  }

  // What the devices named logged over the network, in order.
  std::vector<LogRecord> logged_by(const std::vector<std::string>& names) const {
    std::vector<LogRecord> found;
    for (const LogRecord& r : SimLog(sim->log_path()).records()) {
      if (r.carrier == "udp" && std::find(names.begin(), names.end(), r.device) != names.end()) found.push_back(r);
    }
    return found;
  }

  std::uint16_t port = 0;
  std::unique_ptr<PanelRemoteDevices> devices;
  std::unique_ptr<OscServer> server;
};

}  // namespace vela::test
