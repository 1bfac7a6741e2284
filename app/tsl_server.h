#pragma once
// The panel's tally listener: under-monitor display messages on one port
// number, UDP (3.1 and 5.0 datagrams) and TCP (5.0 packets wrapped for a
// stream), served by the window thread's event loop. Each display message
// of an allowed sender goes to `sink`. What one turn of the loop takes is
// bounded (a batch of datagrams, one read per connection), connections are
// few and each holds at most one packet, so a flood never keeps the window
// from painting nor grows the panel's memory.
#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "address_allow_list.h"
#include "tsl_umd.h"

class QSocketNotifier;

namespace vela {

struct TslServerSettings {
  std::uint16_t port = 0;
  std::string listen = "127.0.0.1";
  std::vector<Ipv4Network> allow;  // empty: loopback only
};

class TslServer : public QObject {
  Q_OBJECT
 public:
  static constexpr int kDatagramBatch = 32;
  static constexpr std::size_t kMostConnections = 8;
  static constexpr std::size_t kReadSize = 4096;
  using Sink = std::function<void(const tsl::DisplayMessage&)>;

  TslServer(TslServerSettings settings, Sink sink, QObject* parent = nullptr);
  ~TslServer() override;

  // Binds both sockets; false with `error` saying why.
  bool start(std::string& error);
  std::size_t connections() const { return m_connections.size(); }
  // Datagrams and connections refused (sender not allowed, too many
  // connections, not a display message) so far.
  std::uint64_t dropped() const { return m_dropped; }

 private:
  struct Connection;
  void serve_datagrams();
  void accept_connections();
  void serve_connection(Connection* connection);
  void close_connection(Connection* connection);
  void hand_on(const std::vector<tsl::DisplayMessage>& messages);

  TslServerSettings m_settings;
  Sink m_sink;
  AddressAllowList m_allow;
  int m_udp_fd = -1;
  int m_tcp_fd = -1;
  std::unique_ptr<QSocketNotifier> m_udp_notifier;
  std::unique_ptr<QSocketNotifier> m_tcp_notifier;
  std::vector<std::unique_ptr<Connection>> m_connections;
  std::uint64_t m_dropped = 0;
};

}  // namespace vela
