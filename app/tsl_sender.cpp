#include "tsl_sender.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "device_types.h"
#include "page_context.h"
#include "send_scope.h"
#include "switcher_tally.h"

namespace vela {
namespace {

// Sends one packet on a connected socket. A receiver that was not up
// answered an earlier packet with "port closed", and the socket reports
// that on this send, which then did not go: once more, then.
bool send_packet(int fd, const Bytes& packet) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    if (::send(fd, packet.data(), packet.size(), MSG_DONTWAIT | MSG_NOSIGNAL) >= 0) return true;
    if (errno != ECONNREFUSED) return false;
  }
  return false;
}

}  // namespace

TslSender::TslSender(PageContext& context, std::vector<TslDestination> destinations, int refresh_ms, QObject* parent)
    : QObject(parent), m_context(context), m_destinations(std::move(destinations)) {
  m_coalesce.setSingleShot(true);
  m_coalesce.setInterval(kCoalesceMs);
  connect(&m_coalesce, &QTimer::timeout, this, [this] { send_tally(false); });
  m_refresh.setInterval(refresh_ms);
  connect(&m_refresh, &QTimer::timeout, this, [this] { send_tally(true); });
}

TslSender::~TslSender() { close_sockets(); }

void TslSender::close_sockets() {
  for (const int fd : m_sockets) ::close(fd);
  m_sockets.clear();
}

bool TslSender::start(std::string& error) {
  for (const TslDestination& destination : m_destinations) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(destination.address);
    address.sin_port = htons(destination.port);
    if (!send_allowed(address)) {
      error = destination.text + ": this run may send to loopback addresses only";
      close_sockets();
      return false;
    }
    // No SO_BROADCAST: connecting to a network's broadcast address fails.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
      const int reason = errno;
      error =
          destination.text + ": " +
          (reason == EACCES ? std::string("is a broadcast address: tally goes to one host") : std::strerror(reason));
      if (fd >= 0) ::close(fd);
      close_sockets();
      return false;
    }
    m_sockets.push_back(fd);
  }
  m_notices = m_context.record_changes().observe([this](RecordPart part) {
    if ((part == RecordPart::Switcher || part == RecordPart::CameraNames) && !m_coalesce.isActive()) {
      m_coalesce.start();
    }
  });
  m_refresh.start();
  return true;
}

void TslSender::send_tally(bool always) {
  if (m_context.records_device().type != device_type::kSwitcher) return;
  std::vector<tsl::DisplayTally> displays = switcher_tally(m_context.switcher(), m_context.camera_names());
  if (!always && displays == m_last_sent) return;
  for (const Bytes& packet : tsl::encode_tsl50(kScreen, displays)) {
    for (const int fd : m_sockets) {
      // A packet that did not go comes again with the refresh.
      if (send_packet(fd, packet)) ++m_packets_sent;
    }
  }
  m_last_sent = std::move(displays);
}

}  // namespace vela
