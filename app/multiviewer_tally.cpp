/*
 * Drives the tally colours of a chosen multiviewer's windows from the switcher shown on the page.
 * The constructor observes page record changes, and each switcher change replans; choose and
 * set_on also replan on their own. follow_switcher reads the multiviewer's window sources and the
 * switcher's program and preview buses, maps the bus sources to multiviewer inputs through the
 * tally map, and hands each window's program and preview flags to the tally output. In clear mode
 * both flags are false for every window. add_to_menu builds the actions that call set_on and
 * choose.
 */
#include "multiviewer_tally.h"

#include <QActionGroup>
#include <QMenu>
#include <algorithm>

#include "device_records.h"
#include "osc_address.h"
#include "osc_panel_devices.h"
#include "tally_output.h"

namespace vela {

MultiviewerTally::MultiviewerTally(PanelRemoteDevices& devices, TallyOutput& output, SwitcherTallyMap inputs,
                                   QObject* parent)
    : QObject(parent), m_devices(devices), m_output(output), m_inputs(std::move(inputs)) {
  // Only switcher record changes replan; changes to other parts of the records are ignored.
  m_subscription = m_devices.page_changes().observe([this](RecordPart part) {
    if (part == RecordPart::Switcher) follow_switcher();
  });
}

// While on, the old multiviewer's windows are cleared before the name changes and the new one is
// planned after it. An unchanged name returns without emitting changed.
void MultiviewerTally::choose(const std::string& multiviewer) {
  if (multiviewer == m_chosen) return;
  if (m_on) follow_switcher(true);
  m_chosen = multiviewer;
  if (m_on) follow_switcher();
  emit changed();
}

void MultiviewerTally::set_on(bool on) {
  if (on == m_on) return;
  m_on = on;
  // Turning off passes clear=true, which gets past the off check so the windows return to their
  // own colours; turning on plans them at once.
  follow_switcher(!on);
  emit changed();
}

void MultiviewerTally::follow_switcher(bool clear) {
  // Without clear, nothing is planned while off.
  if (!clear && !m_on) return;
  const std::optional<RemoteDevice> multiviewer = find_remote_device(m_devices.devices(), m_chosen);
  // A chosen name that is not listed, or a listed device that is not of the multiviewer family,
  // sends nothing.
  if (!multiviewer || !family_has_type("multiviewer", multiviewer->entry.type)) return;
  // These stay zero when clearing; a window's input must be non-zero to match, so every window
  // then gets both flags false.
  std::uint8_t program = 0;
  std::uint8_t preview = 0;
  if (!clear) {
    const std::optional<RemoteDevice> switcher = m_devices.device_on_page();
    if (!switcher || !family_has_type("switcher", switcher->entry.type)) return;
    const SwitcherState& buses = m_devices.records(*switcher).switcher;
    // A transition recolours the windows once it completed.
    if (buses.transition_running != 0) return;
    program = m_inputs.multiviewer_input(buses.program_source);
    preview = m_inputs.multiviewer_input(buses.preview_source);
  }
  // Copied: planning may read the records again.
  const std::array<std::uint8_t, multiviewer::kWindowCount> sources =
      m_devices.records(*multiviewer).multiviewer.m_window_source;
  const MultiviewerTarget target{multiviewer->entry.type, multiviewer->entry.id, multiviewer->name};
  // Windows are numbered from 1 and limited to the model's count, capped at kWindowCount; for a
  // model with 4 windows, windows 1 to 4 take sources[0] to sources[3].
  const int windows = std::min<int>(model_window_count(target.type), multiviewer::kWindowCount);
  for (int window = 1; window <= windows; ++window) {
    const std::uint8_t input = sources[static_cast<std::size_t>(window - 1)];
    // A window with source 0 is never tallied; a window whose input is both the program and the
    // preview source gets both flags true.
    m_output.take_window_tally(target, static_cast<std::uint8_t>(window), input != 0 && input == program,
                               input != 0 && input == preview);
  }
}

void MultiviewerTally::add_to_menu(QMenu& menu) {
  QAction* on = menu.addAction(QStringLiteral("Multiviewer tally"));
  on->setObjectName(QStringLiteral("multiviewer_tally"));
  on->setCheckable(true);
  on->setChecked(m_on);
  connect(on, &QAction::toggled, this, &MultiviewerTally::set_on);
  QMenu* choice = menu.addMenu(QStringLiteral("Tally multiviewer"));
  choice->setObjectName(QStringLiteral("multiviewer_tally_choice"));
  auto* group = new QActionGroup(choice);
  const std::vector<MultiviewerTarget> listed = listed_multiviewers(m_devices);
  for (const MultiviewerTarget& target : listed) {
    // Unnamed multiviewers are keyed by lowercase hex type:id, so type 0xA1 with id 3 gives
    // "a1:3", the same form choose accepts.
    const std::string key = target.name.empty()
                                ? QStringLiteral("%1:%2").arg(target.type, 0, 16).arg(target.id, 0, 16).toStdString()
                                : target.name;
    QAction* item = choice->addAction(QString::fromStdString(key));
    item->setCheckable(true);
    item->setChecked(key == m_chosen);
    group->addAction(item);
    connect(item, &QAction::triggered, this, [this, key] { choose(key); });
  }
  // With no multiviewer listed, the choice submenu is disabled, but the on/off action stays
  // usable.
  choice->setEnabled(!listed.empty());
}

}  // namespace vela
