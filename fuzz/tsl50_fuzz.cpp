// Under-monitor display packets of version 5.0, both ways they arrive: the
// input as one UDP datagram, and the input as a TCP stream in reads of any
// size. A packet read is sent again by the panel's own sender and reads back
// the same; the stream gives the same packets however it is cut, each
// packet as long as its PBC says, and a packet wrapped again comes back
// whole.
#include "fuzz_support.h"
#include "tsl_umd.h"

using namespace vela;

VELA_FUZZ_QUIET_INIT

namespace {

constexpr std::size_t kMaxRead = 512;

std::uint16_t pbc_of(const Bytes& packet) { return static_cast<std::uint16_t>(packet[0] | (packet[1] << 8)); }

void check_packet(const Bytes& received) {
  const auto packet = tsl::parse_tsl50(fuzz::exact_copy(received));
  if (!packet) return;
  fuzz::check(received.size() >= tsl::kTsl50HeaderSize && pbc_of(received) + 2u <= received.size(),
              "a packet read with fewer bytes than its PBC counts");
  std::vector<tsl::DisplayTally> again;
  for (const tsl::DisplayMessage& message : packet->messages) {
    fuzz::check(!(message.program && message.preview), "one tally value read as program and preview");
    for (const char16_t unit : message.label)
      fuzz::check(unit >= 0x20 && unit != 0x7F, "a control character in a label");
    again.push_back({message.index, message.label, message.program, message.preview, message.brightness});
  }
  std::vector<tsl::DisplayMessage> reread;
  for (const Bytes& sent : tsl::encode_tsl50(packet->screen, again)) {
    fuzz::check(sent.size() <= tsl::kTsl50MaxPacket, "a packet sent over 2048 bytes");
    const auto back = tsl::parse_tsl50(fuzz::exact_copy(sent));
    fuzz::check(back && back->screen == packet->screen, "a packet sent does not read back");
    reread.insert(reread.end(), back->messages.begin(), back->messages.end());
  }
  fuzz::check(reread.size() == again.size(), "a packet sent again holds other displays");
  for (std::size_t i = 0; i < reread.size(); ++i) {
    const tsl::DisplayMessage& a = packet->messages[i];
    const tsl::DisplayMessage& b = reread[i];
    fuzz::check(a.index == b.index && a.label == b.label && a.program == b.program && a.preview == b.preview &&
                    a.brightness == b.brightness,
                "a display sent again reads back differently");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const ByteView input(data, size);
  check_packet(Bytes(input.begin(), input.end()));

  fuzz::PieceReader reads(input);
  Bytes stream;
  std::vector<Bytes> packets;
  tsl::Tsl50StreamDeframer pieced;
  while (!reads.empty()) {
    const Bytes piece = reads.piece(kMaxRead);
    stream.insert(stream.end(), piece.begin(), piece.end());
    for (Bytes& packet : pieced.feed(fuzz::exact_copy(piece))) packets.push_back(std::move(packet));
  }
  tsl::Tsl50StreamDeframer whole;
  fuzz::check(whole.feed(fuzz::exact_copy(stream)) == packets, "the packets depend on how the stream was cut");

  for (const Bytes& packet : packets) {
    fuzz::check(packet.size() >= 2 && pbc_of(packet) + 2u == packet.size(), "a packet not as long as its PBC");
    fuzz::check(packet.size() <= tsl::kTsl50MaxPacket, "a packet over 2048 bytes from the stream");
    tsl::Tsl50StreamDeframer again;
    fuzz::check(again.feed(fuzz::exact_copy(tsl::tsl50_tcp_wrapped(packet))) == std::vector<Bytes>{packet},
                "a packet wrapped again does not come back whole");
    check_packet(packet);
  }
  return 0;
}
