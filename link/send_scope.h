#pragma once
// Where this process may send. A test run says so in its environment
// (VELA_SEND_SCOPE=loopback): then no datagram leaves for an address outside
// 127.0.0.0/8, so that no test can reach a real network, whatever address a
// fault puts in its way. The network lab, which makes its own private
// network, runs without the setting.
#include <netinet/in.h>

namespace vela {

inline constexpr const char* kSendScopeVariable = "VELA_SEND_SCOPE";

// False when the environment limits sending to loopback and the
// destination lies outside it.
bool send_allowed(const sockaddr_in& destination);

}  // namespace vela
