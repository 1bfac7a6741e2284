// Writes the seed corpora of the fuzz targets: real frames, built by the
// protocol modules and answered by the simulated devices, in the input form
// of each target. Usage: make_fuzz_corpus DIR (one folder per target).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "device_factory.h"
#include "device_types.h"
#include "fuzz_support.h"
#include "matrix_protocol.h"
#include "multiviewer_protocol.h"
#include "rk2207_protocol.h"
#include "rk2207_show_modes.h"
#include "snapshot.h"
#include "switcher_protocol.h"
#include "tsl_umd.h"

using namespace vela;
using fuzz::PieceWriter;
namespace mv = vela::multiviewer;
namespace mx = vela::matrix;
namespace rk = vela::rk2207;
namespace sw = vela::switcher;

namespace {

// main sets this root before any seed writer runs; every seed path lies below it.
std::filesystem::path g_root;

// Creates the target's folder as needed and writes the bytes raw. A file of the same name is
// overwritten.
void write_seed(const std::string& target, const std::string& name, ByteView bytes) {
  const auto folder = g_root / target;
  std::filesystem::create_directories(folder);
  std::ofstream out(folder / name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// The view points into the string's own storage, so it is valid only while that string lives.
// Temporaries passed straight to write_seed last until the call returns.
ByteView text_bytes(const std::string& text) {
  return ByteView(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

// What a simulated device of `type` answers to a request from the panel.
Bytes answer(std::uint8_t type, std::uint8_t link_flag, std::uint8_t code, ByteView payload = {},
             const std::string& extra = {}) {
  sim::DeviceConfig config;
  config.type = type;
  config.id = 3;
  config.name = "Studio" + extra;
  auto device = sim::make_device(config);
  const auto request = sim::Frame::from_bytes(build_frame(link_flag, type, 3, code, payload));
  return device->handle(*request).reply.value_or(Bytes{});
}

Bytes joined(ByteView a, ByteView b) {
  Bytes out(a.begin(), a.end());
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

// Requests the panel sends, one per family and command form.
std::vector<Bytes> panel_requests(std::uint8_t link_flag) {
  const auto frame_of = [link_flag](std::uint8_t type, std::uint8_t code, ByteView payload) {
    return build_frame(link_flag, type, 3, code, payload);
  };
  return {
      build_search_request(link_flag),
      frame_of(device_type::kMultiviewer16, mv::code::kState, {}),
      frame_of(device_type::kMultiviewer16, mv::code::kLayout, mv::layout_payload(9)),
      frame_of(device_type::kMultiviewer16, mv::code::kWindowSource, mv::window_source_payload(4, 2)),
      frame_of(device_type::kMultiviewer16, mv::code::kLabelText, mv::label_text_payload(5, u"CAM \u00e9")),
      frame_of(device_type::kMultiviewer10, mv::code::kLabelTextColour, mv::colour_payload(1, 6)),
      frame_of(device_type::kMultiviewer16, mv::code::kSetAddress,
               mv::set_address_payload({127, 0, 0, 9}, {255, 0, 0, 0}, {127, 0, 0, 1})),
      frame_of(device_type::kMatrix, mx::code::kLockSet, mx::lock_payload(1)),
      frame_of(device_type::kMatrix, mx::code::kLockQuery, {}),
      frame_of(device_type::kRk2207, rk::code::kState, {}),
      frame_of(device_type::kRk2207, rk::code::kShowMode, rk::show_mode_payload(7)),
      frame_of(device_type::kLm5530, rk::code::kShowMode, rk::show_mode_payload(11)),
      frame_of(device_type::kSwitcher, sw::code::kTransitionPosition, sw::byte_u16_payload(1, 64)),
      frame_of(device_type::kSwitcher, sw::code::kCameraName, sw::camera_name_payload(2, u"Bühne")),
  };
}

// Each seed begins with one byte chosen per reply, 0 before the search reply and the multiviewer
// type before the state reply, followed by the reply cut into pieces.
void scanner_seeds() {
  const Bytes search = answer(0xA1, frame::kLinkSerial, code::kSearch);
  const Bytes state = answer(device_type::kMultiviewer16, frame::kLinkSerial, mv::code::kState);
  write_seed("reply_scanner", "search_reply", PieceWriter{}.byte(0).piece(search).bytes);
  // The cuts fall after bytes 3 and 17, so the search reply must be longer than 17 bytes or the
  // last subspan is out of range.
  write_seed("reply_scanner", "search_reply_in_three_reads",
             PieceWriter{}
                 .byte(0)
                 .piece(ByteView(search).first(3))
                 .piece(ByteView(search).subspan(3, 14))
                 .piece(ByteView(search).subspan(17))
                 .bytes);
  // The cut at byte 400 requires a state reply of at least 400 bytes.
  write_seed("reply_scanner", "state_reply_in_two_reads",
             PieceWriter{}
                 .byte(device_type::kMultiviewer16)
                 .piece(ByteView(state).first(400))
                 .piece(ByteView(state).subspan(400))
                 .bytes);
  const Bytes noise{0xA5, 0x6C, 0x02, 0x00, 0x41, 0xA5, 0x13};
  // Stray bytes ahead of the state reply, so the scanner has to find the frame after them.
  write_seed("reply_scanner", "noise_then_state_reply",
             PieceWriter{}.byte(device_type::kMultiviewer16).piece(joined(noise, state)).bytes);
  // The panel's own search request comes first, as an echo, and the reply follows it.
  write_seed("reply_scanner", "search_request_echo_then_reply",
             PieceWriter{}.byte(0).piece(build_search_request(frame::kLinkSerial)).piece(search).bytes);
}

void search_name_seeds() {
  write_seed("search_names", "one_name", answer(0xA1, frame::kLinkUdp, code::kSearch));
  // The extra "-" makes the device's name "Studio-".
  write_seed("search_names", "empty_name", answer(0x60, frame::kLinkUdp, code::kSearch, {}, "-"));
  Bytes payload{0x00};
  for (const char c : std::string("Cam-A-Cam-B-1-")) payload.push_back(static_cast<std::uint8_t>(c));
  // This frame is built by hand with type 0xA5 and id 2, rather than answered by a simulated
  // device, so its name text need not be one a device produces.
  write_seed("search_names", "nested_names", build_frame(frame::kLinkUdp, 0xA5, 2, code::kSearch, payload));
}

void reassembler_seeds() {
  PieceWriter mixed;
  // One stream holds every serial request back to back, followed by matrix text commands.
  for (const Bytes& request : panel_requests(frame::kLinkSerial)) mixed.piece(request);
  mixed.piece(text_bytes(mx::route_text(3, MatrixRoutes{3, 1, 3, 0, 0, 3, 0, 0})));
  mixed.piece(text_bytes(mx::one_to_all_text(2) + mx::kOneToOneText));
  write_seed("serial_reassembler", "requests_and_texts", mixed.bytes);
  const Bytes state = build_frame(frame::kLinkSerial, 0xA1, 3, mv::code::kLayout, mv::layout_payload(4));
  // The frame is cut after its third byte, so the reassembler must keep a partial header across
  // reads.
  write_seed("serial_reassembler", "frame_split_in_the_length",
             PieceWriter{}.piece(ByteView(state).first(3)).piece(ByteView(state).subspan(3)).bytes);
  // Text that never reaches an end, left in the buffer when the input runs out.
  write_seed("serial_reassembler", "text_without_end", PieceWriter{}.piece(text_bytes("4V1,2")).bytes);
}

void multiviewer_seeds() {
  write_seed("multiviewer_replies", "state_reply_16",
             answer(device_type::kMultiviewer16, frame::kLinkUdp, mv::code::kState));
  write_seed("multiviewer_replies", "state_reply_10",
             answer(device_type::kMultiviewer10, frame::kLinkUdp, mv::code::kState));
  write_seed("multiviewer_replies", "status_reply",
             answer(device_type::kMultiviewer16, frame::kLinkUdp, mv::code::kStatus));
}

void matrix_seeds() {
  write_seed("matrix_messages", "lock_reply", answer(device_type::kMatrix, frame::kLinkUdp, mx::code::kLockQuery));
  // The request frame itself, so the target also sees the request form of the lock query.
  write_seed("matrix_messages", "lock_query_echo",
             build_frame(frame::kLinkUdp, device_type::kMatrix, 3, mx::code::kLockQuery, {}));
  write_seed("matrix_messages", "route_text", text_bytes(mx::route_text(5, MatrixRoutes{5, 5, 0, 0, 0, 0, 0, 5})));
  write_seed("matrix_messages", "one_to_all", text_bytes(mx::one_to_all_text(8)));
  write_seed("matrix_messages", "one_to_one", text_bytes(mx::kOneToOneText));
}

void rk2207_seeds() {
  write_seed("rk2207_state_reply", "state_reply", answer(device_type::kRk2207, frame::kLinkUdp, rk::code::kState));
  rk::StateReply reply;
  reply.show_mode = 16;
  reply.text = "RK2207 studio";
  // The second label is exactly 32 bytes long, and the third is empty.
  reply.labels = {"CAM 1", "A long window label of 32 bytes!", "", "Desk"};
  reply.pip_child_ch = {1, 1};
  write_seed("rk2207_state_reply", "built_reply",
             build_frame(frame::kLinkUdp, device_type::kRk2207, 3, rk::code::kState, rk::state_reply_payload(reply)));
}

void camera_name_seeds() {
  const Bytes name = sw::camera_name_payload(10, u"MP\u00e9 1");
  write_seed("camera_name", "accepted", answer(device_type::kSwitcher, frame::kLinkUdp, sw::code::kCameraName, name));
  write_seed(
      "camera_name", "refused",
      build_frame(frame::kLinkUdp, device_type::kSwitcher, 3, sw::code::kCameraName, Bytes{sw::camera_name::kRefused}));
  // The bare payloads, without a frame around them.
  write_seed("camera_name", "name_payload", name);
  write_seed("camera_name", "label_payload", mv::label_text_payload(15, u"Ten units!"));
}

void snapshot_seeds() {
  // One Snapshot is reused for every seed. Each later seed changes the type and some fields but
  // keeps the earlier ones, so later files also carry the parts set for earlier types, such as the
  // matrix routes.
  Snapshot snapshot;
  snapshot.name = "Evening \"news\" \xc3\xa9";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kMatrix;
  snapshot.id = 1;
  snapshot.matrix_routes = MatrixRoutes{3, 5, 3, 5, 5, 0, 7, 3};
  write_seed("snapshot_file", "matrix", text_bytes(snapshot_to_json(snapshot)));
  // Every window distinct, some parts left out (null), labels beyond ASCII.
  snapshot.type = device_type::kMultiviewer16;
  MultiviewerSnapshot& windows_and_settings = snapshot.multiviewer;
  windows_and_settings.layout = 4;
  windows_and_settings.output_resolution = 2;
  windows_and_settings.audio_source = 16;
  windows_and_settings.label_display = windows_and_settings.border = true;
  for (int w = 0; w < mv::kWindowCount; ++w) {
    MultiviewerWindowSnapshot& window = windows_and_settings.windows[w];
    // Sources count down from kWindowCount to 1, and the label colours run w and 15 - w, so no two
    // windows are alike.
    window.source = static_cast<std::uint8_t>(mv::kWindowCount - w);
    // The digit '0' + w goes past '9' for w ≥ 10 into the following ASCII characters, which still
    // keeps every label distinct.
    window.label = u"W\u00e9 \"" + std::u16string(1, static_cast<char16_t>(u'0' + w));
    window.label_text_colour = static_cast<std::uint8_t>(w);
    window.label_back_colour = static_cast<std::uint8_t>(15 - w);
    window.resolution_text_colour = 6;
    // Only window 3 leaves the resolution background colour null.
    window.resolution_back_colour = w == 3 ? std::nullopt : std::optional<std::uint8_t>(9);
  }
  windows_and_settings.windows[5].source = std::nullopt;
  // Its first character lies outside the Basic Multilingual Plane, so in UTF-16 it is a surrogate
  // pair.
  windows_and_settings.windows[7].label = u"\U0001F3AC\u6444\u50cf";
  write_seed("snapshot_file", "multiviewer", text_bytes(snapshot_to_json(snapshot)));
  // Hand-written JSON that the writer would not produce: escaped characters including a surrogate
  // pair, a number in exponent form, nulls inside the routes, and the type given as a hex string.
  write_seed("snapshot_file", "escapes_and_nulls",
             text_bytes("{\"version\": 1, \"name\": \"A\\u00e9\\ud83c\\udfac\\n\", \"taken\": \"\", "
                        "\"device\": {\"type\": \"0x82\", \"id\": 255}, "
                        "\"matrix\": {\"routes\": [null, 1, 2e0, null, 8, null, null, 1]}}"));

  snapshot.type = device_type::kRk2207;
  snapshot.show_mode = rk2207::kStackedMode;
  write_seed("snapshot_file", "rk2207", text_bytes(snapshot_to_json(snapshot)));
  snapshot.type = device_type::kLm5530;
  snapshot.show_mode = 11;
  write_seed("snapshot_file", "lm5530", text_bytes(snapshot_to_json(snapshot)));

  snapshot.type = device_type::kSwitcher;
  SwitcherSnapshot& part = snapshot.switcher;
  part.program = 2;
  part.preview = bus_source::kMp1;
  part.transition_type = TransitionType::Wipe;
  part.wipe_pattern = 8;
  part.luma_key_source = 3;
  part.luma_key_colour = {16, 200, 255};
  part.chroma_key_source = source_list::kMp;
  part.chroma_key_type = 1;
  part.chroma_key_colours = {{{32, 32, 220}, {40, 210, 30}}};
  part.pip_source = 9;
  part.pip_border_enable = 1;
  part.pip_border_colour = 2;
  part.pip_border_width = 15;
  part.pip_x = 1920;
  part.pip_y = 1080;
  part.pip_width = 320;
  part.camera_names[0] = u"WIDE";
  part.camera_names[3] = u"Cam\u00e9 \"4\"";
  part.camera_names[10] = u"\U0001F3AC 0123456";
  write_seed("snapshot_file", "switcher", text_bytes(snapshot_to_json(snapshot)));
}

void reply_rule_seeds() {
  write_seed("reply_rules", "search_request", build_search_request(frame::kLinkUdp));
  write_seed("reply_rules", "status_reply", answer(device_type::kMultiviewer16, frame::kLinkUdp, mv::code::kStatus));
}

void devsim_seeds() {
  // The first byte sets each seed's mode: 0 for the serial stream, 1 for datagrams, 2 for switcher
  // commands built from the command table.
  PieceWriter serial, datagrams;
  serial.byte(0);
  datagrams.byte(1);
  for (const Bytes& request : panel_requests(frame::kLinkSerial)) serial.piece(request);
  for (const Bytes& request : panel_requests(frame::kLinkUdp)) datagrams.piece(request);
  serial.piece(text_bytes(mx::route_text(2, MatrixRoutes{2, 0, 2, 0, 0, 0, 0, 0})));
  datagrams.piece(text_bytes(mx::one_to_all_text(4)));
  write_seed("devsim_requests", "serial_requests", serial.bytes);
  write_seed("devsim_requests", "udp_requests", datagrams.bytes);
  PieceWriter built;
  built.byte(2);
  // Each command known to command_info becomes a 1 byte, its code, and a payload of that command's
  // length filled with ones; codes without an entry are skipped.
  for (std::uint8_t code = sw::code::kProgramSelect; code <= sw::code::kCameraName; ++code) {
    const sw::CommandInfo* info = sw::command_info(code);
    if (!info) continue;
    built.byte(1).byte(code).piece(Bytes(info->payload_length, 1));
  }
  write_seed("devsim_requests", "switcher_commands", built.bytes);
}

// A 3.1 packet: header 0x80 + address, control byte, text padded to 16.
Bytes tsl31_packet(std::uint8_t address, std::uint8_t control, const std::string& text) {
  Bytes packet{static_cast<std::uint8_t>(tsl::kTsl31HeaderBase + address), control};
  std::string padded = text;
  padded.resize(tsl::kTsl31TextSize, ' ');
  packet.insert(packet.end(), padded.begin(), padded.end());
  return packet;
}

void tsl_seeds() {
  write_seed(
      "tsl31", "program_preview_both",
      joined(joined(tsl31_packet(0, 0x31, "CAM 1"), tsl31_packet(1, 0x32, "CAM 2")), tsl31_packet(126, 0x03, "VT")));
  // Three bytes come ahead of a good packet, so the parser has to get past them.
  write_seed("tsl31", "bad_header_then_good", joined(Bytes{0x7F, 0x01, 'X'}, tsl31_packet(4, 0x01, "GFX")));

  const tsl::DisplayTally ascii[] = {
      {0, u"CAM 1", true, false, 3}, {1, u"CAM 2", false, true, 3}, {0xFFFF, u"", false, false, 1}};
  const tsl::DisplayTally wide[] = {{2, u"B\u00fchne", true, false, 3}, {0xFE, u"\u00feFE", false, true, 2}};
  // Only the first packet of each encoding is kept.
  const Bytes ascii_packet = tsl::encode_tsl50(1, ascii).front();
  const Bytes wide_packet = tsl::encode_tsl50(0xFE, wide).front();
  write_seed("tsl50", "ascii_packet", ascii_packet);
  write_seed("tsl50", "utf16_packet", wide_packet);
  // Both packets are wrapped for TCP and joined, then cut after bytes 1 and 21, so the split falls
  // inside the first wrapped packet.
  const Bytes stream = joined(tsl::tsl50_tcp_wrapped(ascii_packet), tsl::tsl50_tcp_wrapped(wide_packet));
  write_seed("tsl50", "tcp_stream_in_three_reads",
             PieceWriter{}
                 .piece(ByteView(stream).first(1))
                 .piece(ByteView(stream).subspan(1, 20))
                 .piece(ByteView(stream).subspan(21))
                 .bytes);
}

}  // namespace

int main(int argc, char** argv) {
  // A wrong argument count returns 2 before any file is written.
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_fuzz_corpus DIR\n");
    return 2;
  }
  fuzz::quiet_diagnostics();
  g_root = argv[1];
  // Each writer fills its own target folders, so the order of these calls does not change the
  // files.
  scanner_seeds();
  search_name_seeds();
  snapshot_seeds();
  reassembler_seeds();
  multiviewer_seeds();
  matrix_seeds();
  rk2207_seeds();
  camera_name_seeds();
  reply_rule_seeds();
  devsim_seeds();
  tsl_seeds();
  return 0;
}
