#pragma once
// The sockets the panel's servers listen on (remote control, tally): bound
// to one IPv4 address and port, non-blocking, served by the event loop.
#include <netinet/in.h>

#include <cstdint>
#include <optional>
#include <string>

namespace vela {

// `listen`:`port` as a socket address; nothing when `listen` is no IPv4 address.
std::optional<sockaddr_in> listen_address(const std::string& listen, std::uint16_t port);

// A non-blocking socket of `type` (SOCK_DGRAM, or SOCK_STREAM listening
// with `backlog` waiting connections) bound to `address`, or -1 with
// `error` saying why.
int bound_socket(int type, const sockaddr_in& address, int backlog, std::string& error);

}  // namespace vela
