#pragma once
// What the switcher's settings sub-pages and configuration dialog change,
// shared by their controls and the remote control: each keeps the new value
// in the switcher record (where the record has a place for it) and sends
// its command. Each returns whether the datagram left. A change the record
// keeps is announced as the switcher's settings after its datagram went, so
// an open sub-page shows it whoever made it; the keys and the lever show
// none of these values.
#include <cstdint>

#include "switcher_state.h"

namespace vela {

class LinkSession;
class RecordChanges;

namespace switcher_settings_changes {

// The luma and chroma keyers: each its own source command and record field;
// the key colour commands are the same for both.
enum class Keyer { Luma, Chroma };

// Wipe pattern 0 to 8.
bool set_wipe_pattern(LinkSession& link, SwitcherState& state, RecordChanges& changes, std::uint8_t pattern);

// A keyer's source, a source list index (0..9 cameras, 10 MP).
bool set_keyer_source(LinkSession& link, SwitcherState& state, RecordChanges& changes, Keyer keyer,
                      std::uint8_t source_index);

// A luma key colour channel (0 red, 1 green, 2 blue).
bool set_luma_colour(LinkSession& link, SwitcherState& state, RecordChanges& changes, int channel, std::uint8_t value);

// The chroma key type (0 blue, 1 green); the colour kept for the type is
// written to the diagnostics.
bool set_chroma_type(LinkSession& link, SwitcherState& state, RecordChanges& changes, int type);

// A chroma key colour channel of the key type the record keeps.
bool set_chroma_colour(LinkSession& link, SwitcherState& state, RecordChanges& changes, int channel,
                       std::uint8_t value);

// The chroma key type the record keeps, read safely whatever it holds.
int kept_chroma_type(const SwitcherState& state);

// PIP list `list` (0 source, 1 border enable, 2 border colour, 3 border
// width) at item `index`.
bool set_pip_list(LinkSession& link, SwitcherState& state, RecordChanges& changes, int list, std::uint8_t index);

// PIP window value `value_index` (0 X, 1 Y, 2 width) from its bar's
// position 0..120: the record keeps the value in pixels, and it goes out.
bool set_pip_window(LinkSession& link, SwitcherState& state, RecordChanges& changes, int value_index, int bar_position);

// The configuration dialog's settings, which the record keeps as sent: the
// output resolution by list index, slider rate 1 to 3 in tenths of a second,
// and the input (a source list index) of window 1 to 8.
bool set_output_resolution(LinkSession& link, SwitcherState& state, RecordChanges& changes, int list_index);
bool set_slider_rate(LinkSession& link, SwitcherState& state, RecordChanges& changes, int rate, int tenths);
bool set_window_input(LinkSession& link, SwitcherState& state, RecordChanges& changes, int window,
                      std::uint8_t source_index);

}  // namespace switcher_settings_changes
}  // namespace vela
