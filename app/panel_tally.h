#pragma once
// The panel's tally parts, made at start-up from its options: the output
// that paces window commands to the multiviewers, the multiviewer tally
// that follows the switcher (in the window's menu), and the tally listener
// when --tsl-listen asks for it.
#include <memory>
#include <string>

#include "panel_options.h"

class MainWindow;

namespace vela {

class MultiviewerTally;
class PanelRemoteDevices;
class TallyOutput;
class TslServer;

class PanelTally {
 public:
  PanelTally(const PanelOptions& options, MainWindow& window, PanelRemoteDevices& devices);
  ~PanelTally();

  // Starts the listener if asked for; false with `error` saying why.
  bool start(std::string& error);
  MultiviewerTally& multiviewer_tally() { return *m_multiviewer_tally; }
  TallyOutput& output() { return *m_output; }

 private:
  const PanelOptions& m_options;
  std::unique_ptr<TallyOutput> m_output;
  std::unique_ptr<MultiviewerTally> m_multiviewer_tally;
  std::unique_ptr<TslServer> m_listener;
};

}  // namespace vela
