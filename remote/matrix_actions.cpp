// The matrix's remote actions: a route (one input to some outputs), ONE TO
// ALL, ONE TO ONE and the button lock, under the routing tab's rule that a
// locked matrix takes no route.
#include <array>

#include "device_records.h"
#include "matrix_exchanges.h"
#include "matrix_protocol.h"
#include "matrix_route_changes.h"
#include "record_changes.h"
#include "remote_actions.h"

namespace vela::remote {
namespace {

// "route <input> <output>...": the outputs are marked with the input, as
// the routing tab marks them, and the tab's text for the input goes out.
ActionResult route(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t input = int_at(arguments, 0);
  if (input < 1 || input > matrix::kInputCount) return ActionResult::wrong_arguments("an input is 1 to 8");
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::int32_t output = int_at(arguments, i);
    if (output < 1 || output > matrix::kOutputCount) return ActionResult::wrong_arguments("an output is 1 to 8");
  }
  MatrixState& state = target.records.matrix;
  if (state.m_buttons_locked != 0) return ActionResult::refused("the matrix's buttons are locked");
  if (!matrix_exchanges::text_carrier_ready(target.link)) return ActionResult::not_sent("the serial port is not open");
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    state.m_routes[static_cast<std::size_t>(int_at(arguments, i) - 1)] = static_cast<std::uint8_t>(input);
  }
  const std::string text = matrix::route_text(static_cast<std::uint8_t>(input), state.m_routes);
  if (!matrix_exchanges::send_route_text(target.link, state, text)) {
    return ActionResult::not_sent("the routing text did not leave");
  }
  target.changes.changed(RecordPart::Matrix);
  return ActionResult::done();
}

// "lock 1" locks the buttons, "lock 0" frees them, as the LOCK key does.
ActionResult lock(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t value = int_at(arguments, 0);
  if (value != 0 && value != 1) return ActionResult::wrong_arguments("the lock is 0 or 1");
  MatrixState& state = target.records.matrix;
  state.m_buttons_locked = static_cast<std::uint8_t>(value);
  const bool left = matrix_exchanges::set_lock(target.link, state.m_buttons_locked);
  if (left) state.lock_origin.mark_sent();
  target.changes.changed(RecordPart::Matrix);
  return left ? ActionResult::done() : ActionResult::not_sent("the lock did not leave");
}

ActionResult routed(matrix_route_changes::Outcome outcome) {
  using Outcome = matrix_route_changes::Outcome;
  switch (outcome) {
    case Outcome::Sent:
      return ActionResult::done();
    case Outcome::Locked:
      return ActionResult::refused("the matrix's buttons are locked");
    case Outcome::PortClosed:
      return ActionResult::not_sent("the serial port is not open");
    case Outcome::NotSent:
      break;
  }
  return ActionResult::not_sent("the routing text did not leave");
}

// "one_to_all <input>": ONE TO ALL with `input` chosen, without the page's
// question (the sender asked).
ActionResult one_to_all(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::optional<std::uint8_t> input = byte_within(arguments, 0, 1, matrix::kInputCount);
  if (!input) return ActionResult::wrong_arguments("an input is 1 to 8");
  return routed(matrix_route_changes::one_to_all(target.link, target.records.matrix, target.changes, *input));
}

ActionResult one_to_one(RemoteTarget& target, const std::vector<OscArgument>&) {
  return routed(matrix_route_changes::one_to_one(target.link, target.records.matrix, target.changes));
}

constexpr std::array kActions{
    Action{"matrix", "route", "ii+", route},
    Action{"matrix", "one_to_all", "i", one_to_all},
    Action{"matrix", "one_to_one", "", one_to_one},
    Action{"matrix", "lock", "i", lock},
};

}  // namespace

std::span<const Action> matrix_actions() { return kActions; }

}  // namespace vela::remote
