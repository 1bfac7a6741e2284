#pragma once
// Who may send to the remote control: IPv4 networks given as "a.b.c.d/n"
// (or a lone address, /32). An empty list allows loopback only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela {

struct Ipv4Network {
  std::uint32_t address = 0;  // host order, host bits zero
  std::uint32_t mask = 0;
  bool contains(std::uint32_t host) const { return (host & mask) == address; }
};

// Nothing for a text that is no such network.
std::optional<Ipv4Network> parse_ipv4_network(std::string_view text);

class AddressAllowList {
 public:
  explicit AddressAllowList(std::vector<Ipv4Network> networks = {});
  bool allows(std::uint32_t host) const;

 private:
  std::vector<Ipv4Network> m_networks;
};

}  // namespace vela
