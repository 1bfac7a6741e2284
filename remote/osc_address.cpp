/*
 * Splits a remote control address under "/vela/" into family, device and action parts. It then
 * resolves the device part against the device list, first by list name, then as a hex "type:id"
 * pair. family_has_type ties each family name to the device type codes it accepts. The dispatcher
 * uses it to turn away a device addressed through the wrong family.
 */
#include "osc_address.h"

#include <charconv>

namespace vela {
namespace {

constexpr std::string_view kRoot = "/vela/";

struct TypeAndId {
  std::uint8_t type;
  std::uint8_t id;
};

// Base-16 from_chars takes upper or lower case digits. The text must be one or two digits with
// nothing left over: "1" gives 1 and "ff" gives 255, but "", "100" and "1g" give nothing.
std::optional<std::uint8_t> hex_byte(std::string_view text) {
  unsigned value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value, 16);
  if (text.empty() || text.size() > 2 || error != std::errc{} || stop != end) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

std::optional<TypeAndId> parse_type_and_id(std::string_view text) {
  // Only the first colon splits. "81:1:2" fails because "1:2" is not a hex byte.
  const std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  const std::optional<std::uint8_t> type = hex_byte(text.substr(0, colon));
  const std::optional<std::uint8_t> id = hex_byte(text.substr(colon + 1));
  if (!type || !id) return std::nullopt;
  return TypeAndId{*type, *id};
}

}  // namespace

std::optional<OscAddress> parse_osc_address(std::string_view address) {
  if (!address.starts_with(kRoot)) return std::nullopt;
  address.remove_prefix(kRoot.size());
  std::vector<std::string> parts;
  // Parts are cut at each slash in turn. An empty part ends the parse with nothing, as in
  // "/vela/", "a//b" or a trailing "/". "/vela/matrix/81:1/route" gives three parts.
  while (true) {
    const std::size_t slash = address.find('/');
    parts.emplace_back(address.substr(0, slash));
    if (parts.back().empty()) return std::nullopt;
    if (slash == std::string_view::npos) break;
    address.remove_prefix(slash + 1);
  }
  if (parts.size() != 3) return std::nullopt;
  return OscAddress{parts[0], parts[1], parts[2]};
}

bool family_has_type(std::string_view family, std::uint8_t type) {
  if (family == "switcher") return type == device_type::kSwitcher;
  if (family == "matrix") return type == device_type::kMatrix || type == device_type::kMatrixB;
  if (family == "multiviewer") return type == device_type::kMultiviewer16 || type == device_type::kMultiviewer10;
  if (family == "show") return type == device_type::kRk2207 || type == device_type::kLm5530;
  return false;
}

std::optional<RemoteDevice> find_remote_device(const std::vector<RemoteDevice>& devices, std::string_view name) {
  for (const RemoteDevice& device : devices) {
    // A list name wins over a type:id reading: a device named "81:1" is found before the device of
    // type 0x81 and id 1. Empty names never match.
    if (!device.name.empty() && device.name == name) return device;
  }
  const std::optional<TypeAndId> wanted = parse_type_and_id(name);
  if (!wanted) return std::nullopt;
  for (const RemoteDevice& device : devices) {
    if (device.entry.type == wanted->type && device.entry.id == wanted->id) return device;
  }
  return std::nullopt;
}

}  // namespace vela
