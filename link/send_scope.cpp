#include "send_scope.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <cstring>

namespace vela {

bool send_allowed(const sockaddr_in& destination) {
  const char* scope = std::getenv(kSendScopeVariable);
  if (scope == nullptr || std::strcmp(scope, "loopback") != 0) return true;
  return (ntohl(destination.sin_addr.s_addr) >> 24) == 127;
}

}  // namespace vela
