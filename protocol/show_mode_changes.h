#pragma once
// A show mode the operator picks on a show-mode device (RK2207, LM5530):
// the record takes it with the windows it arranges, the command goes, and
// the views hear of it. A mode the record already shows changes and sends
// nothing. Shared by the pages' mode keys and the remote control.
#include <cstdint>

#include "lm5530_state.h"
#include "rk2207_state.h"

namespace vela {

class LinkSession;
class RecordChanges;

namespace show_mode_changes {

// RK2207: the PIP rule follows the mode. With `send` false the mode is the
// device's own (read back) and only the record follows. False when the mode
// was shown already.
bool choose_rk2207(LinkSession& link, Rk2207State& record, WindowSlots& slots, RecordChanges& changes,
                   std::uint8_t mode, bool send = true);

// LM5530: the views follow before the command goes; a mode that never left
// is not what the device shows. False when the mode was shown already.
bool choose_lm5530(LinkSession& link, Lm5530State& record, RecordChanges& changes, std::uint8_t mode);

}  // namespace show_mode_changes
}  // namespace vela
