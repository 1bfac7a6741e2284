#pragma once
// A TSL 5.0 decoder of the tests' own, written from the published packet
// layout and sharing nothing with the panel's reader: what a tally light or
// another multiviewer reads from the panel's packets. Every field it checks
// on the way is a test expectation.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "frame.h"

namespace vela::test {

struct Decoded {
  std::uint16_t index;
  int right, text, left, brightness;
  std::u16string label;
  bool operator==(const Decoded&) const = default;
};

struct DecodedPacket {
  std::uint16_t screen;
  bool utf16;
  std::vector<Decoded> displays;
};

inline DecodedPacket decode(const Bytes& p) {
  auto u16 = [&p](std::size_t at) { return static_cast<std::uint16_t>(p.at(at) | (p.at(at + 1) << 8)); };
  EXPECT_EQ(u16(0) + 2u, p.size()) << "PBC counts the bytes after it";
  EXPECT_LE(p.size(), 2048u);
  EXPECT_EQ(p.at(2), 0) << "VER";
  EXPECT_EQ(p.at(3) & ~1, 0) << "FLAGS: only UTF-16 may be set";
  DecodedPacket out{u16(4), (p.at(3) & 1) != 0, {}};
  for (std::size_t at = 6; at < p.size();) {
    const std::uint16_t control = u16(at + 2);
    const std::size_t length = u16(at + 4);
    EXPECT_EQ(control & 0xFF00, 0) << "bits 8-15 zero, display text follows";
    Decoded d{u16(at), control & 3, (control >> 2) & 3, (control >> 4) & 3, (control >> 6) & 3, {}};
    at += 6;
    if (out.utf16) {
      EXPECT_EQ(length % 2, 0u);
      for (std::size_t i = 0; i < length; i += 2) d.label.push_back(static_cast<char16_t>(u16(at + i)));
    } else {
      for (std::size_t i = 0; i < length; ++i) {
        EXPECT_TRUE(p.at(at + i) >= 0x20 && p.at(at + i) <= 0x7E) << "ASCII text";
        d.label.push_back(p.at(at + i));
      }
    }
    at += length;
    EXPECT_LE(at, p.size());
    out.displays.push_back(d);
  }
  return out;
}

}  // namespace vela::test
