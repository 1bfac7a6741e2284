// Telling a 3.1 datagram from a 5.0 one on the one UDP port, from byte
// fixtures, and reading each through its own version's reader.
#include <gtest/gtest.h>

#include "hex_text.h"
#include "tsl_datagram.h"

namespace vela::test {
namespace {

using tsl::DatagramVersion;

struct VersionCase {
  const char* name;
  std::string hex;
  DatagramVersion expected;
};

// "CAM 1" as 3.1 packets: header 0x80 + address, control, 16 text bytes.
const std::string kTsl31Cam1 =
    "81"
    "01"
    "43414d2031"
    "2020202020202020202020";
// Header 0xFE gives address 0xFE - 0x80 = 126, the highest a 3.1 header can carry.
const std::string kTsl31Cam2 =
    "fe"
    "02"
    "43414d2032"
    "2020202020202020202020";
// A 5.0 packet: PBC 0x000f, VER 0, FLAGS 0, SCREEN 0, one message (INDEX 2,
// CONTROL text tally red = 0x0004, LENGTH 5, "CAM 3").
const std::string kTsl50Cam3 =
    "0f00"
    "00"
    "00"
    "0000"
    "0200"
    "0400"
    "0500"
    "43414d2033";

// Only whole 18-byte 3.1 packets, each with a header from 0x80 to 0xFE, count as 3.1: one extra
// byte, one byte short (34 hex digits is 17 bytes), a 0xff or a 0x7f header makes the datagram
// Neither. A 5.0 datagram needs VER 0 and a PBC equal to the bytes after it: 15 (0x0f) for the
// fixture, 4 for a header alone. 0x0e is one short and fails. Five bytes with PBC 3 falls below
// the header.
TEST(TslDatagram, TellsTheVersionsApart) {
  const std::vector<VersionCase> cases{
      {"one 3.1 packet", kTsl31Cam1, DatagramVersion::Tsl31},
      {"two 3.1 packets, the second at address 126", kTsl31Cam1 + kTsl31Cam2, DatagramVersion::Tsl31},
      {"a 5.0 packet", kTsl50Cam3, DatagramVersion::Tsl50},
      {"a 5.0 header alone",
       "0400"
       "00"
       "00"
       "0000",
       DatagramVersion::Tsl50},
      {"5.0 with a PBC one short",
       "0e00"
       "00"
       "00"
       "0000"
       "0200"
       "0400"
       "0500"
       "43414d2033",
       DatagramVersion::Neither},
      {"5.0 with version 1",
       "0f00"
       "01"
       "00"
       "0000"
       "0200"
       "0400"
       "0500"
       "43414d2033",
       DatagramVersion::Neither},
      {"3.1 with a stray byte after it", kTsl31Cam1 + "00", DatagramVersion::Neither},
      {"3.1 cut short", kTsl31Cam1.substr(0, 34), DatagramVersion::Neither},
      {"3.1 whose second header is 0xff", kTsl31Cam1 + "ff" + kTsl31Cam2.substr(2), DatagramVersion::Neither},
      {"3.1 whose header is below 0x80", "7f" + kTsl31Cam1.substr(2), DatagramVersion::Neither},
      {"nothing", "", DatagramVersion::Neither},
      {"five bytes", "0300000000", DatagramVersion::Neither},
  };
  for (const VersionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tsl::datagram_version(parse_hex(c.hex)), c.expected);
  }
}

// The 3.1 control byte 0x01 reads as program and 0x02 as preview, and the second packet's address
// is 126. The 5.0 text tally red reads as program.
TEST(TslDatagram, ReadsEachVersionWithItsReader) {
  const auto from31 = tsl::parse_tsl_datagram(parse_hex(kTsl31Cam1 + kTsl31Cam2));
  ASSERT_EQ(from31.size(), 2u);
  EXPECT_EQ(from31[0].index, 1);
  EXPECT_EQ(from31[0].label, u"CAM 1");
  EXPECT_TRUE(from31[0].program);
  EXPECT_EQ(from31[1].index, 126);
  EXPECT_TRUE(from31[1].preview);

  const auto from50 = tsl::parse_tsl_datagram(parse_hex(kTsl50Cam3));
  ASSERT_EQ(from50.size(), 1u);
  EXPECT_EQ(from50[0].index, 2);
  EXPECT_EQ(from50[0].label, u"CAM 3");
  EXPECT_TRUE(from50[0].program);

  // A datagram that is neither version yields no messages at all, not the 3.1 packets before the
  // stray byte.
  EXPECT_TRUE(tsl::parse_tsl_datagram(parse_hex(kTsl31Cam1 + "00")).empty());
}

}  // namespace
}  // namespace vela::test
