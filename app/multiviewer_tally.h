#pragma once
// Multiviewer tally that follows the switcher on the page: while it is on,
// each window of the chosen multiviewer whose input carries the switcher's
// program source gets the red label background, its preview source green,
// every other window its own colour. It follows the switcher's record, so a
// cut, a transition once it completed (not while it runs), a preview choice
// or an OSC message to the switcher on the page recolours the windows; the
// commands go out through the tally output's pace. Which multiviewer input
// carries each switcher source is the switcher tally map's.
#include <QObject>
#include <string>

#include "record_changes.h"
#include "switcher_tally_map.h"

class QMenu;

namespace vela {

class PanelRemoteDevices;
class TallyOutput;

class MultiviewerTally : public QObject {
  Q_OBJECT
 public:
  MultiviewerTally(PanelRemoteDevices& devices, TallyOutput& output, SwitcherTallyMap inputs,
                   QObject* parent = nullptr);

  // The multiviewer by list name or type:id ("a1:3").
  void choose(const std::string& multiviewer);
  const std::string& chosen() const { return m_chosen; }
  // Off returns the chosen multiviewer's windows to their own colours.
  void set_on(bool on);
  bool is_on() const { return m_on; }
  // The window menu's part: "Multiviewer tally" (on or off) and the list's
  // multiviewers to choose from.
  void add_to_menu(QMenu& menu);

 signals:
  // The choice or on/off changed (to keep it between runs).
  void changed();

 private:
  // Plans every window of the chosen multiviewer from the switcher on the
  // page; with `clear`, every window back to its own colour.
  void follow_switcher(bool clear = false);

  PanelRemoteDevices& m_devices;
  TallyOutput& m_output;
  SwitcherTallyMap m_inputs;
  std::string m_chosen;
  bool m_on = false;
  RecordChanges::Subscription m_subscription;
};

}  // namespace vela
