#pragma once
// What the remote control tells of a device's record: one state message per
// device, "/vela/<family>/<device>/state", the device named as a client
// would name it (its list name, else "tt:ii" in hex).
//   switcher:    ,iiiii  program, preview, transition running, lever
//                        direction, fade to black
//   matrix:      ,iiiiiiiii  lock, then the input of outputs 1 to 8 (0: none)
//   multiviewer: ,i + one s per window  layout window count, the labels
//   show:        ,i  show mode
#include <optional>
#include <string>

#include "osc_message.h"
#include "remote_devices.h"

namespace vela {

struct DeviceRecords;

// The name the state messages give `device`.
std::string remote_device_name(const RemoteDevice& device);

// The state message of `device` from `records`; nothing for a type without
// a family.
std::optional<OscMessage> device_state_message(const RemoteDevice& device, const DeviceRecords& records);

}  // namespace vela
