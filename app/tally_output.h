#pragma once
// Where the panel's tally goes out: display messages (from the tally
// listener) and window tallies (from the switcher) are planned into
// multiviewer window commands, and a timer sends a few of them at a time
// through the device list's link, with the same record changes the labels
// and colours tabs make, so a multiviewer page on screen follows.
#include <QObject>
#include <QTimer>
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "tally_planner.h"

namespace vela {

class PanelRemoteDevices;

class TallyOutput : public QObject {
  Q_OBJECT
 public:
  // Pace: a multiviewer takes a command in well under 10 ms, and the panel
  // pauses its window thread for each; 2 commands every 25 ms (80 a second
  // at most, whatever arrives) updates all 16 windows of a multiviewer,
  // label and colour, within half a second while leaving the window thread
  // most of every turn.
  static constexpr int kCommandsPerTick = 2;
  static constexpr int kTickMs = 25;

  TallyOutput(TallyMapping mapping, PanelRemoteDevices& devices, QObject* parent = nullptr);

  void take(const tsl::DisplayMessage& message);
  void take_window_tally(const MultiviewerTarget& target, std::uint8_t window, bool program, bool preview);
  // Commands planned and not yet sent.
  std::size_t queued() const { return m_planner.queued(); }

 private:
  using DeviceKey = std::tuple<std::uint8_t, std::uint8_t, std::string>;
  // The planner's multiviewers: the device list's, as it is now.
  void follow_device_list();
  void send_some();
  void send(const WindowCommand& command);

  PanelRemoteDevices& m_devices;
  TallyPlanner m_planner;
  QTimer m_pace;
  // Each multiviewer's label backgrounds when tally first met it: the
  // colours a window returns to, since tally's own colours go into the record.
  std::map<DeviceKey, std::array<std::uint8_t, multiviewer::kWindowCount>> m_rest_colours;
};

// The device list's multiviewers, as the tally mapping names them.
std::vector<MultiviewerTarget> listed_multiviewers(const PanelRemoteDevices& devices);

}  // namespace vela
