#pragma once
// The panel's OSC server: a UDP socket served by the window thread's event
// loop. Each datagram from an allowed sender, within its sender's rate, is
// decoded, dispatched to the devices and answered to the sender. A batch
// of datagrams at most is served per turn of the loop, so a flood never
// keeps the window from painting; the rest waits for the next turn.
#include <QObject>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "address_allow_list.h"
#include "client_rate_limit.h"

class QSocketNotifier;

namespace vela {

class RemoteDeviceAccess;

struct OscServerSettings {
  std::uint16_t port = 0;
  std::string listen = "127.0.0.1";
  std::vector<Ipv4Network> allow;  // empty: loopback only
};

class OscServer : public QObject {
  Q_OBJECT
 public:
  // Per sender: this many messages a second on average, this many at once.
  static constexpr double kMessagesPerSecond = 100;
  static constexpr double kBurst = 50;
  // A device command pauses the window thread 10 ms or so: a handful per
  // turn keeps the window painting.
  static constexpr int kBatch = 4;

  OscServer(OscServerSettings settings, RemoteDeviceAccess& devices, QObject* parent = nullptr);
  ~OscServer() override;

  // Binds the socket; false with `error` saying why.
  bool start(std::string& error);
  // Messages served and dropped (not allowed, over the rate, not OSC) so far.
  std::uint64_t served() const { return m_served; }
  std::uint64_t dropped() const { return m_dropped; }

 private:
  void serve_batch();

  OscServerSettings m_settings;
  RemoteDeviceAccess& m_devices;
  AddressAllowList m_allow;
  ClientRateLimit m_rate;
  int m_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
  std::uint64_t m_served = 0;
  std::uint64_t m_dropped = 0;
};

}  // namespace vela
