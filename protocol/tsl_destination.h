#pragma once
// Where the panel sends its TSL tally: one IPv4 host and UDP port, given as
// "HOST:PORT". Only a single host is taken: the all-ones broadcast address
// and multicast groups are refused here, and the sending socket, which may
// not broadcast, refuses the broadcast address of any local network.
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
// ":PORT", a HOST that is not a dotted IPv4 address, a port outside 1 to
// 65535, 0.0.0.0, 255.255.255.255 or a multicast address (224.0.0.0/4).
std::optional<TslDestination> parse_tsl_destination(std::string_view text, std::string& refusal);

}  // namespace vela
