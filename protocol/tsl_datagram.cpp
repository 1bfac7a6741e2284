/*
 * Sorts a received UDP datagram into 3.1, 5.0 or neither by its fixed leading bytes, then hands it
 * whole to the matching reader; a refused 5.0 packet and an unrecognised datagram both yield no
 * messages.
 */
#include "tsl_datagram.h"

namespace vela::tsl {

DatagramVersion datagram_version(ByteView datagram) {
  const std::size_t size = datagram.size();
  if (size >= kTsl50HeaderSize) {
    const std::size_t byte_count = datagram[0] | (std::size_t{datagram[1]} << 8);
    // Example: a 20-byte 5.0 datagram must start 18, 0 (a PBC of 18), then version byte 0.
    if (byte_count == size - 2 && datagram[2] == 0) return DatagramVersion::Tsl50;
  }
  if (size == 0 || size % kTsl31PacketSize != 0) return DatagramVersion::Neither;
  for (std::size_t at = 0; at < size; at += kTsl31PacketSize) {
    if (datagram[at] < kTsl31HeaderBase || datagram[at] > kTsl31HeaderBase + kTsl31MaxAddress) {
      return DatagramVersion::Neither;
    }
  }
  return DatagramVersion::Tsl31;
}

std::vector<DisplayMessage> parse_tsl_datagram(ByteView datagram) {
  switch (datagram_version(datagram)) {
    case DatagramVersion::Tsl31:
      return parse_tsl31(datagram);
    case DatagramVersion::Tsl50:
      if (auto packet = parse_tsl50(datagram)) return std::move(packet->messages);
      return {};
    case DatagramVersion::Neither:
      break;
  }
  return {};
}

}  // namespace vela::tsl
