/*
 * Builds and updates the three red, green and blue rows. `create` lays out the rows 64 pixels
 * apart and keeps each bar and edit by channel. `show_value` moves a bar quietly and, only if it
 * moved, copies the bar's own value into the edit. `show_edit` alone writes just the edit.
 */
#include "switcher/switcher_colour_bars.h"

#include <QLineEdit>

#include "switcher/switcher_settings_widgets.h"
#include "track_bar.h"

namespace vela {

namespace {
constexpr int kFirstEditId = 1040;
constexpr int kColourMaximum = 255;
constexpr int kRowPitch = 64;
const char* const kChannelCaptions[ColourBars::kChannels] = {"Red", "Green", "Blue"};
}  // namespace

void ColourBars::create(QWidget* parent, int first_bar_id, int first_top) {
  for (int c = 0; c < kChannels; ++c) {
    // The rows sit at `first_top`, `first_top` + 64 and `first_top` + 128.
    const switcher_widgets::BarRow row = switcher_widgets::bar_row(first_top + c * kRowPitch);
    switcher_widgets::make_caption(parent, QString::fromLatin1(kChannelCaptions[c]), row.caption);
    edits[c] = switcher_widgets::make_value_edit(parent, kFirstEditId + c, row.edit, QString());
    bars[c] = switcher_widgets::make_track_bar(parent, first_bar_id + c, row.bar, kColourMaximum);
  }
}

void ColourBars::show_values(int red, int green, int blue) {
  const int values[kChannels] = {red, green, blue};
  for (int c = 0; c < kChannels; ++c) show_value(c, values[c]);
}

void ColourBars::show_value(int channel, int value) {
  // The edit takes `bars[channel]->value()`, what the bar holds after the move, rather than
  // `value` itself.
  if (switcher_widgets::move_quietly(bars[channel], value)) show_edit(channel, bars[channel]->value());
}

// `%02d` pads to at least two digits: 7 shows as "07", 255 as "255".
void ColourBars::show_edit(int channel, int value) { edits[channel]->setText(QString::asprintf("%02d", value)); }

}  // namespace vela
