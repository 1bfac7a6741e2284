/*
 * Builds a device's "/vela/<family>/<device>/state" message from its records. The family is the
 * first one whose type set holds the device's type, and the name is the list name or a hex
 * type:id. The arguments come from the part of DeviceRecords that family uses.
 */
#include "osc_state.h"

#include <cstdio>

#include "device_records.h"
#include "osc_address.h"
#include "utf16_text.h"

namespace vela {
namespace {

const char* family_of(std::uint8_t type) {
  for (const char* family : {"switcher", "matrix", "multiviewer", "show"}) {
    if (family_has_type(family, type)) return family;
  }
  return nullptr;
}

// Only called once a family was found, so a type reaching the last line is a show device. Any show
// type other than kRk2207 reads the lm5530 record.
std::vector<OscArgument> state_arguments(std::uint8_t type, const DeviceRecords& records) {
  if (type == device_type::kSwitcher) {
    const SwitcherState& s = records.switcher;
    return {s.program_source, s.preview_source, s.transition_running, s.transition_direction, s.fade_to_black_flag};
  }
  if (family_has_type("matrix", type)) {
    std::vector<OscArgument> arguments{records.matrix.m_buttons_locked};
    for (const std::uint8_t input : records.matrix.m_routes) arguments.emplace_back(std::int32_t{input});
    return arguments;
  }
  if (family_has_type("multiviewer", type)) {
    std::vector<OscArgument> arguments{records.multiviewer.m_layout_window_count};
    // One label for each window of the model, converted to UTF-8, whatever the current layout's
    // window count.
    for (int w = 0; w < model_window_count(type); ++w) {
      arguments.emplace_back(utf8_from_utf16(records.multiviewer.m_window_label[static_cast<std::size_t>(w)]));
    }
    return arguments;
  }
  return {type == device_type::kRk2207 ? records.rk2207.show_mode : records.lm5530.show_mode};
}

}  // namespace

std::string remote_device_name(const RemoteDevice& device) {
  if (!device.name.empty()) return device.name;
  char text[8];
  // The type is padded to two hex digits and the id is not: type 0x81, id 1 gives "81:1", which
  // find_remote_device reads back. Eight bytes hold "ff:ff" and its terminator.
  std::snprintf(text, sizeof text, "%02x:%x", device.entry.type, device.entry.id);
  return text;
}

std::optional<OscMessage> device_state_message(const RemoteDevice& device, const DeviceRecords& records) {
  const char* family = family_of(device.entry.type);
  if (family == nullptr) return std::nullopt;
  return OscMessage{"/vela/" + std::string(family) + "/" + remote_device_name(device) + "/state",
                    state_arguments(device.entry.type, records)};
}

}  // namespace vela
