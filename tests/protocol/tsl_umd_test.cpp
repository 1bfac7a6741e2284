// Under-monitor display packets, both versions: good and broken packets
// each read into their display messages or refused, the 5.0 TCP stream
// unwrapped from reads cut anywhere, and the 5.0 packets the panel sends
// read back by a decoder of the test's own, written from the packet layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "tsl50_layout_decoder.h"
#include "tsl_umd.h"

namespace vela::test {
namespace {

using tsl::DisplayMessage;

// The bytes are copied unchanged, so a string holding UTF-8 or other high bytes reaches the reader
// as raw bytes.
Bytes ascii(const std::string& text) { return Bytes(text.begin(), text.end()); }

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// A 3.1 packet: header, control, 16 text bytes padded with spaces.
Bytes tsl31(std::uint8_t header, std::uint8_t control, const std::string& text) {
  // The text is cut at 16 bytes or padded with spaces to 16, so each packet is exactly 18 bytes.
  Bytes packet{header, control};
  Bytes padded = ascii(text);
  padded.resize(16, ' ');
  packet.insert(packet.end(), padded.begin(), padded.end());
  return packet;
}

// Little-endian: 0x0102 becomes {0x02, 0x01}.
Bytes u16le(std::uint16_t value) {
  return {static_cast<std::uint8_t>(value & 0xFF), static_cast<std::uint8_t>(value >> 8)};
}

// A 5.0 display message.
Bytes message50(std::uint16_t index, std::uint16_t control, const Bytes& text) {
  // LENGTH counts bytes, not characters, so two UTF-16 characters give LENGTH 4.
  return joined({u16le(index), u16le(control), u16le(static_cast<std::uint16_t>(text.size())), text});
}

// A 5.0 packet with its PBC counted from its own bytes.
Bytes packet50(std::uint8_t flags, std::uint16_t screen, std::initializer_list<Bytes> messages) {
  // The body is a zero VER byte, the flags and the screen, then the messages. The PBC counts the
  // body but not its own two bytes. For example, one message with 5 text bytes gives 4 + 6 + 5 =
  // 15.
  Bytes body = joined({Bytes{0, flags}, u16le(screen)});
  for (const Bytes& message : messages) body.insert(body.end(), message.begin(), message.end());
  return joined({u16le(static_cast<std::uint16_t>(body.size())), body});
}

// The control word of a 5.0 message: right, text and left tally, brightness.
std::uint16_t control50(int right, int text, int left, int brightness) {
  // Each tally takes two bits, with 1 red, 2 green and 3 amber, and brightness sits in bits 6 and
  // 7. For example, control50(0, 1, 0, 3) is 4 | 192 = 0xC4, the word in the "bytes as on the
  // wire" case.
  return static_cast<std::uint16_t>(right | (text << 2) | (left << 4) | (brightness << 6));
}

// raw is the control byte or word as received, kept alongside the decoded flags.
DisplayMessage message(std::uint16_t index, const std::u16string& label, bool program, bool preview,
                       std::uint8_t brightness, std::uint16_t raw) {
  return DisplayMessage{index, label, program, preview, brightness, raw};
}

struct Tsl31Case {
  const char* name;
  Bytes datagram;
  std::vector<DisplayMessage> expected;
};

// In the 3.1 control byte, bit 0 is program, bit 1 is preview, bits 2 and 3 are ignored tallies,
// and bits 4 and 5 are brightness; a packet with bit 6 or 7 set is dropped. For example, 0x31 is
// program with brightness 3, and 0x1C is tallies 3 and 4 with brightness 1. The address is header
// minus 0x80. Trailing spaces are trimmed, and text stops at a byte below 0x20 or above 0x7E.
// Anything shorter than 18 bytes yields nothing.
TEST(Tsl31, ReadsEachWholePacketAndSkipsTheBrokenOnes) {
  const std::vector<Tsl31Case> cases = {
      {"program, full brightness", tsl31(0x80, 0x31, "CAM 1"), {message(0, u"CAM 1", true, false, 3, 0x31)}},
      {"preview, highest address", tsl31(0xFE, 0x02, "VT"), {message(126, u"VT", false, true, 0, 0x02)}},
      {"tallies 3 and 4 are neither", tsl31(0x85, 0x1C, "GFX"), {message(5, u"GFX", false, false, 1, 0x1C)}},
      {"both tallies", tsl31(0x81, 0x23, "CAM 2"), {message(1, u"CAM 2", true, true, 2, 0x23)}},
      {"inner spaces kept, padding removed", tsl31(0x82, 0, " A  B "), {message(2, u" A  B", false, false, 0, 0)}},
      {"two packets back to back",
       joined({tsl31(0x80, 0x01, "ONE"), tsl31(0x81, 0x02, "TWO")}),
       {message(0, u"ONE", true, false, 0, 1), message(1, u"TWO", false, true, 0, 2)}},
      {"a header below 0x80 is skipped, the next packet read",
       joined({tsl31(0x7F, 0x01, "BAD"), tsl31(0x83, 0x01, "GOOD")}),
       {message(3, u"GOOD", true, false, 0, 1)}},
      {"header 0xFF is no address", tsl31(0xFF, 0x01, "X"), {}},
      {"control bits 6 and 7 set", tsl31(0x80, 0x41, "X"), {}},
      {"text stops at a control byte",
       tsl31(0x80, 0,
             std::string("AB\x07"
                         "CD")),
       {message(0, u"AB", false, false, 0, 0)}},
      {"text stops at a byte past 0x7E",
       tsl31(0x80, 0, std::string("AB\xC3\xA9")),
       {message(0, u"AB", false, false, 0, 0)}},
      {"a trailing part packet is ignored",
       joined({tsl31(0x80, 0x01, "ONE"), Bytes{0x81, 0x01, 'T'}}),
       {message(0, u"ONE", true, false, 0, 1)}},
      {"empty datagram", {}, {}},
      {"five bytes", Bytes{0x80, 0x01, 'A', 'B', 'C'}, {}},
      {"seventeen bytes", Bytes(17, 0x80), {}},
  };
  for (const Tsl31Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(tsl::parse_tsl31(c.datagram), c.expected);
  }
}

struct Tsl50Case {
  const char* name;
  Bytes packet;
  std::optional<std::vector<DisplayMessage>> expected;  // nothing: refused
};

TEST(Tsl50, ReadsGoodPacketsAndRefusesOrCutsBrokenOnes) {
  // PBC 15 covers a 4-byte header, a 6-byte message head and the 5 text bytes.
  const Bytes good = packet50(0, 1, {message50(4, control50(0, 1, 0, 3), ascii("CAM 5"))});
  Bytes pbc_too_large = good;
  pbc_too_large[0] += 1;
  // A PBC two short still passes, but the message no longer fits, so the packet is read with no
  // messages.
  Bytes pbc_too_small = good;
  pbc_too_small[0] -= 2;  // the text's last two bytes are past the packet's end
  // Bytes past the PBC are left unread rather than refused.
  Bytes with_trailing = joined({good, Bytes{0xAA, 0xBB}});
  const Bytes utf16_e_acute{'C', 0, 0xE9, 0};  // "Cé"
  // PBC 4 + 6 + 2043 = 2053, more than the 2048-byte limit.
  Bytes oversize = packet50(0, 0, {message50(0, 0, Bytes(2043, 'A'))});

  // Only the text tally is read: red is program, green is preview, and amber is neither. Text is
  // UTF-16LE when the flag is set and UTF-8 otherwise, stopping at the first invalid byte or
  // control character. A broken message after good ones keeps the good ones, whether from a LENGTH
  // past the end, an odd UTF-16 LENGTH, control data or a half head. A screen-control packet is
  // accepted with no messages. Under 6 bytes, or a PBC below the header, is refused.
  const std::vector<Tsl50Case> cases = {
      {"one ASCII message, text tally red", good, {{message(4, u"CAM 5", true, false, 3, control50(0, 1, 0, 3))}}},
      {"bytes as on the wire",
       Bytes{0x0D, 0x00, 0x00, 0x00, 0x01, 0x00, 0x04, 0x00, 0xC4, 0x00, 0x03, 0x00, 'C', 'A', 'M'},
       {{message(4, u"CAM", true, false, 3, 0xC4)}}},
      {"text tally green is preview", packet50(0, 0, {message50(7, control50(0, 2, 0, 0), ascii("VT"))}),
       {{message(7, u"VT", false, true, 0, control50(0, 2, 0, 0))}}},
      {"left and right tallies are not read",
       packet50(0, 0, {message50(1, control50(1, 0, 2, 1), ascii("L"))}),
       {{message(1, u"L", false, false, 1, control50(1, 0, 2, 1))}}},
      {"amber is neither", packet50(0, 0, {message50(1, control50(0, 3, 0, 0), ascii("A"))}),
       {{message(1, u"A", false, false, 0, control50(0, 3, 0, 0))}}},
      {"UTF-16LE text", packet50(tsl::kTsl50FlagUtf16, 0, {message50(2, 0, utf16_e_acute)}),
       {{message(2, u"C\u00e9", false, false, 0, 0)}}},
      {"UTF-8 text in an ASCII packet", packet50(0, 0, {message50(2, 0, ascii("C\xC3\xA9"))}),
       {{message(2, u"C\u00e9", false, false, 0, 0)}}},
      {"bytes that are not UTF-8: the ASCII before them", packet50(0, 0, {message50(2, 0, ascii("AB\xFF" "C"))}),
       {{message(2, u"AB", false, false, 0, 0)}}},
      {"text stops at a control character", packet50(0, 0, {message50(2, 0, ascii(std::string("AB\0C", 4)))}),
       {{message(2, u"AB", false, false, 0, 0)}}},
      {"every display", packet50(0, 0xFFFF, {message50(0xFFFF, control50(0, 1, 0, 0), ascii(""))}),
       {{message(0xFFFF, u"", true, false, 0, control50(0, 1, 0, 0))}}},
      {"two messages",
       packet50(0, 0, {message50(0, control50(0, 1, 0, 0), ascii("A")), message50(1, control50(0, 2, 0, 0), ascii("B"))}),
       {{message(0, u"A", true, false, 0, 4), message(1, u"B", false, true, 0, 8)}}},
      {"screen control packet carries no display messages",
       packet50(tsl::kTsl50FlagScreenControl, 0, {message50(0, 0, ascii("A"))}), {{}}},
      {"a PBC larger than the datagram", pbc_too_large, std::nullopt},
      {"a PBC smaller than the datagram cuts the message", pbc_too_small, {{}}},
      {"bytes after the PBC are not read", with_trailing,
       {{message(4, u"CAM 5", true, false, 3, control50(0, 1, 0, 3))}}},
      {"a PBC below the header", Bytes{3, 0, 0, 0, 0, 0}, std::nullopt},
      {"a LENGTH past the end keeps the messages before it",
       [] {
         Bytes p = packet50(0, 0, {message50(0, 0, ascii("A")), message50(1, 0, ascii("B"))});
         // The last message is a 6-byte head plus one text byte, so its LENGTH low byte sits 3
         // from the end. The value 9 claims 9 bytes where only 1 remains.
         p[p.size() - 3] = 9;  // the second message's LENGTH
         return p;
       }(),
       {{message(0, u"A", false, false, 0, 0)}}},
      {"an odd LENGTH with UTF-16", packet50(tsl::kTsl50FlagUtf16, 0, {message50(0, 0, Bytes{'A', 0, 'B'})}), {{}}},
      {"a message with control data ends the reading",
       packet50(0, 0, {message50(0, 0, ascii("A")), message50(1, tsl::kTsl50ControlDataFollows, ascii("xx"))}),
       {{message(0, u"A", false, false, 0, 0)}}},
      {"half a message head after the last message", packet50(0, 0, {message50(4, control50(0, 1, 0, 3), ascii("CAM 5")), Bytes{1, 2, 3}}),
       {{message(4, u"CAM 5", true, false, 3, control50(0, 1, 0, 3))}}},
      {"a packet over 2048 bytes", oversize, std::nullopt},
      {"empty", {}, std::nullopt},
      {"one byte", Bytes{0}, std::nullopt},
      {"five bytes", Bytes{3, 0, 0, 0, 0}, std::nullopt},
  };
  for (const Tsl50Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto parsed = tsl::parse_tsl50(c.packet);
    // Whether a value is present is checked first, so *c.expected is dereferenced only when both
    // sides hold a value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->messages, *c.expected);
    }
  }
}

// Flags and screen are kept even with no messages, and the screen is read little-endian.
TEST(Tsl50, ReadsScreenAndFlags) {
  const auto parsed = tsl::parse_tsl50(packet50(tsl::kTsl50FlagUtf16, 0x0102, {}));
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->screen, 0x0102);
  EXPECT_EQ(parsed->flags, tsl::kTsl50FlagUtf16);
  EXPECT_TRUE(parsed->messages.empty());
}

// Every prefix of a good packet shorter than its PBC says is refused: the
// reader never takes the bytes that were not received.
TEST(Tsl50, RefusesEveryTruncation) {
  // good is 16 bytes: PBC 14, then a 4-byte header, a 6-byte head and 4 UTF-16 bytes. All 16
  // shorter prefixes, 0 to 15 bytes, must be refused.
  const Bytes good = packet50(tsl::kTsl50FlagUtf16, 3, {message50(1, 4, Bytes{'A', 0, 'B', 0})});
  for (std::size_t size = 0; size < good.size(); ++size) {
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_FALSE(tsl::parse_tsl50(cut)) << size;
  }
}

// The TCP wrapping: DLE STX, then the packet with each 0xFE doubled.
Bytes wrapped(const Bytes& packet) {
  // 0xFE is DLE and 0x02 is STX. Only packet bytes equal to 0xFE are doubled; 0x02 inside a packet
  // is left as it is.
  Bytes out{0xFE, 0x02};
  for (const std::uint8_t byte : packet) {
    out.push_back(byte);
    if (byte == 0xFE) out.push_back(0xFE);
  }
  return out;
}

class Tsl50Stream : public ::testing::Test {
 protected:
  // Packets with 0xFE in the PBC, the index, the control word and the text.
  const Bytes first = packet50(0, 0x00FE, {message50(0xFEFE, 0x00FE, Bytes(0xF4, 'x'))});
  const Bytes second = packet50(0, 1,
                                {message50(2, control50(0, 1, 0, 3),
                                           ascii("\xFE\xFE"
                                                 "AB"))});
  const Bytes third = packet50(0, 2, {message50(3, 0, ascii("C"))});
  // Before the first packet stand junk bytes, including a lone 0xFE followed by 0x33, and a stray
  // 0x02 stands before the third. The deframer must pass over both without losing a packet.
  const Bytes stream = joined({Bytes{0x11, 0xFE, 0x33}, wrapped(first), wrapped(second), Bytes{0x02}, wrapped(third)});

  // cuts are ascending end offsets, and each feed gets stream[at, cut). The deframer's partial
  // state carries across feeds, and the packets it yields are appended in order.
  std::vector<Bytes> feed_in_cuts(const std::vector<std::size_t>& cuts) {
    tsl::Tsl50StreamDeframer deframer;
    std::vector<Bytes> out;
    std::size_t at = 0;
    for (const std::size_t cut : cuts) {
      const auto got = deframer.feed(ByteView(stream).subspan(at, cut - at));
      out.insert(out.end(), got.begin(), got.end());
      at = cut;
    }
    return out;
  }
};

TEST_F(Tsl50Stream, PacketsHaveFeInTheirBytes) {
  // first's PBC is 4 + 6 + 0xF4 = 254, so this byte is 0xFE and is doubled straight after DLE STX.
  ASSERT_EQ(first[0], 0xFE);  // PBC low byte
  ASSERT_NE(std::find(second.begin() + 2, second.end(), 0xFE), second.end());
}

TEST_F(Tsl50Stream, YieldsEachPacketWhole) {
  EXPECT_EQ(feed_in_cuts({stream.size()}), (std::vector<Bytes>{first, second, third}));
}

TEST_F(Tsl50Stream, YieldsTheSamePacketsFedByteByByte) {
  std::vector<std::size_t> cuts;
  for (std::size_t at = 1; at <= stream.size(); ++at) cuts.push_back(at);
  EXPECT_EQ(feed_in_cuts(cuts), (std::vector<Bytes>{first, second, third}));
}

TEST_F(Tsl50Stream, YieldsTheSamePacketsInRandomCuts) {
  // The fixed seed repeats the same cuts on every run. Each chunk is 1 to 40 bytes, and the last
  // cut is clamped to the stream's end.
  std::mt19937 random(26);
  for (int round = 0; round < 200; ++round) {
    std::vector<std::size_t> cuts;
    std::size_t at = 0;
    while (at < stream.size()) {
      at = std::min(stream.size(), at + 1 + random() % 40);
      cuts.push_back(at);
    }
    ASSERT_EQ(feed_in_cuts(cuts), (std::vector<Bytes>{first, second, third})) << "round " << round;
  }
}

struct BrokenStreamCase {
  const char* name;
  Bytes stream;
  std::vector<Bytes> expected;
};

TEST(Tsl50StreamBroken, DropsWhatIsBrokenAndReadsOn) {
  const Bytes good = packet50(0, 0, {message50(1, 4, ascii("OK"))});
  const Bytes other = packet50(0, 0, {message50(2, 8, ascii("NEXT"))});
  const Bytes wrapped_other = wrapped(other);
  // The 7 bytes are DLE STX and five packet bytes; the DLE STX that follows must restart the
  // packet.
  const Bytes half(wrapped_other.begin(), wrapped_other.begin() + 7);
  // A PBC of 2047 plus its own two bytes is 2049, past the 2048-byte limit.
  const Bytes too_long = wrapped(joined({u16le(2047), Bytes{0, 0, 0, 0}}));
  // After DLE, any byte other than DLE or STX drops the packet. A leading 0xFE does not swallow
  // the DLE STX after it. A stream that ends mid-sequence yields nothing and no error.
  const std::vector<BrokenStreamCase> cases = {
      {"a DLE STX inside a packet starts it again", joined({half, wrapped(good)}), {good}},
      {"a DLE then another byte drops the packet",
       joined({Bytes{0xFE, 0x02, 8, 0, 0xFE, 0x41}, wrapped(good)}),
       {good}},
      {"a PBC past 2048 bytes drops the packet", joined({too_long, wrapped(good)}), {good}},
      {"DLE DLE STX before a packet", joined({Bytes{0xFE}, wrapped(good)}), {good}},
      {"a stream ending inside DLE STX", Bytes{0xFE}, {}},
      {"a stream ending inside a doubled DLE", Bytes{0xFE, 0x02, 0xFE}, {}},
  };
  for (const BrokenStreamCase& c : cases) {
    SCOPED_TRACE(c.name);
    tsl::Tsl50StreamDeframer deframer;
    EXPECT_EQ(deframer.feed(c.stream), c.expected);
  }
}

TEST(Tsl50StreamWrapping, DoublesEachFeAfterDleStx) {
  // Both the lone 0xFE and each byte of the FE FE pair are doubled.
  EXPECT_EQ(tsl::tsl50_tcp_wrapped(Bytes{0x04, 0x00, 0xFE, 0x00, 0xFE, 0xFE}),
            (Bytes{0xFE, 0x02, 0x04, 0x00, 0xFE, 0xFE, 0x00, 0xFE, 0xFE, 0xFE, 0xFE}));
}

// reset drops the 5 bytes held. The rest of that packet has no DLE STX and is passed over, then a
// whole packet reads as normal.
TEST(Tsl50StreamBroken, AResetForgetsAHalfPacket) {
  const Bytes good = packet50(0, 0, {message50(1, 4, ascii("OK"))});
  const Bytes wrapped_good = wrapped(good);
  tsl::Tsl50StreamDeframer deframer;
  EXPECT_TRUE(deframer.feed(ByteView(wrapped_good).first(5)).empty());
  deframer.reset();
  // The rest of the first packet alone is no packet; the next one is read.
  EXPECT_TRUE(deframer.feed(ByteView(wrapped_good).subspan(5)).empty());
  EXPECT_EQ(deframer.feed(wrapped_good), std::vector<Bytes>{good});
}

// For each display, program sets all three tally fields to 1, preview to 2, and program wins over
// preview. Brightness is copied, and index 0x1FE goes out as it is. Labels that are all ASCII
// leave the packet's UTF-16 flag clear.
TEST(Tsl50Encoder, PacketsReadBackByTheLayout) {
  const std::vector<tsl::DisplayTally> displays = {{0, u"CAM 1", true, false, 3},
                                                   {1, u"CAM 2", false, true, 3},
                                                   {2, u"VT", true, true, 2},
                                                   {0x1FE, u"", false, false, 1}};
  const auto packets = tsl::encode_tsl50(7, displays);
  ASSERT_EQ(packets.size(), 1u);
  const DecodedPacket got = decode(packets[0]);
  EXPECT_EQ(got.screen, 7);
  EXPECT_FALSE(got.utf16);
  EXPECT_EQ(
      got.displays,
      (std::vector<Decoded>{
          {0, 1, 1, 1, 3, u"CAM 1"}, {1, 2, 2, 2, 3, u"CAM 2"}, {2, 1, 1, 1, 2, u"VT"}, {0x1FE, 0, 0, 0, 1, u""}}));
}

// One label with ü and a character outside the BMP, held as a surrogate pair, makes the whole
// packet UTF-16, so "Plain" is sent as UTF-16 too.
TEST(Tsl50Encoder, ATextThatIsNotAsciiMakesThePacketUtf16) {
  const std::vector<tsl::DisplayTally> displays = {{3, u"B\u00fchne \U0001F3A5", false, true, 3},
                                                   {4, u"Plain", false, false, 3}};
  const auto packets = tsl::encode_tsl50(0, displays);
  ASSERT_EQ(packets.size(), 1u);
  const DecodedPacket got = decode(packets[0]);
  EXPECT_TRUE(got.utf16);
  EXPECT_EQ(got.displays, (std::vector<Decoded>{{3, 2, 2, 2, 3, u"B\u00fchne \U0001F3A5"}, {4, 0, 0, 0, 3, u"Plain"}}));
}

// 300 short displays and one 3000-character label must split into several packets, keeping their
// order across them.
TEST(Tsl50Encoder, ManyDisplaysSplitIntoPacketsOfAtMost2048Bytes) {
  std::vector<tsl::DisplayTally> displays;
  for (std::uint16_t index = 0; index < 300; ++index) {
    displays.push_back({index, u"Display " + std::u16string(1, static_cast<char16_t>(u'A' + index % 26)),
                        index % 3 == 0, index % 3 == 1, 3});
  }
  displays.push_back({300, std::u16string(3000, u'L'), false, false, 3});  // cut to fit one packet
  const auto packets = tsl::encode_tsl50(1, displays);
  ASSERT_GT(packets.size(), 1u);
  std::vector<Decoded> all;
  for (const Bytes& packet : packets) {
    const DecodedPacket got = decode(packet);
    all.insert(all.end(), got.displays.begin(), got.displays.end());
  }
  ASSERT_EQ(all.size(), displays.size());
  for (std::size_t i = 0; i + 1 < displays.size(); ++i) {
    EXPECT_EQ(all[i].index, displays[i].index);
    EXPECT_EQ(all[i].label, displays[i].label);
    EXPECT_EQ(all[i].text, displays[i].program ? 1 : displays[i].preview ? 2 : 0);
  }
  // The long label is cut to 2048 - 12 = 2036 characters: 2 PBC bytes, a 4-byte header and a
  // 6-byte message head leave 2036 ASCII bytes.
  EXPECT_EQ(all.back().label, std::u16string(2048 - 12, u'L'));
}

// An empty list gives no packet at all, not a header with no messages.
TEST(Tsl50Encoder, NoDisplaysNoPacket) { EXPECT_TRUE(tsl::encode_tsl50(0, {}).empty()); }

}  // namespace
}  // namespace vela::test
