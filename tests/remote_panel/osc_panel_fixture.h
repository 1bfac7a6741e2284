#pragma once
// The panel's OSC server beside simulated devices listed in its window, and
// what a test reads of them: the answers, the frames each device logged.
#include <gtest/gtest.h>

#include <QComboBox>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "listed_devices_window.h"
#include "osc_client.h"
#include "osc_dispatch.h"
#include "osc_panel_devices.h"
#include "osc_server.h"
#include "sim_log.h"

namespace vela::test {

inline OscMessage ok_reply(const std::string& address) { return {kOscOkAddress, {address}}; }
inline OscMessage error_reply(const std::string& address, const std::string& reason) {
  return {kOscErrorAddress, {address, reason}};
}

class OscPanelTest : public ::testing::Test, public ListedDevicesWindow {
 protected:
  // The devices listed with their list names ("" for none), and the server
  // serving them.
  void start_panel(const std::vector<ListedDevice>& listed, const std::vector<std::string>& names) {
    start(listed);
    for (int i = 0; i < static_cast<int>(names.size()); ++i) {
      const QString address = QString::fromStdString(range.address(i + 1));
      window->device_list()->setItemText(i,
                                         names[i].empty() ? address : QString::fromStdString(names[i]) + "_" + address);
    }
    start_server({});
  }
  void TearDown() override {
    server.reset();
    devices.reset();
    window.reset();
  }

  void start_server(std::vector<Ipv4Network> allow) {
    server.reset();
    port = free_udp_port();
    devices = std::make_unique<PanelRemoteDevices>(*window);
    server = std::make_unique<OscServer>(OscServerSettings{port, "127.0.0.1", std::move(allow)}, *devices);
    std::string error;
    ASSERT_TRUE(server->start(error)) << error;
  }

  // What device `name` logged last (frame hex or text), once it logged `count`.
  std::string logged(const std::string& name, std::size_t count) const {
    std::vector<LogRecord> from;
    for (const LogRecord& r : SimLog(sim->log_path()).wait_for(count, [&](const LogRecord& r) {
           return r.device == name && r.carrier == "udp";
         })) {
      if (r.device == name && r.carrier == "udp") from.push_back(r);
    }
    if (from.size() < count) return "(nothing logged)";
    return from.back().is_text ? from.back().text : from.back().hex;
  }
  std::size_t count_logged(const std::string& name) const {
    std::size_t count = 0;
    for (const LogRecord& r : SimLog(sim->log_path()).records()) count += r.device == name && r.carrier == "udp";
    return count;
  }

  std::uint16_t port = 0;
  std::unique_ptr<PanelRemoteDevices> devices;
  std::unique_ptr<OscServer> server;
};

// The answers until `last` (included), or until none comes in time.
inline std::vector<OscMessage> answers_until(OscClient& client, const OscMessage& last) {
  std::vector<OscMessage> got;
  while (std::optional<OscMessage> message = client.answer()) {
    got.push_back(*message);
    if (*message == last) break;
  }
  return got;
}

}  // namespace vela::test
