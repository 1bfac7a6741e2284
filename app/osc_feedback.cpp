/*
 * Sends OSC state and link messages to at most kMostSubscribers clients. Record changes of the
 * device on the page, and direct calls to changed, add that device once to a pending list and
 * start a single-shot timer. When the timer fires, flush sends the state message of each listed
 * device that is pending to every subscriber. Link status changes from the link watch go out at
 * once, and send_state gives one client the state of every listed device.
 */
#include "osc_feedback.h"

#include <algorithm>

#include "osc_panel_devices.h"
#include "osc_state.h"

namespace vela {
namespace {

// Clients match by IPv4 address and port only, compared as the raw stored fields.
bool same_client(const sockaddr_in& a, const sockaddr_in& b) {
  return a.sin_addr.s_addr == b.sin_addr.s_addr && a.sin_port == b.sin_port;
}

// The address text is part of the match, so the same type and id at two addresses count as two
// devices.
bool same_device(const DeviceEntry& a, const DeviceEntry& b) {
  return a.type == b.type && a.id == b.id && a.address_text() == b.address_text();
}

}  // namespace

OscFeedback::OscFeedback(PanelRemoteDevices& devices, Send send, QObject* parent)
    : QObject(parent),
      m_devices(devices),
      m_send(std::move(send)),
      m_link_watch([this] { return m_devices.linked_device(); },
                   [this](const DeviceEntry& device, const std::string& status) { link_changed(device, status); }) {
  // The timer is single-shot and started only when idle, so the first change opens a 50 ms window
  // and later changes join that flush instead of pushing it back.
  m_timer.setSingleShot(true);
  m_timer.setInterval(kCoalesceMs);
  connect(&m_timer, &QTimer::timeout, this, &OscFeedback::flush);
  m_page_notices = m_devices.page_changes().observe([this](RecordPart) {
    if (const std::optional<RemoteDevice> device = m_devices.device_on_page()) changed(device->entry);
  });
}

bool OscFeedback::subscribe(const sockaddr_in& client) {
  for (const sockaddr_in& known : m_subscribers) {
    if (same_client(known, client)) return true;
  }
  // An already subscribed client is accepted even when the list is full; a new one is refused once
  // there are 16.
  if (m_subscribers.size() >= kMostSubscribers) return false;
  m_subscribers.push_back(client);
  return true;
}

void OscFeedback::unsubscribe(const sockaddr_in& client) {
  std::erase_if(m_subscribers, [&](const sockaddr_in& known) { return same_client(known, client); });
}

void OscFeedback::changed(const DeviceEntry& device) {
  // With no subscribers, changes are not recorded at all.
  if (m_subscribers.empty()) return;
  if (std::none_of(m_changed.begin(), m_changed.end(), [&](const DeviceEntry& d) { return same_device(d, device); })) {
    m_changed.push_back(device);
  }
  if (!m_timer.isActive()) m_timer.start();
}

void OscFeedback::flush() {
  // The pending list is taken and emptied first, so a change reported while sending starts a new
  // round.
  const std::vector<DeviceEntry> changed = std::exchange(m_changed, {});
  // A pending device that is no longer listed is dropped, and a listed device without a state
  // message sends nothing.
  for (const RemoteDevice& device : m_devices.devices()) {
    if (std::none_of(changed.begin(), changed.end(),
                     [&](const DeviceEntry& d) { return same_device(d, device.entry); })) {
      continue;
    }
    const std::optional<OscMessage> state = device_state_message(device, m_devices.records(device));
    if (!state) continue;
    for (const sockaddr_in& client : m_subscribers) m_send(*state, client);
  }
}

// Only the first listed device that matches is reported, and an unlisted device sends nothing.
void OscFeedback::link_changed(const DeviceEntry& device, const std::string& status) {
  for (const RemoteDevice& listed : m_devices.devices()) {
    if (!same_device(listed.entry, device)) continue;
    const OscMessage message{kOscLinkAddress, {remote_device_name(listed), status}};
    for (const sockaddr_in& client : m_subscribers) m_send(message, client);
    return;
  }
}

void OscFeedback::send_state(const sockaddr_in& client) {
  for (const RemoteDevice& device : m_devices.devices()) {
    if (const std::optional<OscMessage> state = device_state_message(device, m_devices.records(device))) {
      m_send(*state, client);
    }
  }
}

}  // namespace vela
