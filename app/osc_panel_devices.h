#pragma once
// The panel's devices as the remote control sees them: the device list's
// lines with their names. The device on the page is driven through the page
// context's link, records and change notices, so the page follows; any
// other through a separate link with its own records, so the operator's
// page and link stay as they are.
#include "remote_devices.h"
#include <QString>
#include <optional>
#include <string>

class MainWindow;

namespace vela {

class PanelRemoteDevices : public RemoteDeviceAccess {
 public:
  explicit PanelRemoteDevices(MainWindow& window);

  std::vector<RemoteDevice> devices() const override;
  void drive(const RemoteDevice& device, const std::function<void(RemoteTarget&)>& action) override;
  const DeviceRecords& records(const RemoteDevice& device) override;
  // The device whose page is open, if any, and the notices its views hear.
  std::optional<RemoteDevice> device_on_page() const;
  // The device the operator's link is pointed at: the page's, also while
  // its page is being opened (and asks it).
  std::optional<DeviceEntry> linked_device() const;
  RecordChanges& page_changes();

 private:
  bool on_page(const DeviceEntry& device) const;

  MainWindow& m_window;
};

// The name in a device list line: "<name>_<address>" gives the name, a line
// without a name gives "".
std::string device_list_name(const QString& line, const DeviceEntry& device);

}  // namespace vela
