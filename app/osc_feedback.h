#pragma once
// What OSC subscribers hear: the state message of every device whose record
// changed, whether the operator, a page's poll or a remote message changed
// it. Changes are gathered for a short while and each changed device's state
// goes out once, so a lever stream never floods a subscriber. A change of
// the page's link ("/vela/link <device> up|unanswered|down") goes out at
// once.
#include <QObject>
#include <QTimer>
#include <functional>
#include <netinet/in.h>
#include <vector>

#include "osc_link_status.h"
#include "osc_message.h"
#include "record_changes.h"
#include "remote_devices.h"

namespace vela {

class PanelRemoteDevices;

inline constexpr const char* kOscLinkAddress = "/vela/link";

class OscFeedback : public QObject {
  Q_OBJECT
 public:
  static constexpr int kCoalesceMs = 50;
  static constexpr std::size_t kMostSubscribers = 16;
  using Send = std::function<void(const OscMessage&, const sockaddr_in&)>;

  OscFeedback(PanelRemoteDevices& devices, Send send, QObject* parent = nullptr);

  // False when the subscribers are many already; subscribing twice is once.
  bool subscribe(const sockaddr_in& client);
  void unsubscribe(const sockaddr_in& client);
  std::size_t subscribers() const { return m_subscribers.size(); }
  // `device`'s record changed: its state goes to the subscribers soon.
  void changed(const DeviceEntry& device);
  // Every listed device's state, to `client` now.
  void send_state(const sockaddr_in& client);

 private:
  void flush();
  void link_changed(const DeviceEntry& device, const std::string& status);

  PanelRemoteDevices& m_devices;
  Send m_send;
  QTimer m_timer;
  std::vector<sockaddr_in> m_subscribers;
  std::vector<DeviceEntry> m_changed;
  RecordChanges::Subscription m_page_notices;
  LinkStatusWatch m_link_watch;
};

}  // namespace vela
