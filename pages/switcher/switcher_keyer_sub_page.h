#pragma once
// What the luma and chroma key sub-pages share: the key's "Video Source"
// list, sent with the keyer's own command, and the red, green and blue rows
// whose values go out (as key red, green and blue) when a bar is let go.
#include <cstdint>
#include <functional>

#include "switcher/switcher_colour_bars.h"
#include "switcher/switcher_settings_sub_page.h"
#include "switcher_settings_changes.h"
#include "switcher_state.h"
#include "switcher_tables.h"

class QComboBox;

namespace vela {

class PageContext;

struct KeyerControls {
  int group_box_id;
  int source_list_id;
  switcher_settings_changes::Keyer keyer;  // whose source the list sets
  int first_bar_id;
  int first_bar_top;
};

class SwitcherKeyerSubPage : public SwitcherSettingsSubPage {
  Q_OBJECT
 public:
  QComboBox* source_list() const { return m_source_list; }
  const ColourBars& colour_bars() const { return m_bars; }

 protected:
  SwitcherKeyerSubPage(PageContext& context, QWidget* parent, int template_id, const KeyerControls& controls);

  // The bar of `channel` was let go at `position`: store, send, show.
  virtual void on_released(int channel, int position) = 0;
  // Shows a value sent in the channel's edit.
  void show_sent_colour(int channel, int position);
  // The bars follow the key colour `colour` reads from the record.
  void follow_colour(std::function<switcher::KeyColour()> colour);
  ColourBars& bars() { return m_bars; }

 private:
  void on_source_chosen(int index);

  KeyerControls m_controls;
  QComboBox* m_source_list = nullptr;
  ColourBars m_bars;
};

}  // namespace vela
