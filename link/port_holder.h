#pragma once
// Which program holds a local UDP port, as far as this system lets a
// process see: the port's sockets from /proc/net/udp and /proc/net/udp6,
// then the process that has one of them open. Processes of other users
// are not visible; then nothing is named.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace vela {

struct PortHolder {
  int pid = 0;
  std::string program;  // the process's command name
};

std::optional<PortHolder> find_udp_port_holder(std::uint16_t port);

// The socket inodes bound to `port` in the text of a /proc/net/udp table.
std::set<unsigned long> udp_socket_inodes(const std::string& table, std::uint16_t port);

}  // namespace vela
