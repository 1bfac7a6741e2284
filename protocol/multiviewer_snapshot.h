#pragma once
// The multiviewer's part of a snapshot: its layout, each window's source,
// label and four colours, and the output settings, as the panel's record
// last read or sent them. A value the record holds outside the device's
// tables is left out (nothing); a recall leaves that part as the device has
// it.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "json_value.h"
#include "multiviewer_state.h"

namespace vela {

struct MultiviewerWindowSnapshot {
  std::optional<std::uint8_t> source;  // input 1 to 16
  std::u16string label;                // at most kMaxLabelUnits units
  // Colour indexes into the colour table (0 to 15).
  std::optional<std::uint8_t> label_text_colour;
  std::optional<std::uint8_t> label_back_colour;
  std::optional<std::uint8_t> resolution_text_colour;
  std::optional<std::uint8_t> resolution_back_colour;
  friend bool operator==(const MultiviewerWindowSnapshot&, const MultiviewerWindowSnapshot&) = default;
};

struct MultiviewerSnapshot {
  // A label slot of the device holds 16 UTF-16 units; it drops the rest.
  static constexpr std::size_t kMaxLabelUnits = 16;

  std::optional<std::uint8_t> layout;             // layout index 0 to 6
  std::optional<std::uint8_t> output_resolution;  // resolution list position 0 to 8
  std::optional<std::uint8_t> audio_source;       // the window whose audio plays, 1 to 16; 0 none
  bool resolution_display = false;
  bool label_display = false;
  bool meter_display = false;
  bool border = false;
  bool lock = false;
  std::array<MultiviewerWindowSnapshot, multiviewer::kWindowCount> windows{};
  friend bool operator==(const MultiviewerSnapshot&, const MultiviewerSnapshot&) = default;
};

// What the record says was last read from or sent to the device. A label
// longer than a slot is kept as the device keeps it, its first 16 units.
MultiviewerSnapshot multiviewer_snapshot_of(const MultiviewerState& state);

// The part's JSON value, on several lines, with no leading indentation.
std::string multiviewer_snapshot_to_json(const MultiviewerSnapshot& part);
// Reads the part; false, with the reason naming the member, when a member
// is missing, of another kind, or outside the device's tables.
bool multiviewer_snapshot_from_json(const JsonValue& json, MultiviewerSnapshot& part, std::string& error);

}  // namespace vela
