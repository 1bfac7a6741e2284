/*
 * Serves OSC over a UDP socket from the window thread. start binds the socket and hooks a read
 * notifier to serve_batch, which reads up to kBatch datagrams per turn. Datagrams from senders
 * outside the allow list, over their rate or not decodable are dropped; each other one gets the
 * reply that answer builds. answer handles subscribe, unsubscribe and state through OscFeedback
 * and hands the rest to dispatch_osc. OscFeedback sends through send on the same socket.
 */
#include "osc_server.h"

#include <QSocketNotifier>
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <optional>

#include "listening_socket.h"
#include "osc_address.h"
#include "osc_dispatch.h"
#include "osc_feedback.h"
#include "osc_panel_devices.h"
#include "osc_wire.h"

namespace vela {
namespace {

// Larger than any message the address space takes.
constexpr std::size_t kDatagramCapacity = 2048;

std::uint64_t client_key(const sockaddr_in& from) {
  return (std::uint64_t{ntohl(from.sin_addr.s_addr)} << 16) | ntohs(from.sin_port);
}

// Where the state messages asked for go: the sender itself, or, when the
// message carries a port, that port of the sender's own host (a client whose
// sending and listening sockets differ, such as oscsend beside oscdump).
// Never another host: a sender cannot turn the feedback on someone else.
std::optional<sockaddr_in> reply_address(const OscMessage& message, const sockaddr_in& from) {
  // No argument answers the sender itself. Exactly one int32 from 1 to 65535 keeps the sender's
  // address and takes that port. Anything else is refused.
  if (message.arguments.empty()) return from;
  if (message.arguments.size() != 1) return std::nullopt;
  const auto* port = std::get_if<std::int32_t>(&message.arguments[0]);
  if (port == nullptr || *port < 1 || *port > 65535) return std::nullopt;
  sockaddr_in to = from;
  to.sin_port = htons(static_cast<std::uint16_t>(*port));
  return to;
}

}  // namespace

OscServer::OscServer(OscServerSettings settings, PanelRemoteDevices& devices, QObject* parent)
    : QObject(parent),
      m_settings(std::move(settings)),
      m_devices(devices),
      m_allow(m_settings.allow),
      m_rate(kMessagesPerSecond, kBurst),
      m_feedback(new OscFeedback(
          devices, [this](const OscMessage& message, const sockaddr_in& to) { send(message, to); }, this)) {}

OscServer::~OscServer() {
  delete m_notifier;
  if (m_fd >= 0) ::close(m_fd);
}

bool OscServer::start(std::string& error) {
  const std::optional<sockaddr_in> address = listen_address(m_settings.listen, m_settings.port);
  if (!address) {
    error = "--osc-listen wants an IPv4 address";
    return false;
  }
  std::string why;
  m_fd = bound_socket(SOCK_DGRAM, *address, 0, why);
  if (m_fd < 0) {
    error = "cannot listen on " + m_settings.listen + ":" + std::to_string(m_settings.port) + ": " + why;
    return false;
  }
  m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read);
  connect(m_notifier, &QSocketNotifier::activated, this, &OscServer::serve_batch);
  return true;
}

void OscServer::serve_batch() {
  std::array<std::uint8_t, kDatagramCapacity> buffer{};
  for (int i = 0; i < kBatch; ++i) {
    sockaddr_in from{};
    socklen_t from_size = sizeof from;
    const ssize_t size =
        ::recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&from), &from_size);
    if (size < 0) return;  // nothing more for now
    const bool whole = static_cast<std::size_t>(size) <= buffer.size();
    const std::optional<OscMessage> message =
        whole ? decode_osc(buffer.data(), static_cast<std::size_t>(size)) : std::nullopt;
    // The checks run in this order: a disallowed sender never reaches the rate, while an
    // undecodable message from an allowed sender still uses up its rate. Any failing check counts
    // the datagram as dropped and sends nothing back.
    if (!m_allow.allows(ntohl(from.sin_addr.s_addr)) ||
        !m_rate.admit(client_key(from), ClientRateLimit::Clock::now()) || !message) {
      ++m_dropped;
      continue;
    }
    ++m_served;
    send(answer(*message, from), from);
  }
}

OscMessage OscServer::answer(const OscMessage& message, const sockaddr_in& from) {
  // The acknowledgement carries the address it answers.
  const OscMessage done{kOscOkAddress, {message.address}};
  if (message.address == "/vela/subscribe" || message.address == "/vela/unsubscribe" ||
      message.address == "/vela/state") {
    const std::optional<sockaddr_in> listener = reply_address(message, from);
    if (!listener) {
      return {kOscErrorAddress, {message.address, "wrong arguments: none, or the port (1 to 65535) to answer"}};
    }
    if (message.address == "/vela/state") {
      m_feedback->send_state(*listener);
    } else if (message.address == "/vela/unsubscribe") {
      m_feedback->unsubscribe(*listener);
    } else if (!m_feedback->subscribe(*listener)) {
      return {kOscErrorAddress, {message.address, "refused: too many subscribers"}};
    }
    return done;
  }
  OscMessage reply = dispatch_osc(message, m_devices);
  if (reply.address == kOscOkAddress) {
    // The page's own notices tell of the device on the page; any other was
    // driven unheard, so it is told here.
    const std::optional<OscAddress> address = parse_osc_address(message.address);
    if (const std::optional<RemoteDevice> device = find_remote_device(m_devices.devices(), address->device)) {
      m_feedback->changed(device->entry);
    }
  }
  return reply;
}

void OscServer::send(const OscMessage& message, const sockaddr_in& to) const {
  const std::vector<std::uint8_t> datagram = encode_osc(message);
  ::sendto(m_fd, datagram.data(), datagram.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
}

}  // namespace vela
