/*
 * Reads and writes TSL UMD display messages. parse_tsl31 walks fixed 18-byte packets, and
 * parse_tsl50 reads one length-prefixed 5.0 packet, bounding each message by its PBC and decoding
 * labels with tsl31_text or tsl50_text. Tsl50StreamDeframer keeps a per-byte state machine across
 * feed calls to pull DLE STX wrapped packets from a stream, and tsl50_tcp_wrapped does the
 * reverse. encode_tsl50 builds packets from packet_head and message bodies, and finish writes the
 * PBC once each packet's size is known.
 */
#include "tsl_umd.h"

#include <algorithm>
#include <string_view>

#include "utf16_text.h"

namespace vela::tsl {

namespace {

std::uint16_t read_u16(ByteView bytes, std::size_t at) {
  // Little-endian, with the byte at `at` as the low byte: 0x34 0x12 reads as 0x1234. The caller
  // keeps at + 1 within the view.
  return static_cast<std::uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}

void append_u16(Bytes& out, std::uint16_t value) {
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

bool is_printable_ascii(char16_t unit) { return unit >= 0x20 && unit <= 0x7E; }

void trim_trailing_spaces(std::u16string& text) {
  while (!text.empty() && text.back() == u' ') text.pop_back();
}

// The label up to its first control character (below 0x20, or DEL).
void cut_at_control(std::u16string& text) {
  const auto control = std::find_if(text.begin(), text.end(), [](char16_t c) { return c < 0x20 || c == 0x7F; });
  text.erase(control, text.end());
}

std::u16string tsl31_text(ByteView text) {
  std::u16string label;
  for (const std::uint8_t byte : text) {
    // Stops at the first NUL, control or high byte; the space padding is trimmed below, so "CAM 1"
    // padded to 16 bytes becomes "CAM 1".
    if (!is_printable_ascii(byte)) break;
    label.push_back(static_cast<char16_t>(byte));
  }
  trim_trailing_spaces(label);
  return label;
}

std::u16string tsl50_text(ByteView text, bool utf16) {
  std::u16string label;
  if (utf16) {
    // Pairs of bytes, low byte first; `at + 1 < size` leaves out a trailing odd byte. Units are
    // taken as they are, surrogates included.
    for (std::size_t at = 0; at + 1 < text.size(); at += 2) label.push_back(static_cast<char16_t>(read_u16(text, at)));
  } else {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size());
    // utf16_from_utf8 refuses the whole text at any bad sequence, so the fallback keeps the ASCII
    // before the first high byte instead of losing the label.
    if (auto decoded = utf16_from_utf8(bytes)) {
      label = std::move(*decoded);
    } else {
      // Not UTF-8: the leading ASCII only.
      for (const std::uint8_t byte : text) {
        if (byte > 0x7F) break;
        label.push_back(static_cast<char16_t>(byte));
      }
    }
  }
  cut_at_control(label);
  trim_trailing_spaces(label);
  return label;
}

}  // namespace

std::vector<DisplayMessage> parse_tsl31(ByteView datagram) {
  std::vector<DisplayMessage> messages;
  // Only whole packets are read: a 40-byte datagram yields packets at 0 and 18, and its last 4
  // bytes are ignored.
  for (std::size_t at = 0; at + kTsl31PacketSize <= datagram.size(); at += kTsl31PacketSize) {
    const ByteView packet = datagram.subspan(at, kTsl31PacketSize);
    const std::uint8_t header = packet[0];
    const std::uint8_t control = packet[1];
    if (header < kTsl31HeaderBase || header > kTsl31HeaderBase + kTsl31MaxAddress) continue;
    if ((control & 0xC0) != 0) continue;
    DisplayMessage message;
    message.index = static_cast<std::uint16_t>(header - kTsl31HeaderBase);
    message.program = (control & 0x01) != 0;  // tally 1: program, red
    message.preview = (control & 0x02) != 0;  // tally 2: preview, green
    // Bits 4 and 5; for example, control 0x31 gives brightness 3 with program on.
    message.brightness = static_cast<std::uint8_t>((control >> 4) & 0x03);
    message.raw_control = control;
    message.label = tsl31_text(packet.subspan(2, kTsl31TextSize));
    messages.push_back(std::move(message));
  }
  return messages;
}

std::optional<Tsl50Packet> parse_tsl50(ByteView received) {
  if (received.size() < kTsl50HeaderSize) return std::nullopt;
  // The PBC counts the bytes after itself, so a PBC of 10 means a 12-byte packet.
  const std::size_t packet_size = std::size_t{read_u16(received, 0)} + 2;
  // A PBC of 0 to 3 fails the lower bound; a larger received buffer is cut to packet_size, so
  // trailing bytes are never read.
  if (packet_size > received.size() || packet_size > kTsl50MaxPacket || packet_size < kTsl50HeaderSize) {
    return std::nullopt;
  }
  const ByteView packet = received.first(packet_size);
  Tsl50Packet out;
  out.flags = packet[3];
  out.screen = read_u16(packet, 4);
  if ((out.flags & kTsl50FlagScreenControl) != 0) return out;
  const bool utf16 = (out.flags & kTsl50FlagUtf16) != 0;

  std::size_t at = kTsl50HeaderSize;
  while (at + kTsl50MessageHead <= packet.size()) {
    const std::uint16_t index = read_u16(packet, at);
    const std::uint16_t control = read_u16(packet, at + 2);
    const std::size_t length = read_u16(packet, at + 4);
    const std::size_t text_at = at + kTsl50MessageHead;
    if ((control & kTsl50ControlDataFollows) != 0) break;
    // Written as a subtraction so it cannot overflow; text_at is at most packet.size() because the
    // loop condition held.
    if (length > packet.size() - text_at) break;
    if (utf16 && length % 2 != 0) break;
    DisplayMessage message;
    message.index = index;
    message.raw_control = control;
    // Bits 2 and 3 hold the text tally; for example, control 0x0004 is Red, so program.
    const auto text_tally = static_cast<Tally>((control >> 2) & 0x03);
    message.program = text_tally == Tally::Red;
    message.preview = text_tally == Tally::Green;
    message.brightness = static_cast<std::uint8_t>((control >> 6) & 0x03);
    message.label = tsl50_text(packet.subspan(text_at, length), utf16);
    out.messages.push_back(std::move(message));
    at = text_at + length;
  }
  return out;
}

std::vector<Bytes> Tsl50StreamDeframer::feed(ByteView bytes) {
  std::vector<Bytes> done;
  for (const std::uint8_t byte : bytes) take(byte, done);
  return done;
}

void Tsl50StreamDeframer::reset() {
  state_ = State::Hunting;
  packet_.clear();
}

void Tsl50StreamDeframer::take(std::uint8_t byte, std::vector<Bytes>& done) {
  switch (state_) {
    case State::Hunting:
      // Outside a packet only DLE STX matters, and every other byte is dropped.
      if (byte == kTsl50Dle) state_ = State::HuntingAfterDle;
      return;
    case State::HuntingAfterDle:
      if (byte == kTsl50Stx) {
        packet_.clear();
        state_ = State::InPacket;
      } else if (byte != kTsl50Dle) {
        state_ = State::Hunting;
      }
      return;
    case State::InPacket:
      if (byte == kTsl50Dle) {
        state_ = State::InPacketAfterDle;
        return;
      }
      break;
    case State::InPacketAfterDle:
      if (byte == kTsl50Stx) {  // a new packet before this one was whole
        packet_.clear();
        state_ = State::InPacket;
        return;
      }
      if (byte != kTsl50Dle) {  // not a doubled DLE: the packet is broken
        reset();
        return;
      }
      state_ = State::InPacket;
      break;
  }
  packet_.push_back(byte);
  if (packet_.size() < 2) return;
  // Example: first bytes 0x04 0x00 give a PBC of 4, so the packet is whole at 6 bytes.
  const std::size_t packet_size = std::size_t{read_u16(packet_, 0)} + 2;
  // Checked as soon as the PBC is known, which keeps packet_ at most 2048 bytes.
  if (packet_size > kTsl50MaxPacket) {
    reset();
  } else if (packet_.size() == packet_size) {
    done.push_back(std::move(packet_));
    reset();
  }
}

Bytes tsl50_tcp_wrapped(ByteView packet) {
  Bytes out{kTsl50Dle, kTsl50Stx};
  for (const std::uint8_t byte : packet) {
    out.push_back(byte);
    if (byte == kTsl50Dle) out.push_back(kTsl50Dle);
  }
  return out;
}

namespace {

std::uint16_t tally_control(const DisplayTally& display) {
  // Program wins. For example, program at brightness 3 puts Red (1) in bits 0-1, 2-3 and 4-5 and 3
  // in bits 6-7: 0x15 | 0xC0 = 0xD5.
  const Tally tally = display.program ? Tally::Red : display.preview ? Tally::Green : Tally::Off;
  const auto value = static_cast<std::uint16_t>(tally);
  return static_cast<std::uint16_t>(value | (value << 2) | (value << 4) | ((display.brightness & 0x03) << 6));
}

// One non-ASCII label switches every packet to UTF-16, because FLAGS covers a whole packet and all
// the packets share one flags value.
bool all_ascii(std::span<const DisplayTally> displays) {
  return std::all_of(displays.begin(), displays.end(), [](const DisplayTally& display) {
    return std::all_of(display.label.begin(), display.label.end(), is_printable_ascii);
  });
}

Bytes text_bytes(std::u16string_view label, bool utf16) {
  // The room for one message's text in an otherwise empty packet: 2048 - 6 - 6 = 2036 bytes.
  constexpr std::size_t kMaxText = kTsl50MaxPacket - kTsl50HeaderSize - kTsl50MessageHead;
  Bytes out;
  for (const char16_t unit : label) {
    if (out.size() + (utf16 ? 2 : 1) > kMaxText) break;
    if (utf16) {
      append_u16(out, unit);
    } else {
      out.push_back(static_cast<std::uint8_t>(unit));
    }
  }
  // A high surrogate cut from its partner is dropped.
  if (utf16 && out.size() >= 2 && label.size() * 2 > out.size()) {
    const char16_t last = read_u16(out, out.size() - 2);
    if (last >= 0xD800 && last <= 0xDBFF) out.resize(out.size() - 2);
  }
  return out;
}

Bytes packet_head(std::uint8_t flags, std::uint16_t screen) {
  Bytes packet;
  append_u16(packet, 0);  // PBC, set when the packet is whole
  packet.push_back(0);    // VER
  packet.push_back(flags);
  append_u16(packet, screen);
  return packet;
}

void finish(Bytes& packet) {
  const auto pbc = static_cast<std::uint16_t>(packet.size() - 2);
  packet[0] = static_cast<std::uint8_t>(pbc & 0xFF);
  packet[1] = static_cast<std::uint8_t>(pbc >> 8);
}

}  // namespace

std::vector<Bytes> encode_tsl50(std::uint16_t screen, std::span<const DisplayTally> displays) {
  const bool utf16 = !all_ascii(displays);
  const std::uint8_t flags = utf16 ? kTsl50FlagUtf16 : 0;
  std::vector<Bytes> packets;
  Bytes packet = packet_head(flags, screen);
  for (const DisplayTally& display : displays) {
    const Bytes text = text_bytes(display.label, utf16);
    // A message that would push the packet past 2048 bytes closes it and starts a new packet with
    // the same head; text_bytes keeps any one message within an empty packet.
    if (packet.size() + kTsl50MessageHead + text.size() > kTsl50MaxPacket) {
      finish(packet);
      packets.push_back(std::move(packet));
      packet = packet_head(flags, screen);
    }
    append_u16(packet, display.index);
    append_u16(packet, tally_control(display));
    append_u16(packet, static_cast<std::uint16_t>(text.size()));
    packet.insert(packet.end(), text.begin(), text.end());
  }
  // A packet holding only its head is not sent, so an empty list of displays gives no packets.
  if (packet.size() > kTsl50HeaderSize) {
    finish(packet);
    packets.push_back(std::move(packet));
  }
  return packets;
}

}  // namespace vela::tsl
