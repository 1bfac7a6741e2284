/*
 * Listens on one port for tally display messages over UDP and TCP, driven by socket notifiers on
 * the Qt event loop. start binds both sockets and connects the UDP notifier to serve_datagrams and
 * the TCP notifier to accept_connections. Each accepted connection gets its own notifier calling
 * serve_connection, whose deframer cuts the stream into 5.0 packets. Every parsed message goes
 * through hand_on to the sink, and refused or unparsable input counts in m_dropped.
 */
#include "tsl_server.h"

#include <QSocketNotifier>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "listening_socket.h"
#include "tsl_datagram.h"

namespace vela {

struct TslServer::Connection {
  int fd = -1;
  QSocketNotifier* notifier = nullptr;  // a child of the server
  tsl::Tsl50StreamDeframer deframer;
};

TslServer::TslServer(TslServerSettings settings, Sink sink, QObject* parent)
    : QObject(parent), m_settings(std::move(settings)), m_sink(std::move(sink)), m_allow(m_settings.allow) {}

// Notifiers are released before their descriptors are closed, so none is left watching a closed
// descriptor.
TslServer::~TslServer() {
  for (const auto& connection : m_connections) {
    delete connection->notifier;
    ::close(connection->fd);
  }
  m_udp_notifier.reset();
  m_tcp_notifier.reset();
  if (m_udp_fd >= 0) ::close(m_udp_fd);
  if (m_tcp_fd >= 0) ::close(m_tcp_fd);
}

bool TslServer::start(std::string& error) {
  const std::optional<sockaddr_in> address = listen_address(m_settings.listen, m_settings.port);
  if (!address) {
    error = "--tsl-listen-address wants an IPv4 address";
    return false;
  }
  std::string why;
  const auto backlog = static_cast<int>(kMostConnections);
  m_udp_fd = bound_socket(SOCK_DGRAM, *address, backlog, why);
  // TCP is tried only once UDP is bound, so a failure of either leaves m_tcp_fd at -1 and one
  // check covers both.
  if (m_udp_fd >= 0) m_tcp_fd = bound_socket(SOCK_STREAM, *address, backlog, why);
  if (m_tcp_fd < 0) {
    error = "cannot listen on " + m_settings.listen + ":" + std::to_string(m_settings.port) + ": " + why;
    return false;
  }
  m_udp_notifier = std::make_unique<QSocketNotifier>(m_udp_fd, QSocketNotifier::Read);
  connect(m_udp_notifier.get(), &QSocketNotifier::activated, this, &TslServer::serve_datagrams);
  m_tcp_notifier = std::make_unique<QSocketNotifier>(m_tcp_fd, QSocketNotifier::Read);
  connect(m_tcp_notifier.get(), &QSocketNotifier::activated, this, &TslServer::accept_connections);
  return true;
}

void TslServer::hand_on(const std::vector<tsl::DisplayMessage>& messages) {
  for (const tsl::DisplayMessage& message : messages) m_sink(message);
}

void TslServer::serve_datagrams() {
  // Larger than a 5.0 packet can be; a longer datagram is no display message.
  std::array<std::uint8_t, tsl::kTsl50MaxPacket + 1> buffer{};
  // At most kDatagramBatch (32) datagrams per call, so one turn of the loop stays bounded.
  for (int i = 0; i < kDatagramBatch; ++i) {
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t size =
        ::recvfrom(m_udp_fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (size < 0) return;  // nothing more for now
    // With MSG_TRUNC the real length comes back, so a datagram that filled the buffer
    // (kTsl50MaxPacket + 1 bytes or more) is too long and dropped.
    const bool whole = static_cast<std::size_t>(size) < buffer.size();
    if (!whole || !m_allow.allows(ntohl(from.sin_addr.s_addr))) {
      ++m_dropped;
      continue;
    }
    const auto messages = tsl::parse_tsl_datagram(ByteView(buffer.data(), static_cast<std::size_t>(size)));
    // Handing on an empty list does nothing; only the drop count records it.
    if (messages.empty()) ++m_dropped;
    hand_on(messages);
  }
}

void TslServer::accept_connections() {
  sockaddr_in from{};
  socklen_t from_size = sizeof from;
  const int fd = ::accept4(m_tcp_fd, reinterpret_cast<sockaddr*>(&from), &from_size, SOCK_NONBLOCK | SOCK_CLOEXEC);
  if (fd < 0) return;
  // A refused peer is accepted first and then closed, so it does not wait in the backlog.
  if (!m_allow.allows(ntohl(from.sin_addr.s_addr)) || m_connections.size() >= kMostConnections) {
    ++m_dropped;
    ::close(fd);
    return;
  }
  auto connection = std::make_unique<Connection>();
  connection->fd = fd;
  connection->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
  Connection* raw = connection.get();
  // The raw pointer stays valid while the connection is in m_connections; close_connection
  // disables the notifier before erasing it.
  connect(connection->notifier, &QSocketNotifier::activated, this, [this, raw] { serve_connection(raw); });
  m_connections.push_back(std::move(connection));
}

void TslServer::serve_connection(Connection* connection) {
  std::array<std::uint8_t, kReadSize> buffer{};
  const ssize_t size = ::recv(connection->fd, buffer.data(), buffer.size(), 0);
  // Zero means the peer closed; EAGAIN, EWOULDBLOCK or EINTR mean no data this time, and any other
  // error ends the connection.
  if (size == 0 || (size < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
    close_connection(connection);
    return;
  }
  if (size < 0) return;
  for (const Bytes& packet : connection->deframer.feed(ByteView(buffer.data(), static_cast<std::size_t>(size)))) {
    if (auto parsed = tsl::parse_tsl50(packet)) hand_on(parsed->messages);
  }
}

void TslServer::close_connection(Connection* connection) {
  const auto at = std::find_if(m_connections.begin(), m_connections.end(),
                               [connection](const std::unique_ptr<Connection>& c) { return c.get() == connection; });
  if (at == m_connections.end()) return;
  // The notifier may be the one calling here: it goes once the loop is back.
  connection->notifier->setEnabled(false);
  connection->notifier->deleteLater();
  ::close(connection->fd);
  // Erasing destroys the Connection, so nothing may use it after this call.
  m_connections.erase(at);
}

}  // namespace vela
