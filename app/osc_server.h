#pragma once
// The panel's OSC server: a UDP socket served by the window thread's event
// loop. Each datagram from an allowed sender, within its sender's rate, is
// decoded, dispatched to the devices and answered to the sender. A batch
// of datagrams at most is served per turn of the loop, so a flood never
// keeps the window from painting; the rest waits for the next turn.
#include <QObject>
#include <netinet/in.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "address_allow_list.h"
#include "client_rate_limit.h"

class QSocketNotifier;

namespace vela {

class OscFeedback;
class PanelRemoteDevices;
struct OscMessage;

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

  // Besides the device actions: "/vela/subscribe" and "/vela/unsubscribe"
  // (the sender hears every device's state as it changes, or no longer),
  // "/vela/state" (every device's state to the sender now). Each takes an
  // optional int32 port: the states then go to that port of the sender's
  // host instead of the sender.
  OscServer(OscServerSettings settings, PanelRemoteDevices& devices, QObject* parent = nullptr);
  ~OscServer() override;

  // Binds the socket; false with `error` saying why.
  bool start(std::string& error);
  // Messages served and dropped (not allowed, over the rate, not OSC) so far.
  std::uint64_t served() const { return m_served; }
  std::uint64_t dropped() const { return m_dropped; }

 private:
  void serve_batch();
  OscMessage answer(const OscMessage& message, const sockaddr_in& from);
  void send(const OscMessage& message, const sockaddr_in& to) const;

  OscServerSettings m_settings;
  PanelRemoteDevices& m_devices;
  AddressAllowList m_allow;
  ClientRateLimit m_rate;
  OscFeedback* m_feedback;  // a child
  int m_fd = -1;
  QSocketNotifier* m_notifier = nullptr;
  std::uint64_t m_served = 0;
  std::uint64_t m_dropped = 0;
};

}  // namespace vela
