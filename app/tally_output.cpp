/*
 * Turns tally input into multiviewer window commands and sends them at a fixed pace. Each take
 * call first refreshes the planner's multiviewers from the device list, then passes the input to
 * the planner, and starts the timer when commands are waiting. Each tick drains up to
 * kCommandsPerTick commands and sends each one through the device list's drive call. The timer
 * stops once the queue is empty.
 */
#include "tally_output.h"

#include <algorithm>

#include "device_records.h"
#include "device_types.h"
#include "multiviewer_protocol.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_window_changes.h"
#include "osc_address.h"
#include "osc_panel_devices.h"

namespace vela {

namespace {

bool is_multiviewer(std::uint8_t type) { return family_has_type("multiviewer", type); }

}  // namespace

// Keeps the device list's order; each target carries the type, the id and the list name.
std::vector<MultiviewerTarget> listed_multiviewers(const PanelRemoteDevices& devices) {
  std::vector<MultiviewerTarget> found;
  for (const RemoteDevice& device : devices.devices()) {
    if (is_multiviewer(device.entry.type)) found.push_back({device.entry.type, device.entry.id, device.name});
  }
  return found;
}

TallyOutput::TallyOutput(TallyMapping mapping, PanelRemoteDevices& devices, QObject* parent)
    : QObject(parent), m_devices(devices), m_planner(std::move(mapping), {}) {
  m_pace.setInterval(kTickMs);
  connect(&m_pace, &QTimer::timeout, this, &TallyOutput::send_some);
}

void TallyOutput::follow_device_list() {
  std::vector<TallyMultiviewer> multiviewers;
  for (const RemoteDevice& device : m_devices.devices()) {
    if (!is_multiviewer(device.entry.type)) continue;
    const DeviceKey key{device.entry.type, device.entry.id, device.entry.address_text()};
    // Rest colours are taken once per device key and then reused, so tally colours later written
    // into the record never become the colours a window returns to.
    auto rest = m_rest_colours.find(key);
    if (rest == m_rest_colours.end()) {
      const MultiviewerSettings& settings = m_devices.records(device).multiviewer.m_settings;
      std::array<std::uint8_t, multiviewer::kWindowCount> colours{};
      // Copies the record's current label backgrounds as this multiviewer's rest colours.
      std::copy(std::begin(settings.label_back_colour), std::end(settings.label_back_colour), colours.begin());
      rest = m_rest_colours.emplace(key, colours).first;
    }
    multiviewers.push_back({{device.entry.type, device.entry.id, device.name}, rest->second});
  }
  m_planner.set_multiviewers(std::move(multiviewers));
}

void TallyOutput::take(const tsl::DisplayMessage& message) {
  // Refreshing before every input lets the planner follow devices added to or removed from the
  // list since the last input.
  follow_device_list();
  m_planner.take(message);
  // The timer is started only when it is idle, so a running timer keeps its rhythm and is not
  // restarted.
  if (m_planner.queued() > 0 && !m_pace.isActive()) m_pace.start();
}

void TallyOutput::take_window_tally(const MultiviewerTarget& target, std::uint8_t window, bool program, bool preview) {
  follow_device_list();
  m_planner.take_window_tally(target, window, program, preview);
  if (m_planner.queued() > 0 && !m_pace.isActive()) m_pace.start();
}

void TallyOutput::send_some() {
  for (const WindowCommand& command : m_planner.drain(kCommandsPerTick)) send(command);
  // Stops the timer once the queue is empty; the next take starts it again.
  if (m_planner.queued() == 0) m_pace.stop();
}

void TallyOutput::send(const WindowCommand& command) {
  // Looks the device up by type and id in a fresh copy of the list, taken at send time.
  const std::vector<RemoteDevice> listed = m_devices.devices();
  const auto device = std::find_if(listed.begin(), listed.end(), [&command](const RemoteDevice& d) {
    return d.entry.type == command.type && d.entry.id == command.id;
  });
  if (device == listed.end()) return;  // gone from the list since it was planned
  // Labels go through the window changes and colours through the settings changes, both on the
  // device's multiviewer records, so an open page shows them.
  m_devices.drive(*device, [&command](RemoteTarget& target) {
    MultiviewerState& state = target.records.multiviewer;
    if (command.kind == WindowCommand::Kind::Label) {
      multiviewer_window_changes::set_label(target.link, state, target.changes, command.window, command.label);
    } else {
      multiviewer_settings_changes::set_window_colour(
          target.link, state, target.changes, &MultiviewerSettings::label_back_colour,
          multiviewer::code::kLabelBackColour, command.window, command.colour);
    }
  });
}

}  // namespace vela
