#pragma once
// What the remote control sees of the panel's devices: the list, each line
// with its name, and a way to run one action against a device with the link
// pointed at it, its own records and the change notices that reach whoever
// shows them. The panel gives the real one; tests give their own.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "device_types.h"

namespace vela {

class LinkSession;
class RecordChanges;
struct DeviceRecords;

struct RemoteDevice {
  std::string name;  // the device list's name of it; may be empty
  DeviceEntry entry;
};

struct RemoteTarget {
  LinkSession& link;
  DeviceRecords& records;
  RecordChanges& changes;
  std::uint8_t type = 0;  // the device's type code
  // The page's Auto key, given only when the target is the switcher on the
  // page: Auto runs the page's lever, as a click on the key does. False
  // when the operator's hand holds the lever.
  std::function<bool()> press_auto = {};
};

class RemoteDeviceAccess {
 public:
  virtual ~RemoteDeviceAccess() = default;
  virtual std::vector<RemoteDevice> devices() const = 0;
  // Runs `action` against `device`, one of devices(), on the calling thread.
  virtual void drive(const RemoteDevice& device, const std::function<void(RemoteTarget&)>& action) = 0;
  // The records of `device`, one of devices(), as drive() hands them over.
  virtual const DeviceRecords& records(const RemoteDevice& device) = 0;
};

}  // namespace vela
