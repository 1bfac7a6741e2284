// The show-mode devices' remote action: a show mode, as the mode keys pick it.
#include <array>

#include "device_records.h"
#include "remote_actions.h"
#include "show_mode_changes.h"

namespace vela::remote {
namespace {

// Both devices have keys for modes 0 to 15.
constexpr std::int32_t kModeKeys = 16;

ActionResult mode(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t value = int_at(arguments, 0);
  if (value < 0 || value >= kModeKeys) return ActionResult::wrong_arguments("a show mode is 0 to 15");
  const auto chosen = static_cast<std::uint8_t>(value);
  DeviceRecords& records = target.records;
  if (target.type == device_type::kRk2207) {
    show_mode_changes::choose_rk2207(target.link, records.rk2207, records.rk2207_window_slots, target.changes, chosen);
  } else {
    show_mode_changes::choose_lm5530(target.link, records.lm5530, target.changes, chosen);
  }
  return ActionResult::done();
}

constexpr std::array kActions{
    Action{"show", "mode", "i", mode},
};

}  // namespace

std::span<const Action> show_actions() { return kActions; }

}  // namespace vela::remote
