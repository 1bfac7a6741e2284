/*
 * Records every trace entry into one fixed ring of slots for the whole process, under a single
 * mutex. claim_slot picks the slot by sequence number modulo the ring size and resets its fields
 * while keeping its buffers. The record_* calls then fill in the carrier's fields, and since()
 * copies out whichever requested records the ring still holds. TraceSendsTo sets a thread-local
 * device that claim_slot copies into Sent records only; nested scopes restore the outer device
 * when they end.
 */
#include "trace.h"

#include <arpa/inet.h>

#include <algorithm>
#include <chrono>

namespace vela {
namespace {

std::int64_t wall_clock_us() {
  using namespace std::chrono;
  return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

bool over_serial(ReplyWindowKind kind) {
  return kind == ReplyWindowKind::SerialSearch || kind == ReplyWindowKind::SerialReply;
}

// Whom this thread's sends go to, while a TraceSendsTo lives.
thread_local std::optional<TraceDevice> sends_to;

}  // namespace

// The outer value is saved so that nested scopes on one thread unwind correctly; being
// thread_local, it never touches other threads' sends.
TraceSendsTo::TraceSendsTo(TraceDevice device) : outer_(sends_to) { sends_to = device; }

TraceSendsTo::~TraceSendsTo() { sends_to = outer_; }

std::optional<TraceDevice> TraceRecord::device() const {
  // A frame's own header wins: bytes naming type 3, id 7 give that device even if sent_to names
  // another.
  if (const std::optional<TraceHeader> named = header()) return TraceDevice{named->device_type, named->device_id};
  return sent_to;
}

std::optional<TraceHeader> TraceRecord::header() const {
  // NoReply records carry no bytes, so their header is what the window asked for.
  if (direction == TraceDirection::NoReply) return asked;
  // Too short to reach the code byte, or not opening with both start bytes: the bytes are no frame
  // and name nothing.
  if (bytes.size() <= frame::kCodeOffset || bytes[0] != frame::kStart0 || bytes[1] != frame::kStart1) {
    return std::nullopt;
  }
  return TraceHeader{bytes[frame::kTypeOffset], bytes[frame::kIdOffset], bytes[frame::kCodeOffset]};
}

// A capacity of 0 becomes 1, so the modulo in claim_slot never divides by zero.
ProtocolTrace::ProtocolTrace(std::size_t capacity) : ring_(std::max<std::size_t>(capacity, 1)) {}

TraceRecord& ProtocolTrace::claim_slot(TraceDirection direction, TraceCarrier carrier) {
  // With a ring of 4 and next_ at 6, record 6 lands in slot 2 and overwrites record 2.
  TraceRecord& slot = ring_[next_ % ring_.size()];
  slot.sequence = next_++;
  slot.time_us = wall_clock_us();
  slot.direction = direction;
  slot.carrier = carrier;
  slot.ipv4 = 0;
  slot.port = 0;
  // clear() keeps each buffer's capacity, so once a slot has grown, reusing it allocates nothing.
  slot.serial_port.clear();
  slot.bytes.clear();
  slot.purpose = "";
  slot.asked = {};
  slot.window_ms = 0;
  // Only sent records take this thread's TraceSendsTo device; received and NoReply ones get none.
  slot.sent_to = direction == TraceDirection::Sent ? sends_to : std::nullopt;
  return slot;
}

void ProtocolTrace::record_udp(TraceDirection direction, const sockaddr_in& peer, ByteView bytes) {
  const std::lock_guard lock(mutex_);
  TraceRecord& slot = claim_slot(direction, TraceCarrier::Udp);
  slot.ipv4 = ntohl(peer.sin_addr.s_addr);
  slot.port = ntohs(peer.sin_port);
  slot.bytes.assign(bytes.begin(), bytes.end());
}

void ProtocolTrace::record_serial(TraceDirection direction, const std::string& port, ByteView bytes) {
  const std::lock_guard lock(mutex_);
  TraceRecord& slot = claim_slot(direction, TraceCarrier::Serial);
  slot.serial_port.assign(port);
  slot.bytes.assign(bytes.begin(), bytes.end());
}

void ProtocolTrace::record_no_reply(const ReplyWindow& window) {
  in_addr address{};
  // The address is parsed before the lock is taken, so the mutex covers only the slot write; a
  // text that fails to parse leaves ipv4 at 0.
  const bool has_address = inet_pton(AF_INET, window.device.address_text().c_str(), &address) == 1;
  const std::lock_guard lock(mutex_);
  TraceRecord& slot =
      claim_slot(TraceDirection::NoReply, over_serial(window.kind) ? TraceCarrier::Serial : TraceCarrier::Udp);
  if (has_address) slot.ipv4 = ntohl(address.s_addr);
  slot.purpose = window.purpose;
  slot.asked = {window.device.type, window.device.id, window.code};
  slot.window_ms = window.window_ms;
}

std::size_t ProtocolTrace::held_bytes() const {
  const std::lock_guard lock(mutex_);
  std::size_t held = 0;
  // Capacity rather than size, since cleared slots still hold their buffers.
  for (const TraceRecord& slot : ring_) held += slot.bytes.capacity() + slot.serial_port.capacity();
  return held;
}

std::vector<TraceRecord> ProtocolTrace::since(std::uint64_t from) const {
  const std::lock_guard lock(mutex_);
  // With a ring of 8192 and next_ at 10000, the oldest held record is 1808, so since(0) returns
  // 1808 through 9999.
  const std::uint64_t oldest = next_ > ring_.size() ? next_ - ring_.size() : 0;
  std::vector<TraceRecord> records;
  for (std::uint64_t n = std::max(from, oldest); n < next_; ++n) records.push_back(ring_[n % ring_.size()]);
  return records;
}

std::uint64_t ProtocolTrace::next_sequence() const {
  const std::lock_guard lock(mutex_);
  return next_;
}

ProtocolTrace& protocol_trace() {
  // A function-local static, built once on first use with the default capacity.
  static ProtocolTrace trace;
  return trace;
}

}  // namespace vela
