/*
 * Builds the panel's tally parts from its options. The output and the multiviewer tally are made
 * at construction, and the tally listener only when start is called with a port set. The
 * multiviewer tally drives the output, and the listener hands each message it receives to the same
 * output. With --remember-devices, the chosen multiviewer and its on state are read from the
 * remembered-devices settings file, and written back there on every change.
 */
#include "panel_tally.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

#include "known_devices.h"
#include "main_window.h"
#include "multiviewer_tally.h"
#include "tally_output.h"
#include "tsl_server.h"

namespace vela {

namespace {

const QString kChosenKey = QStringLiteral("multiviewer_tally/multiviewer");
const QString kOnKey = QStringLiteral("multiviewer_tally/on");

}  // namespace

// m_output is declared before m_multiviewer_tally, so it is built first and can be passed by
// reference here.
PanelTally::PanelTally(const PanelOptions& options, MainWindow& window, PanelRemoteDevices& devices)
    : m_options(options),
      m_output(std::make_unique<TallyOutput>(options.tsl_mapping, devices)),
      m_multiviewer_tally(std::make_unique<MultiviewerTally>(devices, *m_output, options.switcher_tally_map)) {
  window.add_menu_part([tally = m_multiviewer_tally.get()](QMenu& menu) { tally->add_to_menu(menu); });
  MultiviewerTally& tally = *m_multiviewer_tally;
  if (options.remember_devices) {
    // Kept beside the remembered devices, and only where they are.
    const QSettings settings(KnownDevices::settings_path(), QSettings::IniFormat);
    // Read before the command-line option below, so --multiviewer-tally wins over the remembered
    // choice.
    tally.choose(settings.value(kChosenKey).toString().toStdString());
    tally.set_on(settings.value(kOnKey).toBool());
    QObject::connect(&tally, &MultiviewerTally::changed, &tally, [&tally] {
      // Makes the settings folder first, since nothing may have been saved there yet.
      QDir().mkpath(QFileInfo(KnownDevices::settings_path()).path());
      QSettings settings(KnownDevices::settings_path(), QSettings::IniFormat);
      settings.setValue(kChosenKey, QString::fromStdString(tally.chosen()));
      settings.setValue(kOnKey, tally.is_on());
    });
  }
  if (!options.multiviewer_tally.isEmpty()) {
    tally.choose(options.multiviewer_tally.toStdString());
    tally.set_on(true);
  }
}

PanelTally::~PanelTally() = default;

bool PanelTally::start(std::string& error) {
  // Port 0 means the listener is off: start succeeds and nothing is made.
  if (m_options.tsl_port == 0) return true;
  TslServerSettings settings{m_options.tsl_port, m_options.tsl_listen.toStdString(), {}};
  for (const QString& network : m_options.tsl_allow) {
    // Takes each parse as good, because the --tsl-allow entries were checked when the options were
    // read.
    settings.allow.push_back(*parse_ipv4_network(network.toStdString()));
  }
  m_listener = std::make_unique<TslServer>(
      std::move(settings), [output = m_output.get()](const tsl::DisplayMessage& message) { output->take(message); });
  return m_listener->start(error);
}

}  // namespace vela
