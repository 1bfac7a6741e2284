// Devices known without a search (added, remembered) in the device list.
#include <QComboBox>

#include "known_devices.h"
#include "main_window.h"
#include "network_search.h"
#include "skin_style.h"

// Appends each remembered device that is not among `found`, inserting its line at the list's end
// in the same step the link takes the device. The loop stops at the first device the link refuses.
// A device not yet seen gets the unseen text colour.
void MainWindow::list_known_devices(const std::vector<vela::DiscoveredDevice>& found) {
  for (const vela::KnownDevice& device : m_known_devices->devices()) {
    bool listed = false;
    for (const vela::DiscoveredDevice& one : found) listed = listed || device.same_device(one.entry);
    if (listed) continue;
    if (!m_link.add_found_device(device.entry)) break;
    const int line = m_device_list->count();
    m_device_list->insertItem(line, device.list_text());
    if (!device.seen) m_device_list->setItemData(line, vela::style::field_text_unseen, Qt::ForegroundRole);
  }
}

// At start nothing has been found, so every remembered device is listed; the start device opens
// only when opening at start is enabled and start_index is non-negative.
void MainWindow::open_start_device() {
  list_known_devices({});
  const int index = m_known_devices->start_index();
  if (!m_open_known_at_start || index < 0) return;
  m_device_list->setCurrentIndex(index);
  on_device_list_choice(index);
}
