/*
 * Runs one request/reply over UDP. exchange_udp first builds the read's key and asks late_answers
 * how long to hold off. It opens a shown reply window covering the hold-off plus the wait,
 * optionally prepares the socket, then sits out and drains late answers before sending. It polls
 * until a datagram from the destination address passes the rule and the decodable hook, or the
 * window expires. Every path then reports the end to late_answers, closes the shown window with
 * its outcome and optionally closes the link.
 */
#include "udp_exchange.h"

#include <thread>

#include "deadline.h"
#include "diagnostics.h"
#include "reply_window.h"

namespace vela {

namespace {

// The read an exchange makes: where its request goes and what it takes.
ReadKey read_key(const UdpLink& link, const DeviceEntry* current_device, const UdpExchangeOptions& options) {
  // A kept socket uses the link's present destination; a prepared one uses the chosen device's
  // address, and the key stays empty when there is none.
  std::string device;
  if (!options.prepare_socket) {
    device = address_text(link.address_record);
  } else if (current_device) {
    device = current_device->address_text();
  }
  return {std::move(device), static_cast<int>(options.rule), options.code};
}

void drain(UdpLink& link, Bytes& buffer) {
  // Discards everything queued, oversized datagrams included, until poll finds nothing.
  while (link.poll(buffer.data(), buffer.size()).kind != Received::Kind::Nothing) {
  }
}

// Listens out the hold-off, throwing away what arrives: answers to an
// earlier request of the same read.
void sit_out_late_answers(UdpLink& link, Bytes& buffer, int hold_off_ms) {
  const Deadline hold_off(hold_off_ms);
  while (!hold_off.expired()) {
    drain(link, buffer);
    // Sleeps until input arrives or the hold-off ends; what arrives is drained on the next pass.
    link.wait_readable(hold_off);
  }
}

}  // namespace

bool passes_reply_rule(ByteView datagram, const UdpExchangeOptions& options) {
  return options.rule == ReplyRule::Code ? passes_code_rule(datagram, options.code) : passes_framing_rule(datagram);
}

std::optional<Bytes> exchange_udp(UdpLink& link, const DeviceEntry* current_device, ByteView request,
                                  const UdpExchangeOptions& options) {
  const ReadKey read = read_key(link, current_device, options);
  const int hold_off_ms = link.late_answers.hold_off_ms(read, tick_ms());
  // The shown window spans both phases: a hold-off of 50 and a window of 200 show 250 ms.
  OpenReplyWindow shown(ReplyWindowKind::UdpReply, options.purpose, request, hold_off_ms + options.window_ms,
                        current_device);
  if (options.prepare_socket) link.prepare_command_socket(current_device);
  Bytes buffer(options.buffer_size, 0);
  if (hold_off_ms > 0) sit_out_late_answers(link, buffer, hold_off_ms);
  // Drains again after a hold-off, because datagrams can arrive between the last wait and here.
  if (options.drain_before_send || hold_off_ms > 0) drain(link, buffer);
  // Started before the send; start_window_after_send restarts it so that the send's own time is
  // not counted.
  Deadline window(options.window_ms);
  link.send(request);
  if (options.start_window_after_send) window.restart();
  if (options.pause_after_send) std::this_thread::sleep_for(std::chrono::milliseconds(kCommandPauseMs));

  std::optional<Bytes> accepted;
  while (!accepted) {
    if (window.expired()) {
      diag("wait time over \n");
      break;
    }
    const Received received = link.poll(buffer.data(), buffer.size());
    if (received.kind == Received::Kind::Nothing) {
      link.wait_readable(window);
      continue;
    }
    // poll has already written the diagnostic; the wait continues.
    if (received.kind == Received::Kind::Oversized) continue;
    // Another device's answer (a late one to an earlier read) is not this
    // device's, whatever it says.
    if (!link.last_source_is_destination()) {
      diag("datagram from %s, not from the device asked (%s), passed over \n", link.last_source_text().c_str(),
           address_text(link.address_record).c_str());
      continue;
    }
    if (options.log_received_length) diag("recv len is %d \n", static_cast<int>(received.length));
    const ByteView datagram(buffer.data(), received.length);
    if (!passes_reply_rule(datagram, options)) {
      if (options.rejected_diagnostic) diag("%s", options.rejected_diagnostic);
      continue;
    }
    // The hook writes its own diagnostic, so nothing is written here.
    if (options.decodable && !options.decodable(datagram)) continue;
    accepted = Bytes(datagram.begin(), datagram.end());
  }
  // Called whether or not a reply was accepted, so the next read of the same key can judge its
  // hold-off.
  link.late_answers.exchange_ended(read, tick_ms());
  shown.close(accepted ? ReplyWindowOutcome::Replied : ReplyWindowOutcome::NothingAccepted);
  if (options.close_after) link.close();
  return accepted;
}

}  // namespace vela
