/*
 * Owns one non-blocking UDP command socket and the destination it sends to. prepare_search_socket
 * sets the socket up for broadcast, and prepare_command_socket points it at the chosen device.
 * Both bind the configured local port, and only the command path falls back to a port the system
 * picks. send and send_to trace complete sends only. poll reads without blocking, noting the
 * source and arrival interface. wait_readable blocks until input or a deadline, and close runs the
 * closing observer before releasing the descriptor.
 */
#include "udp_link.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "diagnostics.h"
#include "local_port_notice.h"
#include "operator_message.h"
#include "poll_wait.h"
#include "send_scope.h"
#include "trace.h"

namespace vela {

std::string address_text(const sockaddr_in& address) {
  char text[INET_ADDRSTRLEN] = {};
  inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
  return text;
}

UdpLink::UdpLink(LinkSettings settings) : settings_(std::move(settings)) {}

UdpLink::~UdpLink() { close(); }

std::string UdpLink::last_source_text() const { return address_text(last_source); }

bool UdpLink::last_source_is_destination() const {
  // Only the addresses are compared, never the ports, so a reply from any source port counts.
  return last_source.sin_addr.s_addr == address_record.sin_addr.s_addr;
}

int UdpLink::create_socket() { return ::socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP); }

namespace {

int bind_any_address(int fd, std::uint16_t port) {
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  local.sin_port = htons(port);
  // The errno is returned rather than -1 so that bind_local can tell EADDRINUSE from other
  // failures.
  return ::bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) == 0 ? 0 : errno;
}

}  // namespace

bool UdpLink::bind_local(const char* failure_diagnostic, bool fall_back) {
  const int error = bind_any_address(m_command_socket_fd, settings_.local_port);
  if (error == 0) {
    // Success resets the flag, so a later failure to bind is reported to the operator again.
    local_port_trouble_reported_ = false;
  } else {
    diag("%s", failure_diagnostic);
    // A command still leaves, from a port the system picks; the operator is
    // told once that replies to the usual port will not reach the panel.
    if (!fall_back || bind_any_address(m_command_socket_fd, 0) != 0) {
      // Closing sets the descriptor back to -1, so a later prepare starts over with a new socket.
      close();
      return false;
    }
    if (!local_port_trouble_reported_) {
      local_port_trouble_reported_ = true;
      LocalPortTrouble trouble{settings_.local_port, error, std::nullopt};
      // Only when the port is in use is there a holder to look for.
      if (error == EADDRINUSE) trouble.holder = find_udp_port_holder(settings_.local_port);
      report_local_port_trouble(trouble);
    }
  }
  ::fcntl(m_command_socket_fd, F_SETFL, ::fcntl(m_command_socket_fd, F_GETFL) | O_NONBLOCK);
  // The socket is non-blocking from here on; poll also passes MSG_DONTWAIT.
  return true;
}

bool UdpLink::prepare_search_socket() {
  // An existing socket is reused as it stands: neither the destination nor the options are set
  // again.
  if (m_command_socket_fd != -1) return true;
  m_command_socket_fd = create_socket();
  if (m_command_socket_fd < 0) {
    // Any negative result is stored as -1, the value every other check tests against.
    m_command_socket_fd = -1;
    return false;
  }
  address_record = {};
  address_record.sin_family = AF_INET;
  address_record.sin_port = htons(settings_.device_port);
  inet_pton(AF_INET, settings_.broadcast.c_str(), &address_record.sin_addr);
  const int allow = 1;
  ::setsockopt(m_command_socket_fd, SOL_SOCKET, SO_BROADCAST, &allow, sizeof allow);
  // Which card an answer came in on tells the operator which network a
  // device is on, even when its address lies in none of them.
  ::setsockopt(m_command_socket_fd, IPPROTO_IP, IP_PKTINFO, &allow, sizeof allow);
  // A search without its port would hear no answer: it fails.
  return bind_local("bind  socket fail \n", /*fall_back=*/false);
}

// An address text that does not parse leaves the record empty, so that the
// send fails instead of going to whatever a zero address means locally.
void UdpLink::point_at(const DeviceEntry& device) {
  // Cleared first, so a rejected address cannot leave the previous device's destination in place.
  address_record = {};
  in_addr parsed{};
  if (inet_pton(AF_INET, device.address_text().c_str(), &parsed) != 1) {
    diag("device address \"%s\" is not an IPv4 address \n", device.address_text().c_str());
    return;
  }
  address_record.sin_family = AF_INET;
  address_record.sin_port = htons(settings_.device_port);
  address_record.sin_addr = parsed;
}

bool UdpLink::prepare_command_socket(const DeviceEntry* current_device) {
  // A reused socket keeps its earlier bind; only a new one is bound.
  const bool reuse = m_command_socket_fd != -1;
  if (reuse) {
    diag("m_udpSockfd have on live \n");
  } else {
    m_command_socket_fd = create_socket();
    if (m_command_socket_fd < 0) {
      m_command_socket_fd = -1;
      diag("socket fun err \n");
      return false;
    }
  }
  address_record = {};
  if (current_device == nullptr) {
    // With no device, even a reused socket is closed, so the next prepare creates a new one.
    show_operator_message("Please choose a device");
    close();
    return false;
  }
  point_at(*current_device);
  // Short-circuits: a reused socket skips binding altogether.
  return reuse || bind_local("bind err\n", /*fall_back=*/true);
}

bool UdpLink::send(ByteView frame) { return send_to(frame, address_record); }

bool UdpLink::send_to(ByteView frame, const sockaddr_in& destination) {
  if (m_command_socket_fd < 0) return false;
  // Built only when a diagnostic needs the "address:port" text.
  const auto to = [&destination] {
    return address_text(destination) + ":" + std::to_string(ntohs(destination.sin_port));
  };
  if (!send_allowed(destination)) {
    diag("send to %s refused: %s=loopback allows loopback addresses only \n", to().c_str(), kSendScopeVariable);
    return false;
  }
  const ssize_t sent = ::sendto(m_command_socket_fd, frame.data(), frame.size(), 0,
                                reinterpret_cast<const sockaddr*>(&destination), sizeof destination);
  // errno is saved at once, before frame_handed_over or diag can change it.
  const int send_error = errno;
  // Runs after every attempt, whether or not the send worked.
  frame_handed_over();
  // Only a send that handed over every byte is traced.
  if (sent == static_cast<ssize_t>(frame.size())) {
    protocol_trace().record_udp(TraceDirection::Sent, destination, frame);
    return true;
  }
  if (sent < 0) {
    diag("send to %s failed: %s \n", to().c_str(), std::strerror(send_error));
  } else {
    diag("send to %s left %d of %d bytes \n", to().c_str(), static_cast<int>(sent), static_cast<int>(frame.size()));
  }
  return false;
}

Received UdpLink::poll(std::uint8_t* buffer, std::size_t capacity) {
  if (m_command_socket_fd < 0) return {};
  sockaddr_in source{};
  iovec data{buffer, capacity};
  // Room for exactly one in_pktinfo message, aligned the way cmsghdr needs.
  alignas(cmsghdr) char control[CMSG_SPACE(sizeof(in_pktinfo))] = {};
  msghdr message{};
  message.msg_name = &source;
  message.msg_namelen = sizeof source;
  message.msg_iov = &data;
  message.msg_iovlen = 1;
  message.msg_control = control;
  message.msg_controllen = sizeof control;
  // MSG_TRUNC makes recvmsg report the datagram's real length.
  const ssize_t length = ::recvmsg(m_command_socket_fd, &message, MSG_DONTWAIT | MSG_TRUNC);
  // A negative length, including EAGAIN when nothing is queued, changes neither last_source nor
  // the trace.
  if (length < 0) return {};
  last_source = source;
  // Reset first, so a datagram without packet info keeps no interface from the one before it.
  last_arrival_interface = 0;
  for (cmsghdr* c = CMSG_FIRSTHDR(&message); c != nullptr; c = CMSG_NXTHDR(&message, c)) {
    if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
      in_pktinfo info{};
      std::memcpy(&info, CMSG_DATA(c), sizeof info);
      last_arrival_interface = static_cast<unsigned>(info.ipi_ifindex);
    }
  }
  // MSG_TRUNC reports the full length: a 1500-byte datagram read into a 1024-byte buffer comes
  // back as Oversized, already consumed from the socket.
  if (static_cast<std::size_t>(length) > capacity) {
    diag("datagram of %d bytes is larger than the receive buffer of %d, not taken \n", static_cast<int>(length),
         static_cast<int>(capacity));
    return {Received::Kind::Oversized, 0};
  }
  // Only datagrams that fit are traced, with exactly the received length.
  protocol_trace().record_udp(TraceDirection::Received, source, ByteView(buffer, static_cast<std::size_t>(length)));
  return {Received::Kind::Datagram, static_cast<std::size_t>(length)};
}

bool UdpLink::wait_readable(const Deadline& until) const {
  if (m_command_socket_fd < 0) {
    // With no socket there is nothing to watch; it waits with no descriptors and always reports no
    // input.
    poll_until(nullptr, 0, &until);
    return false;
  }
  pollfd entry{m_command_socket_fd, POLLIN, 0};
  // Error or hang-up events without POLLIN count as not readable.
  return poll_until(&entry, 1, &until) > 0 && (entry.revents & POLLIN);
}

void UdpLink::close() {
  if (m_command_socket_fd != -1) {
    // The observer runs while the descriptor is still valid.
    if (closing_observer_) closing_observer_();
    ::close(m_command_socket_fd);
    // Setting the descriptor to -1 makes a second close, such as the destructor's, do nothing.
    m_command_socket_fd = -1;
  }
}

}  // namespace vela
