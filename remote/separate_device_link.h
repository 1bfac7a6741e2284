#pragma once
// Drives a device that is not on the operator's page: the action runs on a
// link of its own, pointed at that device alone, with that device's records
// and change notices nobody on screen listens to. The operator's link, its
// open socket, its current entry and the page's sender threads are left
// untouched. Its sockets bind a port the system picks, so they never take
// the panel's local port from the page; none of the remote actions waits
// for a reply.
#include <functional>

#include "link_session.h"
#include "record_changes.h"
#include "remote_devices.h"

namespace vela {

class SeparateDeviceLink {
 public:
  explicit SeparateDeviceLink(LinkSettings settings);

  // Runs `action` against `device` with `records`; the socket it opened is
  // closed again before this returns.
  void drive(const DeviceEntry& device, DeviceRecords& records, const std::function<void(RemoteTarget&)>& action);

 private:
  LinkSession m_link;
  RecordChanges m_unheard;
};

}  // namespace vela
