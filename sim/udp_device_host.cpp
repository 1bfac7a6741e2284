/*
 * Hosts one device on its own UDP endpoint. on_readable drains the socket and passes each datagram
 * through the received impairment, or straight on when there is none, into take. take decodes a
 * frame, lets cutting-in hosts answer first, has the device handle and log it, and replies unless
 * this device itself cuts in. Replies go through send_reply, where a hostile sender may strike
 * first, then through the delivery plan built from the device's faults, and each datagram finally
 * through the sent impairment.
 */
#include "udp_device_host.h"

#include <poll.h>

#include <cstdio>

#include "reply_delivery.h"

namespace vela::sim {

UdpDeviceHost::UdpDeviceHost(EventLoop& loop, FrameLog& log, std::unique_ptr<Device> device, std::uint16_t port)
    : loop_(loop), log_(log), device_(std::move(device)), endpoint_(device_->config().addr, port) {
  const Faults& faults = device_->config().faults;
  // The hostile sender exists only when the device's faults ask for it, with the flood count taken
  // from hostile_flood.
  if (faults.hostile)
    hostile_ = std::make_unique<HostileSender>(device_->config().addr, static_cast<std::size_t>(faults.hostile_flood));
  loop_.watch(endpoint_.fd(), POLLIN, [this](short) { on_readable(); });
}

std::string UdpDeviceHost::announce_line() const {
  char identity[32];
  // For type 0xA1 and id 1 this writes " type=0xA1 id=1"; snprintf cuts the text short rather than
  // overrun the 32 bytes.
  std::snprintf(identity, sizeof identity, " type=0x%02X id=%u", device_->config().type, device_->config().id);
  return "udp " + device_->name() + " " + endpoint_.local_text() + identity;
}

void UdpDeviceHost::on_readable() {
  // Reads until receive gives nothing, so one wake-up handles every queued datagram.
  while (std::optional<Datagram> datagram = endpoint_.receive()) {
    // The datagram is moved into the task, which owns it until pass_through runs it.
    pass_through(loop_, impairment_ ? &impairment_->received : nullptr,
                 [this, received = std::move(*datagram)] { take(received); });
  }
}

void UdpDeviceHost::take(const Datagram& datagram) {
  const LogOrigin origin{carrier_name(Carrier::Udp), endpoint_text(datagram.from), device_->name()};
  if (std::optional<Frame> frame = Frame::from_bytes(datagram.bytes)) {
    // Cutting-in hosts answer from their own sockets before this device does, and their answers
    // are not logged here.
    for (UdpDeviceHost* other : cutting_in_) other->answer(*frame, datagram.from);
    Answer answer = device_->handle(*frame);
    log_.frame(origin, frame->bytes(), frame->code(), device_->command_name(frame->code()), answer.note);
    // A device that cuts in answers only what others are asked.
    if (!device_->config().faults.cuts_in) send_reply(&*frame, answer.reply, datagram.from);
  } else {
    // Bytes that are not a frame go to handle_text; without a request frame the hostile sender
    // does not strike.
    Answer answer = device_->handle_text(datagram.bytes);
    log_.text(origin, datagram.bytes, answer.note);
    send_reply(nullptr, answer.reply, datagram.from);
  }
}

void UdpDeviceHost::answer(const Frame& request, const sockaddr_in& to) {
  send_reply(&request, device_->handle(request).reply, to);
}

void UdpDeviceHost::send_reply(const Frame* request, const std::optional<Bytes>& reply, const sockaddr_in& to) {
  if (hostile_ && request) hostile_->strike(*request, reply, to, [this, to](const Bytes& bytes) { send_datagram(to, bytes); });
  // With no reply nothing more is sent, although a hostile strike may already have gone out.
  if (!reply) return;
  deliver(loop_, plan_transmissions(device_->config().faults, Carrier::Udp, *reply),
          [this, to](const Bytes& bytes) { send_datagram(to, bytes); });
}

void UdpDeviceHost::send_datagram(const sockaddr_in& to, const Bytes& bytes) {
  // to and bytes are captured by value, so the send does not depend on the caller's copies.
  pass_through(loop_, impairment_ ? &impairment_->sent : nullptr,
               [this, to, bytes] { endpoint_.send_to(to, bytes); });
}

}  // namespace vela::sim
