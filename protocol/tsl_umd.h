#pragma once
// Under-monitor display messages (labels and tally) as vision mixers,
// routers and tally systems send them, in the two packet versions studios
// use: 3.1 (fixed 18-byte packets, several to a datagram) and 5.0 (UDP
// packets, or a TCP stream in which each packet is wrapped, see
// Tsl50StreamDeframer). Every reader stops at the bytes it was given: a
// packet that claims more than it holds is refused or cut, never read past.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "frame.h"

namespace vela::tsl {

// Tally values of 5.0 (two bits each).
enum class Tally : std::uint8_t { Off = 0, Red = 1, Green = 2, Amber = 3 };

inline constexpr std::size_t kTsl31PacketSize = 18;
inline constexpr std::size_t kTsl31TextSize = 16;
inline constexpr std::uint8_t kTsl31HeaderBase = 0x80;
inline constexpr std::uint8_t kTsl31MaxAddress = 126;

inline constexpr std::size_t kTsl50MaxPacket = 2048;
inline constexpr std::size_t kTsl50HeaderSize = 6;    // PBC, VER, FLAGS, SCREEN
inline constexpr std::size_t kTsl50MessageHead = 6;   // INDEX, CONTROL, LENGTH
inline constexpr std::uint16_t kTsl50Every = 0xFFFF;  // every screen / every display
inline constexpr std::uint8_t kTsl50FlagUtf16 = 0x01;
inline constexpr std::uint8_t kTsl50FlagScreenControl = 0x02;
inline constexpr std::uint16_t kTsl50ControlDataFollows = 0x8000;
inline constexpr std::uint8_t kTsl50Dle = 0xFE;
inline constexpr std::uint8_t kTsl50Stx = 0x02;

// One display's label and tally, whichever version it came in.
struct DisplayMessage {
  // 3.1: the display address (0 to 126). 5.0: the display index, counted
  // from 0; kTsl50Every addresses every display.
  std::uint16_t index = 0;
  std::u16string label;  // trailing spaces removed
  bool program = false;
  bool preview = false;
  std::uint8_t brightness = 0;  // 0 to 3
  // As received: 3.1 the control byte (tally 1 to 4 in bits 0 to 3),
  // 5.0 the CONTROL word (right, text and left tally in bits 0-1, 2-3, 4-5).
  std::uint16_t raw_control = 0;
  friend bool operator==(const DisplayMessage&, const DisplayMessage&) = default;
};

// The display messages of a 3.1 datagram, one per whole 18-byte packet.
// A packet whose header is not 0x80 + an address of 0 to 126, or whose
// control byte has bit 6 or 7 set, is skipped; bytes after the last whole
// packet are ignored. The label stops at the first byte outside printable
// ASCII (0x20 to 0x7E). Tally 1 is program (red), tally 2 preview (green).
std::vector<DisplayMessage> parse_tsl31(ByteView datagram);

struct Tsl50Packet {
  std::uint16_t screen = 0;
  std::uint8_t flags = 0;
  std::vector<DisplayMessage> messages;  // none for a screen control packet
};

// One 5.0 packet (a UDP datagram, or a packet Tsl50StreamDeframer yielded).
// Refused: fewer than 6 bytes, a PBC that counts more bytes than were
// received, a packet over 2048 bytes. A PBC that counts fewer bytes ends the
// packet there (what follows is not read). The display messages are read
// in order until one does not fit: a LENGTH past the packet's end, an odd
// LENGTH in a UTF-16 packet or a message carrying control data (whose form
// this reader does not take) ends the reading, the messages before it are
// kept. Text is UTF-16LE when FLAGS bit 0 is set, else ASCII (taken as UTF-8,
// which holds ASCII); it stops at the first control character or at bytes
// that are not UTF-8.
//
// Tally: of the three tallies of a display message, the text tally is read.
// The panel shows a display's tally as the colour of the label box of a
// multiviewer window, and the text tally is the one that colours the label
// itself; the left and right tallies drive lamps beside the display, which
// senders use for other things (a second mixer, an iso recorder). A text
// tally of 1 (red) is program, 2 (green) preview; 0 (off) and 3 (amber) are
// neither (the raw value stays in raw_control).
std::optional<Tsl50Packet> parse_tsl50(ByteView packet);

// Takes a 5.0 TCP stream in reads cut anywhere and yields each whole packet,
// unwrapped: a packet starts with DLE (0xFE) STX (0x02), a 0xFE inside it is
// sent twice, and it ends when it holds the byte count its PBC gives. Bytes
// before a DLE STX are skipped; a DLE followed by anything but 0xFE or STX
// drops the packet being read; a DLE STX inside a packet starts a new one;
// a PBC past 2048 bytes drops the packet. Holds at most one packet's bytes.
class Tsl50StreamDeframer {
 public:
  // The packets completed by these bytes, in order.
  std::vector<Bytes> feed(ByteView bytes);
  // Forgets a packet half read (the connection closed).
  void reset();

 private:
  enum class State { Hunting, HuntingAfterDle, InPacket, InPacketAfterDle };
  void take(std::uint8_t byte, std::vector<Bytes>& done);
  State state_ = State::Hunting;
  Bytes packet_;
};

// A 5.0 packet wrapped for a TCP stream: DLE STX, then its bytes with each
// 0xFE sent twice.
Bytes tsl50_tcp_wrapped(ByteView packet);

// What the panel sends for one display.
struct DisplayTally {
  std::uint16_t index = 0;
  std::u16string label;
  bool program = false;
  bool preview = false;
  std::uint8_t brightness = 3;
  friend bool operator==(const DisplayTally&, const DisplayTally&) = default;
};

// 5.0 UDP packets for screen `screen`: one display message per display, in
// order, as many packets of at most 2048 bytes as they need. The texts are
// UTF-16LE when one of them is not ASCII (printable 0x20 to 0x7E), else
// ASCII; a label too long for one packet is cut. Program (red) wins over
// preview (green); the same tally goes in the right, text and left tally,
// so a receiver reads it whichever of the three it takes.
std::vector<Bytes> encode_tsl50(std::uint16_t screen, std::span<const DisplayTally> displays);

}  // namespace vela::tsl
