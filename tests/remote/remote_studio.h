#pragma once
// The remote control's dispatch beside a simulator playing one device of
// every family on this test's loopback addresses: each action runs through
// a separate link with the device's own records, as for a device that is not
// on the panel's page.
#include <memory>
#include <string>
#include <vector>

#include "device_entries.h"
#include "device_records.h"
#include "loopback.h"
#include "osc_dispatch.h"
#include "separate_device_link.h"
#include "sim_log.h"
#include "sim_process.h"

namespace vela::test {

// One simulated device: its type, its name, and the simulator's switches
// for it (",names=refuse").
struct StudioDevice {
  std::uint8_t type;
  std::string name;
  std::string switches = {};
};

class RemoteStudio : public RemoteDeviceAccess {
 public:
  // Id 1 each, device i on address i + 1.
  explicit RemoteStudio(const std::vector<StudioDevice>& devices) {
    m_port = free_udp_port(m_range.addresses(LoopbackRange::kSize));
    std::vector<std::string> args{"--port", std::to_string(m_port)};
    for (std::size_t i = 0; i < devices.size(); ++i) {
      const std::string address = m_range.address(static_cast<int>(i) + 1);
      args.insert(args.end(), {"--device", "type=" + std::to_string(devices[i].type) + ",id=1,name=" + devices[i].name +
                                               ",addr=" + address + devices[i].switches});
      m_devices.push_back({devices[i].name, device_entry(devices[i].type, 1, address)});
    }
    m_sim = std::make_unique<SimProcess>(args);
  }

  std::vector<RemoteDevice> devices() const override { return m_devices; }
  void drive(const RemoteDevice& device, const std::function<void(RemoteTarget&)>& action) override {
    LinkSettings settings;
    settings.device_port = m_port;
    SeparateDeviceLink link(settings);
    link.drive(device.entry, records(device.entry), action);
  }

  const DeviceRecords& records(const RemoteDevice& device) override { return records(device.entry); }
  DeviceRecords& records(const DeviceEntry& device) {
    return m_book.records_for({device.type, device.id, device.address_text()});
  }
  DeviceRecords& records(std::size_t index) { return records(m_devices[index].entry); }
  OscMessage send(const OscMessage& message) { return dispatch_osc(message, *this); }
  SimLog log() const { return SimLog(m_sim->log_path()); }

 private:
  LoopbackRange m_range = LoopbackRange::for_this_process();
  std::uint16_t m_port = 0;
  std::unique_ptr<SimProcess> m_sim;
  std::vector<RemoteDevice> m_devices;
  DeviceRecordBook m_book;
};

inline OscMessage ok_reply(const std::string& address) { return {kOscOkAddress, {address}}; }
inline OscMessage error_reply(const std::string& address, const std::string& reason) {
  return {kOscErrorAddress, {address, reason}};
}

}  // namespace vela::test
