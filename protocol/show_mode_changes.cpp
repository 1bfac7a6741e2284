/*
 * Records a show mode picked on an RK2207 or an LM5530. Both return false and change nothing when
 * the record already shows that mode. Otherwise they store the mode and its window slots, announce
 * ShowMode and send the command, but in a different order for each device.
 */
#include "show_mode_changes.h"

#include "lm5530_exchanges.h"
#include "record_changes.h"
#include "rk2207_exchanges.h"
#include "rk2207_show_modes.h"

namespace vela::show_mode_changes {

bool choose_rk2207(LinkSession& link, Rk2207State& record, WindowSlots& slots, RecordChanges& changes,
                   std::uint8_t mode, bool send) {
  if (mode == record.show_mode) return false;
  record.show_mode = mode;
  // The PIP rule follows the new mode before the slots are worked out.
  rk2207::apply_pip_rule(record, mode);
  if (send) {
    rk2207_exchanges::send_show_mode(link, mode);
    // The mode is marked sent whatever send_show_mode returned.
    record.show_mode_origin.mark_sent();
  }
  slots = rk2207::show_mode_slots(mode);
  changes.changed(RecordPart::ShowMode);
  return true;
}

bool choose_lm5530(LinkSession& link, Lm5530State& record, RecordChanges& changes, std::uint8_t mode) {
  if (mode == record.show_mode) return false;
  record.show_mode = mode;
  record.window_slots = lm5530::show_mode_slots(mode);
  changes.changed(RecordPart::ShowMode);
  // The views have already heard of the mode; when the send fails the origin is forgotten, so
  // views draw it as not known.
  if (lm5530_exchanges::send_show_mode(link, mode)) {
    record.show_mode_origin.mark_sent();
  } else {
    record.show_mode_origin.forget();
  }
  return true;
}

}  // namespace vela::show_mode_changes
