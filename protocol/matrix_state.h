#pragma once
// The matrix switcher's state, kept by the main window for the whole run.
#include <array>
#include <cstdint>

#include "provenance.h"

namespace vela {

namespace matrix {
inline constexpr int kInputCount = 8;
inline constexpr int kOutputCount = 8;
}  // namespace matrix

// Entry j - 1 is an input (1..8) for output j; 0 = none.
using MatrixRoutes = std::array<std::uint8_t, matrix::kOutputCount>;

struct MatrixState {
  std::int32_t m_input_pressed_this_run = 0;     // 1 after the first input press of the run
  std::uint8_t m_chosen_input = 0;     // selected input 1..8; 0 none
  MatrixRoutes m_routes{};       // the routes marked on the keys, which APPLY sends
  // The input the panel last routed to each output by a text that left;
  // the device is never read back, so this is what it was last told.
  MatrixRoutes m_sent_routes{};
  std::uint8_t m_buttons_locked = 0;  // 0 unlocked, otherwise locked
  Provenance lock_origin;
};

}  // namespace vela
