// OSC datagrams to messages and back, against byte fixtures written from the
// OSC layout (padded strings, big-endian numbers).
#include <gtest/gtest.h>

#include "hex_text.h"
#include "osc_wire.h"

namespace vela {
namespace {

// "/vela/show/60:1/mode" ,i 5
const char* const kModeHex = "2f76656c612f73686f772f36303a312f6d6f6465000000002c69000000000005";
// "/vela/multiviewer/Gallery/label" ,is 3 "CAM 3"
const char* const kLabelHex =
    "2f76656c612f6d756c74697669657765722f47616c6c6572792f6c6162656c00"
    "2c6973000000000343414d2033000000";
// "/vela/switcher/Mixer/lever" ,f 0.5
const char* const kLeverHex = "2f76656c612f73776974636865722f4d697865722f6c6576657200002c6600003f000000";

// Strips spaces so a fixture may be written in spaced groups, then hands the text to parse_hex.
Bytes bytes_of(std::string hex) {
  std::erase(hex, ' ');
  return parse_hex(hex);
}

// Pairs a fixture datagram with the one message it must decode to and encode back from.
struct WireCase {
  const char* hex;
  OscMessage message;
};

TEST(OscWire, DatagramsDecodeAndEncodeAsTheLayoutSays) {
  const std::vector<WireCase> cases{
      {kModeHex, {"/vela/show/60:1/mode", {5}}},
      {kLabelHex, {"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}}},
      {kLeverHex, {"/vela/switcher/Mixer/lever", {0.5F}}},
  };
  // Each case checks both directions: decoding the bytes gives the message, and encoding the
  // message gives exactly those bytes.
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.message.address);
    const Bytes datagram = bytes_of(c.hex);
    EXPECT_EQ(decode_osc(datagram.data(), datagram.size()), c.message);
    // Compared as hex text so a mismatch prints readably byte by byte.
    EXPECT_EQ(to_hex(encode_osc(c.message)), to_hex(datagram));
  }
}

TEST(OscWire, WhatIsNotOneWholeMessageDecodesToNothing) {
  const Bytes whole = bytes_of(kModeHex);
  // The address of kModeHex is 20 characters padded to 24 bytes, so cutting at 22 ends inside its
  // padding, while dropping the last 2 bytes cuts the int argument short.
  const std::vector<Bytes> refused{
      {},
      Bytes(whole.begin(), whole.end() - 2),         // torn argument
      Bytes(whole.begin(), whole.begin() + 22),      // torn address
      bytes_of("2362756e646c65000000000000000001"),  // "#bundle" header
      bytes_of("76656c6100000000"),                  // no leading slash
  };
  for (const Bytes& datagram : refused) {
    EXPECT_EQ(decode_osc(datagram.data(), datagram.size()), std::nullopt) << to_hex(datagram);
  }
}

TEST(OscWire, AnArgumentOfAnotherTypeKeepsItsTag) {
  // "/a" ,d 1.0
  const Bytes datagram = bytes_of("2f6100002c6400003ff0000000000000");
  // A type tag with no alternative of its own ('d') still decodes, kept as OscOtherArgument
  // holding that tag instead of refusing the datagram.
  EXPECT_EQ(decode_osc(datagram.data(), datagram.size()), (OscMessage{"/a", {OscOtherArgument{'d'}}}));
}

}  // namespace
}  // namespace vela
