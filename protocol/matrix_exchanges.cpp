/*
 * Sends matrix route texts and reads or sets the button lock. In serial mode, text goes as raw
 * bytes on the serial port; in any other mode it goes as a UDP frame. A route text that left is
 * also parsed into the state's sent routes. The lock read waits for a framed reply that decodes;
 * it then stores the lock and confirms its origin, or forgets that origin when no such reply
 * comes.
 */
#include "matrix_exchanges.h"

#include <optional>

#include "diagnostics.h"
#include "link_session.h"
#include "matrix_protocol.h"
#include "trace.h"
#include "udp_exchange.h"

namespace vela::matrix_exchanges {

bool text_carrier_ready(const LinkSession& link) {
  // Any non-serial mode counts as ready; serial mode also needs the port to be open.
  return link.connection_mode() != connection_mode::kSerial || link.serial_port().is_open();
}

bool send_text(LinkSession& link, const std::string& text) {
  const ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  // A route text names no device: the trace learns it from here.
  std::optional<TraceSendsTo> attributed;
  if (const DeviceEntry* device = link.current_device()) attributed.emplace(TraceDevice{device->type, device->id});
  if (link.connection_mode() == connection_mode::kSerial) return link.send_serial_bytes(bytes);
  return link.send_udp_frame(bytes, matrix::kTextPauseMs);
}

bool send_route_text(LinkSession& link, MatrixState& state, const std::string& text) {
  if (!send_text(link, text)) return false;
  // Routes are recorded only after the text has left. A text that does not parse still returns
  // true.
  if (const auto command = matrix::parse_route_text(text)) matrix::apply_route_command(*command, state.m_sent_routes);
  return true;
}

bool query_lock(LinkSession& link, MatrixState& state) {
  UdpExchangeOptions options;
  options.rule = ReplyRule::Framing;
  options.window_ms = matrix::kLockWindowMs;
  // There is no diagnostic for rejected datagrams, because the decodable check writes its own.
  options.rejected_diagnostic = nullptr;
  options.purpose = "lock read";
  // A framed datagram too short to hold the lock (an echo of the query
  // itself) is passed over; the wait goes on.
  options.decodable = [](ByteView datagram) {
    if (matrix::read_lock_reply(datagram)) return true;
    diag("lock reply of %d bytes carries no lock, not decoded \n", static_cast<int>(datagram.size()));
    return false;
  };
  const Bytes request = link.build_request(frame::kLinkUdp, matrix::code::kLockQuery);
  if (const auto reply = exchange_udp(link.udp_link(), link.current_device(), request, options)) {
    state.m_buttons_locked = *matrix::read_lock_reply(*reply);
    diag(" m_p_glo_main_set_or_get_dlg->m_matrix_btn_lock %d\n", state.m_buttons_locked);
    state.lock_origin.confirm();
    return true;
  }
  // Without a reply, the stored lock value stays as it was, but its origin is forgotten.
  state.lock_origin.forget();
  return false;
}

bool set_lock(LinkSession& link, std::uint8_t value) {
  // The lock is sent over UDP only, whatever the connection mode.
  return link.send_command(matrix::code::kLockSet, matrix::lock_payload(value), /*udp_only=*/true);
}

}  // namespace vela::matrix_exchanges
