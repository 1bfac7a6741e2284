/*
 * Sends switcher commands over the link's UDP connection. Most commands are sent without waiting
 * for a reply: send builds the request, sends it and pauses for kCommandPauseMs, reporting only
 * whether it left. Camera names instead wait for an acknowledgement in a reply window and report
 * accepted, refused or no answer. Bus presses are first worked out by switcher_bus on a
 * SwitcherState. RecordChanges is told when the record of presses or names changes.
 */
#include "switcher_exchanges.h"

#include <chrono>
#include <thread>

#include "diagnostics.h"
#include "link_session.h"
#include "record_changes.h"
#include "reply_window.h"
#include "switcher_protocol.h"
#include "switcher_tables.h"
#include "udp_exchange.h"

namespace vela::switcher_exchanges {
namespace {

namespace camera_name = switcher::camera_name;

// A reply must carry the camera-name code within camera_name::kWindowMs. Waiting datagrams are
// drained before sending. `decodable` accepts only datagrams that read_camera_name_ack can read.
UdpExchangeOptions camera_name_exchange() {
  UdpExchangeOptions options;
  options.rule = ReplyRule::Code;
  options.code = switcher::code::kCameraName;
  options.window_ms = camera_name::kWindowMs;
  options.buffer_size = camera_name::kReceiveBuffer;
  options.pause_after_send = false;
  options.prepare_socket = false;
  options.close_after = false;
  options.drain_before_send = true;
  options.purpose = "camera name";
  options.decodable = [](ByteView datagram) {
    if (switcher::read_camera_name_ack(datagram)) return true;
    diag("the cmd is not right \n");
    return false;
  };
  return options;
}

// Valid indexes run from 0 to kCameraNameCount - 1. The public functions return NoAnswer for any
// other index without sending.
bool is_camera_index(int camera_index) { return camera_index >= 0 && camera_index < kCameraNameCount; }

CameraNameOutcome send_name(LinkSession& link, int camera_index, std::u16string_view name) {
  const Bytes request = link.build_request(frame::kLinkUdp, switcher::code::kCameraName,
                                           switcher::camera_name_payload(camera_index, name));
  // A refusal is an answer, yet no success: the wait is told as refused.
  ReplyVerdict verdict;
  // The outcome stays NoAnswer when exchange_udp returns no reply within the window.
  CameraNameOutcome outcome = CameraNameOutcome::NoAnswer;
  const auto reply = exchange_udp(link.udp_link(), link.current_device(), request, camera_name_exchange());
  if (reply) {
    const bool accepted = switcher::read_camera_name_ack(*reply) == switcher::CameraNameAnswer::Accepted;
    diag(accepted ? "send ok \n" : "send error \n");
    if (accepted) {
      verdict.accepted();
      outcome = CameraNameOutcome::Accepted;
    } else {
      // A refusal passes the reply's status byte, at kStatusOffset, to the verdict.
      verdict.refused((*reply)[switcher::camera_name::kStatusOffset]);
      outcome = CameraNameOutcome::Refused;
    }
  }
  diag("read over \n");
  return outcome;
}

// The notes before, the command and the notes after; true when the command left.
bool send_press(LinkSession& link, const switcher_bus::Outcome& outcome) {
  for (const std::string& note : outcome.notes_before) diag("%s", note.c_str());
  const bool left = send(link, outcome.command.code, outcome.command.payload);
  for (const std::string& note : outcome.notes_after) diag("%s", note.c_str());
  return left;
}

}  // namespace

bool send(LinkSession& link, std::uint8_t command_code, ByteView payload) {
  const bool left = link.udp_link().send(link.build_request(frame::kLinkUdp, command_code, payload));
  // The pause follows every send, whether it left or not, so back-to-back commands are at least
  // kCommandPauseMs apart. The calling thread blocks for that time.
  std::this_thread::sleep_for(std::chrono::milliseconds(kCommandPauseMs));
  return left;
}

bool send_setting(LinkSession& link, std::uint8_t command_code, std::uint8_t value) {
  const std::uint8_t payload[] = {value};
  return send(link, command_code, payload);
}

bool send_key_colour(LinkSession& link, int channel, std::uint8_t value) {
  return send_setting(link, switcher::key_colour_code(channel), value);
}

bool send_pip_window_value(LinkSession& link, int value_index, std::uint16_t value) {
  // value_index must be a valid index into switcher::kPipCodes. The 16-bit value is sent as
  // switcher::u16_payload.
  return send(link, switcher::kPipCodes[static_cast<std::size_t>(value_index)], switcher::u16_payload(value));
}

switcher_bus::Outcome press(LinkSession& link, SwitcherState& state, RecordChanges& changes, switcher_bus::Press press,
                            std::uint8_t source) {
  // switcher_bus::press updates `state` in place. Unless the press is refused, the record is
  // marked changed whatever send_press returns; press_if_left is the form that depends on the
  // send.
  switcher_bus::Outcome outcome = switcher_bus::press(state, press, source);
  if (outcome.refused) return outcome;
  send_press(link, outcome);
  changes.changed(RecordPart::Switcher);
  return outcome;
}

bool press_if_left(LinkSession& link, SwitcherState& state, RecordChanges& changes, switcher_bus::Press press,
                   std::uint8_t source) {
  // Works on a copy, so a refused press or one whose command did not leave leaves `state`
  // untouched. The copy is kept only when the command left.
  SwitcherState pressed = state;
  const switcher_bus::Outcome outcome = switcher_bus::press(pressed, press, source);
  if (outcome.refused || !send_press(link, outcome)) return false;
  state = pressed;
  changes.changed(RecordPart::Switcher);
  return true;
}

// Changes only the record and sends nothing to the switcher.
void swap_program_preview(SwitcherState& state, RecordChanges& changes) {
  diag("%s", switcher_bus::kSwapNote);
  switcher_bus::swap_program_preview(state);
  changes.changed(RecordPart::Switcher);
}

CameraNameOutcome send_camera_name(LinkSession& link, const CameraNames& names, int camera_index) {
  if (!is_camera_index(camera_index)) return CameraNameOutcome::NoAnswer;
  // Sends the name already held in `names` for that camera, e.g. to resend it.
  return send_name(link, camera_index, names[static_cast<std::size_t>(camera_index)]);
}

CameraNameOutcome name_camera(LinkSession& link, CameraNames& names, RecordChanges& changes, int camera_index,
                              const std::u16string& name) {
  if (!is_camera_index(camera_index)) return CameraNameOutcome::NoAnswer;
  const CameraNameOutcome outcome = send_name(link, camera_index, name);
  std::u16string& kept = names[static_cast<std::size_t>(camera_index)];
  // The stored name is updated after an accepted send or no answer, but not after a refusal.
  // Nothing is marked changed when the name is the same.
  if (outcome != CameraNameOutcome::Refused && kept != name) {
    kept = name;
    changes.changed(RecordPart::CameraNames);
  }
  return outcome;
}

}  // namespace vela::switcher_exchanges
