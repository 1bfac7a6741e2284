#pragma once
// The texts above and below the multiviewer preview: the settings that
// matter on air and what the last status poll reported. A part of the
// record that is not known reads as not known, never as its start value.
#include <QString>

#include "multiviewer_state.h"

namespace vela {

// "4 WINDOWS   ·   1080P60   ·   LOCKED", or "SETTINGS NOT KNOWN".
QString preview_header_facts(const MultiviewerState& state);
// "SIGNAL 3 / 16   ·   BORDERS ON   ·   LOCK OFF", a dash for each part
// not known; "no answer" in place of the signals when the device was asked
// for them and said nothing.
QString preview_footer_facts(const MultiviewerState& state, int window_count);
// The footer's two parts, drawn each in its own ink: the signals
// ("SIGNAL 3 / 16" or "no answer") and the settings, separator first
// ("   ·   BORDERS ON   ·   LOCK OFF").
QString preview_footer_signals(const MultiviewerState& state, int window_count);
QString preview_footer_settings(const MultiviewerState& state);

}  // namespace vela
