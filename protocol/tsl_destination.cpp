/*
 * Turns "HOST:PORT" text into a TslDestination by splitting at the last colon, refusing a
 * multicast host here and any other host through refuse_device_address, then reading the port;
 * `refusal` is filled at the first step that fails.
 */
#include "tsl_destination.h"

#include <arpa/inet.h>

#include <charconv>

#include "device_address_check.h"

namespace vela {
namespace {

constexpr std::uint32_t kMulticastMask = 0xF0000000;
constexpr std::uint32_t kMulticastNetwork = 0xE0000000;

std::optional<std::uint16_t> read_port(std::string_view text) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first non-digit, so "80x" leaves `end` short and is refused; "0" and
  // "65536" fail the range test.
  if (text.empty() || error != std::errc{} || end != text.data() + text.size() || value == 0 || value > 65535) {
    return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// Why `host` is no single host to send to, if it is not.
std::optional<std::string> refuse_host(const std::string& host) {
  in_addr parsed{};
  if (::inet_pton(AF_INET, host.c_str(), &parsed) == 1 &&
      (ntohl(parsed.s_addr) & kMulticastMask) == kMulticastNetwork) {
    return "a multicast address";
  }
  return refuse_device_address(host);
}

}  // namespace

std::optional<TslDestination> parse_tsl_destination(std::string_view text, std::string& refusal) {
  // Everything before the last colon is the host and everything after it is the port text.
  const std::size_t colon = text.rfind(':');
  if (colon == std::string_view::npos) {
    refusal = "wants HOST:PORT";
    return std::nullopt;
  }
  const std::string host(text.substr(0, colon));
  if (const std::optional<std::string> why = refuse_host(host)) {
    refusal = "HOST '" + host + "': " + *why;
    return std::nullopt;
  }
  const std::optional<std::uint16_t> port = read_port(text.substr(colon + 1));
  if (!port) {
    refusal = "wants a port number from 1 to 65535";
    return std::nullopt;
  }
  in_addr parsed{};
  ::inet_pton(AF_INET, host.c_str(), &parsed);
  // Stored in host byte order, as TslDestination::address expects, with the full text kept for
  // messages.
  return TslDestination{ntohl(parsed.s_addr), *port, std::string(text)};
}

}  // namespace vela
