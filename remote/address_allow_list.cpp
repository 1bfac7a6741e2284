/*
 * Parses "a.b.c.d/n" into an Ipv4Network with its host bits cleared and tests addresses against a
 * list of such networks; an empty list becomes loopback only.
 */
#include "address_allow_list.h"

#include <arpa/inet.h>

#include <charconv>

namespace vela {

std::optional<Ipv4Network> parse_ipv4_network(std::string_view text) {
  const std::size_t slash = text.find('/');
  const std::string address(text.substr(0, slash));
  in_addr parsed{};
  if (::inet_pton(AF_INET, address.c_str(), &parsed) != 1) return std::nullopt;
  int bits = 32;
  if (slash != std::string_view::npos) {
    const std::string_view count = text.substr(slash + 1);
    const char* end = count.data() + count.size();
    const auto [stop, error] = std::from_chars(count.data(), end, bits);
    if (count.empty() || error != std::errc{} || stop != end || bits < 0 || bits > 32) return std::nullopt;
  }
  // Zero bits is handled apart because shifting a 32-bit value by 32 is undefined; /24 gives
  // 0xFFFFFF00.
  const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
  return Ipv4Network{ntohl(parsed.s_addr) & mask, mask};
}

AddressAllowList::AddressAllowList(std::vector<Ipv4Network> networks) : m_networks(std::move(networks)) {
  if (m_networks.empty()) m_networks.push_back(*parse_ipv4_network("127.0.0.0/8"));
}

bool AddressAllowList::allows(std::uint32_t host) const {
  for (const Ipv4Network& network : m_networks) {
    if (network.contains(host)) return true;
  }
  return false;
}

}  // namespace vela
