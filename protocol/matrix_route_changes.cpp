/*
 * Carries out ONE TO ALL and ONE TO ONE. Each first refuses when the buttons are locked or no text
 * can leave now. It then rewrites the marked routes, sends its fixed routing text through
 * send_route_text and announces the matrix part, whether the text left or not.
 */
#include "matrix_route_changes.h"

#include "diagnostics.h"
#include "link_session.h"
#include "matrix_exchanges.h"
#include "matrix_protocol.h"
#include "record_changes.h"

namespace vela::matrix_route_changes {

bool ready_to_send(const LinkSession& link) {
  diag("m_eState = %d \n", link.connection_mode());
  return matrix_exchanges::text_carrier_ready(link);
}

Outcome one_to_all(LinkSession& link, MatrixState& state, RecordChanges& changes, std::uint8_t input) {
  // The lock is checked before the carrier, so a locked matrix whose serial port is closed still
  // reports Locked.
  if (state.m_buttons_locked != 0) return Outcome::Locked;
  if (!ready_to_send(link)) return Outcome::PortClosed;
  // Every output is marked, and counts as applied only once the text left.
  state.m_routes.fill(input);
  const bool left = matrix_exchanges::send_route_text(link, state, matrix::one_to_all_text(input));
  if (left) diag("send data ok \n");
  // The matrix is announced for NotSent as well, because m_routes has already changed.
  changes.changed(RecordPart::Matrix);
  return left ? Outcome::Sent : Outcome::NotSent;
}

Outcome one_to_one(LinkSession& link, MatrixState& state, RecordChanges& changes) {
  if (state.m_buttons_locked != 0) return Outcome::Locked;
  diag("m_p_glo_main_set_or_get_dlg->m_matrix_input = %d \n ", state.m_chosen_input);
  diag("ch = %d \n ", 200);
  if (!ready_to_send(link)) return Outcome::PortClosed;
  for (int j = 1; j <= matrix::kOutputCount; ++j) state.m_routes[j - 1] = static_cast<std::uint8_t>(j);
  const bool left = matrix_exchanges::send_route_text(link, state, matrix::kOneToOneText);
  // The chosen input is cleared whether the text left or not.
  state.m_chosen_input = 0;
  changes.changed(RecordPart::Matrix);
  return left ? Outcome::Sent : Outcome::NotSent;
}

}  // namespace vela::matrix_route_changes
