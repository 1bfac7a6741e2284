#include "panel_tally.h"

#include "main_window.h"
#include "multiviewer_tally.h"
#include "tally_output.h"
#include "tsl_server.h"

namespace vela {

PanelTally::PanelTally(const PanelOptions& options, MainWindow& window, PanelRemoteDevices& devices)
    : m_options(options),
      m_output(std::make_unique<TallyOutput>(options.tsl_mapping, devices)),
      m_multiviewer_tally(std::make_unique<MultiviewerTally>(devices, *m_output, options.switcher_tally_map)) {
  window.add_menu_part([tally = m_multiviewer_tally.get()](QMenu& menu) { tally->add_to_menu(menu); });
  if (!options.multiviewer_tally.isEmpty()) {
    m_multiviewer_tally->choose(options.multiviewer_tally.toStdString());
    m_multiviewer_tally->set_on(true);
  }
}

PanelTally::~PanelTally() = default;

bool PanelTally::start(std::string& error) {
  if (m_options.tsl_port == 0) return true;
  TslServerSettings settings{m_options.tsl_port, m_options.tsl_listen.toStdString(), {}};
  for (const QString& network : m_options.tsl_allow) {
    settings.allow.push_back(*parse_ipv4_network(network.toStdString()));
  }
  m_listener = std::make_unique<TslServer>(
      std::move(settings), [output = m_output.get()](const tsl::DisplayMessage& message) { output->take(message); });
  return m_listener->start(error);
}

}  // namespace vela
