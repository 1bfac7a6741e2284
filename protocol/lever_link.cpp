/*
 * Connects the lever worker to the link and to the switcher record. lever_sender builds the
 * worker's sender, and apply_lever_event folds the worker's events into the record.
 */
#include "lever_link.h"

#include <array>

#include "link_session.h"
#include "record_changes.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"

namespace vela {

LeverWorker::Sender lever_sender(LinkSession& link) {
  // The link is captured by reference, so it must outlive the sender. The payload is the direction
  // followed by the value.
  return [&link](std::uint8_t direction, std::uint8_t value) {
    const std::array<std::uint8_t, 2> payload{direction, value};
    link.udp_link().send(link.build_request(frame::kLinkUdp, switcher::code::kTransitionPosition, payload));
  };
}

void apply_lever_event(SwitcherState& state, RecordChanges& changes, const LeverEvent& event) {
  // Only Started marks a transition as running; Returned and Completed both clear it.
  state.transition_running = event.kind == LeverEvent::Kind::Started ? 1 : 0;
  state.transition_direction = event.direction;
  if (event.kind == LeverEvent::Kind::Completed) {
    // On completion the notice comes through swap_program_preview, which is given the changes;
    // otherwise it is raised here.
    switcher_exchanges::swap_program_preview(state, changes);
  } else {
    changes.changed(RecordPart::Switcher);
  }
}

}  // namespace vela
