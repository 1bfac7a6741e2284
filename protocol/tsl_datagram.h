#pragma once
// One UDP datagram of under-monitor display messages, whichever of the two
// versions it is in: the panel takes 3.1 and 5.0 on the same port.
#include <vector>

#include "frame.h"
#include "tsl_umd.h"

namespace vela::tsl {

enum class DatagramVersion { Tsl31, Tsl50, Neither };

// Which version a datagram is, by what each version fixes at its start:
// - 5.0: at least a header, a little-endian byte count (PBC) equal to the
//   datagram's length minus its own two bytes, then version byte 0.
// - 3.1: a whole number of 18-byte packets, each starting with a header
//   byte 0x80 to 0xFE (0x80 + display address 0 to 126).
// The 5.0 test is taken first: a 3.1 datagram passes it only when its first
// label starts with a NUL byte and its header and control bytes happen to
// spell the datagram's length, which no sender's label does; a 5.0 datagram
// never passes the 3.1 test unless its length is a multiple of 18 and its
// bytes 0, 18, 36... all fall in 0x80 to 0xFE, which the 5.0 test already
// took. Anything else is neither and is dropped whole.
DatagramVersion datagram_version(ByteView datagram);

// The display messages of a datagram of either version; none for a datagram
// that is neither, or a 5.0 packet the reader refuses.
std::vector<DisplayMessage> parse_tsl_datagram(ByteView datagram);

}  // namespace vela::tsl
