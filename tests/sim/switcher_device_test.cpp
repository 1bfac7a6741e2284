// The simulated production switcher as a model: the record each command
// leaves, and how it answers camera names.
#include "switcher_device.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "switcher_protocol.h"

namespace vela::sim {
namespace {

namespace sw = switcher;
using State = SwitcherDeviceState;

// Builds switcher type 0xA5, id 1, on a serial carrier. extra appends further config items, such
// as ",names=refuse".
SwitcherDevice make_switcher(const std::string& extra = "") {
  return SwitcherDevice(parse_device_config("type=0xA5,id=1,name=Sw" + extra, Carrier::Serial));
}

// Builds a frame addressed to switcher 0xA5/1 with the UDP link flag and parses it back, so handle
// receives the same Frame that a received datagram would yield.
Answer send(SwitcherDevice& device, std::uint8_t code, ByteView payload = {}) {
  const std::optional<Frame> frame = Frame::from_bytes(build_frame(frame::kLinkUdp, 0xA5, 1, code, payload));
  return device.handle(*frame);
}

struct Command {
  std::uint8_t code;
  Bytes payload;
};

// Taken means the final command left an empty note; Noted means it left a note.
enum class Last { Taken, Noted };

// expected_change edits a copy of the fresh record into the state the commands should leave. last
// judges only the note of the final command.
struct ModelCase {
  const char* label;
  std::vector<Command> commands;
  std::function<void(State&)> expected_change;  // on a fresh record
  Last last;
};

void PrintTo(const ModelCase& c, std::ostream* os) { *os << c.label; }

class SwitcherModel : public ::testing::TestWithParam<ModelCase> {};

TEST_P(SwitcherModel, CommandsChangeTheRecord) {
  const ModelCase& c = GetParam();
  SwitcherDevice device = make_switcher();
  // Expected and actual start from the same fresh record, so each case states only the fields its
  // commands change.
  State expected = device.state();
  c.expected_change(expected);
  std::string last_note;
  for (const Command& command : c.commands) {
    const Answer answer = send(device, command.code, command.payload);
    // No command in these cases may produce a reply; only the camera-name command, tested below,
    // gets one.
    EXPECT_FALSE(answer.reply.has_value()) << "only camera names are answered";
    last_note = answer.note;
  }
  EXPECT_EQ(last_note.empty() ? Last::Taken : Last::Noted, c.last) << last_note;
  EXPECT_TRUE(device.state() == expected);
}

INSTANTIATE_TEST_SUITE_P(
    Commands, SwitcherModel,
    ::testing::Values(
        ModelCase{"buses_then_cut_swaps",
                  {{sw::code::kProgramSelect, {2}}, {sw::code::kPreviewSelect, {12}}, {sw::code::kCut, {}}},
                  [](State& s) {
                    // Program 2 and preview 12, then a cut, swap the buses and count one completed
                    // transition.
                    s.program = 12;
                    s.preview = 2;
                    s.transitions_completed = 1;
                  },
                  Last::Taken},
        ModelCase{"bus_source_13_ignored", {{sw::code::kProgramSelect, {13}}}, [](State&) {}, Last::Noted},
        ModelCase{
            "program_select_without_payload_ignored", {{sw::code::kProgramSelect, {}}}, [](State&) {}, Last::Noted},
        ModelCase{"lever_end_completes_the_transition",
                  {{sw::code::kProgramSelect, {1}},
                   {sw::code::kPreviewSelect, {3}},
                   {sw::code::kTransitionPosition, {1, 64}},
                   {sw::code::kTransitionPosition, {1, 128}}},
                  [](State& s) {
                    // The lever at 64 changes only the position. Reaching 128 completes the
                    // transition: the buses swap from 1/3 to 3/1, the count becomes 1 and the
                    // position stays at 128.
                    s.program = 3;
                    s.preview = 1;
                    s.transition_direction = 1;
                    s.transition_value = 128;
                    s.transitions_completed = 1;
                  },
                  Last::Taken},
        ModelCase{"transition_value_0_ignored", {{sw::code::kTransitionPosition, {0, 0}}}, [](State&) {}, Last::Noted},
        ModelCase{"toggles_take_the_other_value_than_the_panel_had",
                  {{sw::code::kOnAirToggle, {0}},
                   {sw::code::kBackgroundToggle, {1}},
                   {sw::code::kKey1Toggle, {0}},
                   {sw::code::kKey2Toggle, {1}},
                   {sw::code::kPipToggle, {}},
                   {sw::code::kPipToggle, {}},
                   {sw::code::kFadeToBlack, {}}},
                  [](State& s) {
                    // Each toggle stores the opposite of the value the panel sent: on air and key
                    // 1 were sent 0 and take 1, while background and key 2 were sent 1 and take 0.
                    // Sent with no value, PiP toggles twice and ends where it started. Fade to
                    // black toggles once.
                    s.on_air = 1;
                    s.key1 = 1;
                    s.fade_to_black = 1;
                    s.colour_keyer = 1;  // key 2's toggle came last
                  },
                  Last::Taken},
        ModelCase{"transition_type_and_wipe_pattern",
                  {{sw::code::kDipSelect, {}}, {sw::code::kWipeSelect, {}}, {sw::code::kWipePattern, {8}}},
                  [](State& s) {
                    // A dip select followed by a wipe select leaves only the wipe selection in the
                    // record. Pattern 8 is accepted, while pattern 9 is refused in the next case.
                    s.transition_type = 3;
                    s.wipe_pattern = 8;
                  },
                  Last::Taken},
        ModelCase{"wipe_pattern_9_ignored", {{sw::code::kWipePattern, {9}}}, [](State&) {}, Last::Noted},
        ModelCase{"keyers",
                  {{sw::code::kLumaKeySource, {10}},
                   {sw::code::kChromaKeySource, {4}},
                   {sw::code::kChromaKeyType, {1}},
                   {sw::code::kKeyRed, {32}},
                   {sw::code::kKeyGreen, {220}},
                   {sw::code::kKeyBlue, {255}}},
                  [](State& s) {
                    // Chroma key type 1 makes colour keyer 1 the one addressed, so the red, green
                    // and blue values go both into key_colour and into chroma_key_colours[1].
                    s.luma_key_source = 10;
                    s.chroma_key_source = 4;
                    s.chroma_key_type = 1;
                    s.key_colour = {32, 220, 255};
                    s.colour_keyer = 1;
                    s.chroma_key_colours[1] = {32, 220, 255};
                  },
                  Last::Taken},
        ModelCase{"key_colours_act_on_the_keyer_addressed_last",
                  {{sw::code::kKey2Toggle, {0}},
                   {sw::code::kKeyRed, {1}},
                   {sw::code::kLumaKeySource, {2}},
                   {sw::code::kKeyGreen, {3}},
                   {sw::code::kChromaKeyType, {1}},
                   {sw::code::kKeyBlue, {4}},
                   {sw::code::kKey1Toggle, {1}},
                   {sw::code::kKeyRed, {5}},
                   {sw::code::kChromaKeyType, {7}}},
                  [](State& s) {
                    // Each colour write lands in key_colour and in the set of the keyer addressed
                    // last. Red 1 goes to chroma set 0 after key 2's toggle; green 3 goes to luma
                    // after the luma source; blue 4 goes to chroma set 1 after type 1; red 5 goes
                    // to luma after key 1's toggle. Type 7 is refused, hence Noted.
                    s.key2 = 1;
                    s.luma_key_source = 2;
                    s.chroma_key_type = 1;
                    s.key_colour = {5, 3, 4};
                    s.chroma_key_colours[0] = {1, 0, 0};
                    s.luma_key_colour = {5, 3, 0};
                    s.chroma_key_colours[1] = {0, 0, 4};
                  },
                  Last::Noted},
        ModelCase{"pip",
                  {{sw::code::kPipSource, {3}},
                   {sw::code::kPipBorderEnable, {1}},
                   {sw::code::kPipBorderColour, {3}},
                   {sw::code::kPipBorderWidth, {15}},
                   {sw::code::kPipX, {0x80, 0x07}},
                   {sw::code::kPipY, {0x38, 0x04}},
                   {sw::code::kPipWidth, {0x40, 0x01}}},
                  [](State& s) {
                    // Positions arrive low byte first: 0x0780 = 1920, 0x0438 = 1080 and 0x0140 =
                    // 320. The next case's Y of 0x0439 = 1081 is refused.
                    s.pip_source = 3;
                    s.pip_border_enable = 1;
                    s.pip_border_colour = 3;
                    s.pip_border_width = 15;
                    s.pip_x = 1920;
                    s.pip_y = 1080;
                    s.pip_width = 320;
                  },
                  Last::Taken},
        ModelCase{"pip_y_below_the_picture_ignored", {{sw::code::kPipY, {0x39, 0x04}}}, [](State&) {}, Last::Noted},
        ModelCase{"configuration",
                  {{sw::code::kOutputResolution, {0x0E}},
                   {sw::code::kWindowInput, {8, 10}},
                   {sw::code::kSliderRate, {2, 0xC8, 0x00}},
                   {sw::code::kSliderRate, {3, 0xAC, 0x26}}},
                  [](State& s) {
                    // Window 8 is stored at index 7. Rate 2 of 0x00C8 = 200 ms and rate 3 of
                    // 0x26AC = 9900 ms fill indexes 1 and 2. The following cases refuse window 9,
                    // rate 4 and 0x2710 = 10000 ms.
                    s.output_resolution = 0x0E;
                    s.window_inputs[7] = 10;
                    s.slider_rates_ms = {0, 200, 9900};
                  },
                  Last::Taken},
        ModelCase{"window_9_ignored", {{sw::code::kWindowInput, {9, 0}}}, [](State&) {}, Last::Noted},
        ModelCase{"rate_4_ignored", {{sw::code::kSliderRate, {4, 0xC8, 0x00}}}, [](State&) {}, Last::Noted},
        ModelCase{"rate_of_10_seconds_ignored", {{sw::code::kSliderRate, {1, 0x10, 0x27}}}, [](State&) {}, Last::Noted},
        ModelCase{"unused_code_ignored", {{0x87, {}}}, [](State&) {}, Last::Noted}));

// The names flag decides the answer: accept (also the default) replies Accepted and stores the
// name, refuse replies Refused and stores nothing, and silent stores the name without replying.
TEST(SwitcherDevice, CameraNamesAreAnsweredAsTheSwitchSays) {
  struct Case {
    const char* names;
    std::optional<std::uint8_t> status;  // nothing: no answer
    bool stored;
  };
  const Case cases[] = {
      {"", sw::camera_name::kAccepted, true},
      {",names=accept", sw::camera_name::kAccepted, true},
      {",names=refuse", sw::camera_name::kRefused, false},
      {",names=silent", std::nullopt, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.names);
    SwitcherDevice device = make_switcher(c.names);
    const Answer answer = send(device, sw::code::kCameraName, sw::camera_name_payload(10, u"MP"));
    ASSERT_EQ(answer.reply.has_value(), c.status.has_value());
    if (answer.reply) {
      const Bytes& reply = *answer.reply;
      EXPECT_TRUE(passes_code_rule(reply, sw::code::kCameraName));
      EXPECT_EQ(sw::read_camera_name_ack(reply), *c.status == sw::camera_name::kAccepted
                                                     ? sw::CameraNameAnswer::Accepted
                                                     : sw::CameraNameAnswer::Refused);
      // The acknowledgement carries the switcher's own type byte, 0xA5.
      EXPECT_EQ(reply[frame::kTypeOffset], 0xA5);
    }
    EXPECT_EQ(device.state().camera_names[10], c.stored ? u"MP" : u"");
  }
}

TEST(SwitcherDevice, MalformedCameraNamesAreNotedAndNotAnswered) {
  SwitcherDevice device = make_switcher();
  // Camera index 11 is outside the stored cameras. Removing the last byte of a valid payload
  // leaves an incomplete final character.
  const Bytes twelfth_camera = sw::camera_name_payload(11, u"X");
  Bytes half_unit = sw::camera_name_payload(0, u"A");
  half_unit.pop_back();
  for (const Bytes& payload : {twelfth_camera, half_unit}) {
    const Answer answer = send(device, sw::code::kCameraName, payload);
    EXPECT_FALSE(answer.reply.has_value());
    EXPECT_FALSE(answer.note.empty());
  }
  // Neither malformed payload may change anything, so the state must still equal a
  // default-constructed one.
  EXPECT_EQ(device.state(), SwitcherDeviceState{});
}

TEST(SwitcherDevice, NamesSwitchIsForSwitchersOnly) {
  // The names item is refused on a non-switcher type, and on a switcher when its value is not one
  // of the known answers.
  EXPECT_THROW(parse_device_config("type=0xA1,id=1,name=Mv,names=refuse", Carrier::Serial), std::exception);
  EXPECT_THROW(parse_device_config("type=0xA5,id=1,name=Sw,names=maybe", Carrier::Serial), std::exception);
}

}  // namespace
}  // namespace vela::sim
