#pragma once
// The remote control's address space: /vela/<family>/<device>/<action>,
// the device named by its device list name or by "type:id" in hex ("81:1").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "remote_devices.h"

namespace vela {

struct OscAddress {
  std::string family;  // "switcher", "matrix", "multiviewer", "show"
  std::string device;
  std::string action;
};

// The parts of "/vela/<family>/<device>/<action>"; nothing for any other
// shape (an empty part, a part too many or too few, another root).
std::optional<OscAddress> parse_osc_address(std::string_view address);

// Whether a device of `type` belongs to `family`.
bool family_has_type(std::string_view family, std::uint8_t type);

// The device a name picks: the first whose list name it is, else the one
// whose type and id "TT:II" (hex) gives. Nothing when none matches.
std::optional<RemoteDevice> find_remote_device(const std::vector<RemoteDevice>& devices, std::string_view name);

}  // namespace vela
