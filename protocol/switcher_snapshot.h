#pragma once
// The production switcher's part of a snapshot: what the panel's record
// says the switcher was given, apart from the lever and a running
// transition.
#include <array>
#include <cstdint>

#include "switcher_state.h"
#include "switcher_tables.h"

namespace vela {

struct SwitcherSnapshot {
  std::uint8_t program = bus_source::kNone;  // bus source numbers; kNone is not recalled
  std::uint8_t preview = bus_source::kNone;
  TransitionType transition_type = TransitionType::None;  // None is not recalled
  std::uint8_t wipe_pattern = 0;                          // 0..8

  std::uint8_t luma_key_source = 0;  // source list index
  switcher::KeyColour luma_key_colour{};
  std::uint8_t chroma_key_source = 0;  // source list index
  std::uint8_t chroma_key_type = 0;    // 0 blue, 1 green
  std::array<switcher::KeyColour, switcher::kChromaKeyTypeCount> chroma_key_colours{};

  std::uint8_t pip_source = 0;         // source list index
  std::uint8_t pip_border_enable = 0;  // 0 or 1
  std::uint8_t pip_border_colour = 0;  // 0..3
  std::uint8_t pip_border_width = 0;   // 0..15
  std::uint16_t pip_x = 0;             // 0..1920
  std::uint16_t pip_y = 0;             // 0..1080
  std::uint16_t pip_width = 0;         // 0..1920

  // At most ten code units each, no lone surrogate; empty where the panel
  // sent none.
  CameraNames camera_names{};

  friend bool operator==(const SwitcherSnapshot&, const SwitcherSnapshot&) = default;
};

}  // namespace vela
