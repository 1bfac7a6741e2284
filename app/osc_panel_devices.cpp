/*
 * Lists the panel's devices for remote control and drives one of them. devices() pairs the link's
 * found devices with the device list's lines, and on_page decides whether an entry is the page's
 * device. For that device, records and drive use the window's own records and link. For any other
 * they use a per-device record set and a separate link made for the one action.
 */
#include "osc_panel_devices.h"

#include <QComboBox>
#include <cstring>

#include "main_window.h"
#include "separate_device_link.h"
#include "switcher/lever_panel.h"
#include "switcher/switcher_page.h"

namespace vela {

PanelRemoteDevices::PanelRemoteDevices(MainWindow& window) : m_window(window) {}

std::string device_list_name(const QString& line, const DeviceEntry& device) {
  const QString suffix = QLatin1Char('_') + QString::fromStdString(device.address_text());
  const qsizetype at = line.lastIndexOf(suffix);
  return at > 0 ? line.left(at).toStdString() : std::string();
}

std::vector<RemoteDevice> PanelRemoteDevices::devices() const {
  const LinkSession& link = m_window.m_link;
  const QComboBox* list = m_window.device_list();
  std::vector<RemoteDevice> found;
  if (link.connection_mode() == connection_mode::kSerial) {
    // The serial line's device is reached only through its page.
    if (link.current_device() != nullptr && m_window.m_device_page != nullptr) {
      found.push_back({list->itemText(0).toStdString(), *link.current_device()});
    }
    return found;
  }
  // Walks the link's devices and the list's lines together, stopping at whichever runs out first,
  // so line i is read as device i's name.
  for (int i = 0; i < link.found_device_count() && i < list->count(); ++i) {
    const DeviceEntry& entry = link.devices()[static_cast<std::size_t>(i)];
    found.push_back({device_list_name(list->itemText(i), entry), entry});
  }
  return found;
}

bool PanelRemoteDevices::on_page(const DeviceEntry& device) const {
  const DeviceEntry* current = m_window.m_link.current_device();
  return m_window.m_device_page != nullptr && current != nullptr && current->type == device.type &&
         current->id == device.id && current->address_text() == device.address_text();
}

const DeviceRecords& PanelRemoteDevices::records(const RemoteDevice& device) {
  if (on_page(device.entry)) return m_window.records();
  return m_window.records_of({device.entry.type, device.entry.id, device.entry.address_text()});
}

std::optional<RemoteDevice> PanelRemoteDevices::device_on_page() const {
  for (const RemoteDevice& device : devices()) {
    if (on_page(device.entry)) return device;
  }
  return std::nullopt;
}

std::optional<DeviceEntry> PanelRemoteDevices::linked_device() const {
  const DeviceEntry* current = m_window.m_link.current_device();
  if (current == nullptr) return std::nullopt;
  return *current;
}

RecordChanges& PanelRemoteDevices::page_changes() { return m_window.record_changes(); }

void PanelRemoteDevices::drive(const RemoteDevice& device, const std::function<void(RemoteTarget&)>& action) {
  // On a serial line every device is driven through the window's link, whether its page is open or
  // not.
  if (on_page(device.entry) || m_window.m_link.connection_mode() == connection_mode::kSerial) {
    RemoteTarget target{m_window.m_link, m_window.records(), m_window.record_changes(), device.entry.type};
    if (auto* page = dynamic_cast<SwitcherPage*>(m_window.m_device_page)) {
      // Only a switcher page gives press_auto, which presses its lever panel's auto.
      target.press_auto = [page] { return page->lever_panel()->on_auto(); };
    }
    action(target);
    return;
  }
  const DeviceIdentity identity{device.entry.type, device.entry.id, device.entry.address_text()};
  // Made for the one action, with the link settings of the moment.
  SeparateDeviceLink separate_link(m_window.m_link.udp_link().settings());
  separate_link.drive(device.entry, m_window.records_of(identity), action);
}

}  // namespace vela
