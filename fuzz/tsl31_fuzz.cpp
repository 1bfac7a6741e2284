// Under-monitor display datagrams of version 3.1 from a vision mixer or a
// router: whole 18-byte packets read, broken ones skipped, nothing read past
// the datagram, and a datagram reads as its packets read one by one.
#include "fuzz_support.h"
#include "tsl_umd.h"

using namespace vela;

// Parses the whole input once with parse_tsl31, parses each aligned 18-byte slice again on its
// own, and requires the two results to match. Each message's tallies and brightness must then
// agree with its raw control byte, and its label must hold only printable ASCII.
VELA_FUZZ_QUIET_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Bytes datagram = fuzz::exact_copy(ByteView(data, size));
  const auto messages = tsl::parse_tsl31(datagram);
  // Integer division drops a trailing partial packet, so a 40-byte datagram may yield at most 2
  // messages.
  fuzz::check(messages.size() <= size / tsl::kTsl31PacketSize, "more messages than whole packets");

  std::vector<tsl::DisplayMessage> one_by_one;
  // The bound keeps the last slice whole: with 35 bytes only the slice at 0 is read and the 17
  // bytes from 18 are ignored.
  for (std::size_t at = 0; at + tsl::kTsl31PacketSize <= size; at += tsl::kTsl31PacketSize) {
    const auto read = tsl::parse_tsl31(fuzz::exact_copy(ByteView(datagram).subspan(at, tsl::kTsl31PacketSize)));
    fuzz::check(read.size() <= 1, "one packet read as several messages");
    one_by_one.insert(one_by_one.end(), read.begin(), read.end());
  }
  fuzz::check(one_by_one == messages, "a datagram reads differently from its packets one by one");

  for (const tsl::DisplayMessage& message : messages) {
    fuzz::check(message.index <= tsl::kTsl31MaxAddress, "a display address past 126");
    // With bits 6 and 7 clear, raw_control >> 4 can only be 0 to 3; for example, control 0x33
    // gives program, preview and brightness 3.
    fuzz::check(message.raw_control < 0x40, "a control byte with bit 6 or 7 set was taken");
    fuzz::check(message.program == ((message.raw_control & 1) != 0), "program is not tally 1");
    fuzz::check(message.preview == ((message.raw_control & 2) != 0), "preview is not tally 2");
    fuzz::check(message.brightness == (message.raw_control >> 4), "brightness is not bits 4-5");
    fuzz::check(message.label.size() <= tsl::kTsl31TextSize, "a label longer than the packet's text");
    fuzz::check(message.label.empty() || message.label.back() != u' ', "a label ending in padding");
    for (const char16_t unit : message.label)
      fuzz::check(unit >= 0x20 && unit <= 0x7E, "a label byte outside printable ASCII");
  }
  return 0;
}
