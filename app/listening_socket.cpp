/*
 * Two helpers for the panel's listening sockets. One turns IPv4 text and a port into a
 * sockaddr_in; the other opens and binds a socket, listens on it for streams, and returns the
 * descriptor or an error text.
 */
#include "listening_socket.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vela {

std::optional<sockaddr_in> listen_address(const std::string& listen, std::uint16_t port) {
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(port);
  if (::inet_pton(AF_INET, listen.c_str(), &address.sin_addr) != 1) return std::nullopt;
  return address;
}

int bound_socket(int type, const sockaddr_in& address, int backlog, std::string& error) {
  // Non-blocking and close-on-exec from creation.
  const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  const int yes = 1;
  // Only stream sockets get SO_REUSEADDR, so a listener can bind its port again while old
  // connections linger.
  if (fd >= 0 && type == SOCK_STREAM) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
      (type == SOCK_STREAM && ::listen(fd, backlog) != 0)) {
    // errno is read before close, which could change it.
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace vela
