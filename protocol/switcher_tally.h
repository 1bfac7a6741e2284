#pragma once
// The switcher's tally as under-monitor display messages: one display per
// bus source that carries a picture (cameras 1 to 10 and MP 1), its label
// the camera name the panel last sent, red while it is on program and green
// while it is on preview. What the panel's TSL 5.0 sender puts on the wire.
#include <cstdint>
#include <vector>

#include "switcher_state.h"
#include "tsl_umd.h"

namespace vela {

// Display index = bus source number - 1: cameras 1 to 10 are displays 0 to
// 9, MP 1 (bus source 12) is display 11. BLK (bus source 11, display 10)
// is no picture and gets no display.
std::uint16_t tally_display_index(std::uint8_t bus_source);

// The eleven displays in index order. A camera without a name is labelled
// "CAM n", MP 1 without one "MP 1". The record's program and preview
// sources change when a cut is made or a transition completes, so a
// transition under way still shows the old program red.
std::vector<tsl::DisplayTally> switcher_tally(const SwitcherState& state, const CameraNames& names);

}  // namespace vela
