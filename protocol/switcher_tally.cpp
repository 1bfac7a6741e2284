/*
 * Builds the eleven TSL display tallies from the switcher record. Each camera-name slot is turned
 * into its bus source, and that source into a display index. Each display's program and preview
 * flags come from comparing the record's buses with that source.
 */
#include "switcher_tally.h"

#include <string>

namespace vela {
namespace {

std::u16string ascii(const std::string& text) { return {text.begin(), text.end()}; }

// Camera name slot `slot` (0..9 cameras, 10 MP 1) and its bus source.
std::uint8_t bus_source_of_slot(int slot) {
  // Slots 0..9 become sources 1..10 and slot 10 becomes 12, which skips 11 (black).
  return slot == source_list::kMp ? bus_source::kMp1 : static_cast<std::uint8_t>(slot + 1);
}

std::u16string fallback_label(int slot) {
  return slot == source_list::kMp ? u"MP 1" : ascii("CAM " + std::to_string(slot + 1));
}

}  // namespace

// Source 1 gives display 0, and MP1 (12) gives display 11.
std::uint16_t tally_display_index(std::uint8_t bus_source) { return static_cast<std::uint16_t>(bus_source - 1); }

std::vector<tsl::DisplayTally> switcher_tally(const SwitcherState& state, const CameraNames& names) {
  std::vector<tsl::DisplayTally> displays;
  for (int slot = 0; slot < kCameraNameCount; ++slot) {
    const std::uint8_t source = bus_source_of_slot(slot);
    tsl::DisplayTally display;
    display.index = tally_display_index(source);
    display.label =
        names[static_cast<std::size_t>(slot)].empty() ? fallback_label(slot) : names[static_cast<std::size_t>(slot)];
    display.program = state.program_source == source;
    display.preview = state.preview_source == source;
    displays.push_back(std::move(display));
  }
  return displays;
}

}  // namespace vela
