#pragma once
// Where the panel sends its TSL tally: one IPv4 host and UDP port, given as
// "HOST:PORT". Only a single host is taken, as for a device's address: no
// broadcast address (all ones, a last octet of 255, a local network's) and
// no multicast group; the sending socket, which may not broadcast, would
// refuse one all the same.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vela {

struct TslDestination {
  std::uint32_t address = 0;  // IPv4, host byte order
  std::uint16_t port = 0;
  std::string text;  // as given, for messages
  bool operator==(const TslDestination&) const = default;
};

// The destination `text` names, or nullopt with `refusal` saying why: no
// ":PORT", a HOST that is not a dotted IPv4 address of one host (a
// broadcast or multicast address, 0.0.0.0/8, 240.0.0.0/4), a port outside
// 1 to 65535.
std::optional<TslDestination> parse_tsl_destination(std::string_view text, std::string& refusal);

}  // namespace vela
