// OSC messages dispatched to simulated devices: the frame or text each
// device logs, the answer each message gets, and the refusals.
#include <gtest/gtest.h>

#include "device_types.h"
#include "hex_text.h"
#include "remote_studio.h"

namespace vela::test {
namespace {

// What the simulator logged last from device `name`: a frame as hex, a
// text as it came.
std::string last_logged(const SimLog& log, const std::string& name, std::size_t count) {
  // The predicate passed to wait_for is the same test that filters the result below, so only this
  // device's udp records are counted, whatever wait_for hands back.
  const std::vector<LogRecord> records =
      log.wait_for(count, [&](const LogRecord& r) { return r.device == name && r.carrier == "udp"; });
  // Only records carried over "udp" count as something sent to a device; any other carrier is
  // ignored by both helpers and by the final check of the error test.
  std::vector<LogRecord> from_device;
  for (const LogRecord& r : records) {
    if (r.device == name && r.carrier == "udp") from_device.push_back(r);
  }
  // Fewer than `count` matching records means the expected record never arrived. The placeholder
  // then fails the caller's comparison with a readable value instead of reading past the end. For
  // example, if a caller passes before + 1 = 5 and only 4 matching records exist, the result is
  // "(nothing logged)".
  if (from_device.size() < count) return "(nothing logged)";
  const LogRecord& last = from_device.back();
  // Text records, such as the matrix's routing strings like "3V1,4,8.", are returned as they came;
  // every other record is returned as its hex.
  return last.is_text ? last.text : last.hex;
}

// Counts this device's udp records as they stand now, without waiting. Callers take this count
// before a send and pass count + 1 to last_logged, so a frame logged earlier by the same device
// cannot satisfy the check for the new send.
std::size_t logged_from(const SimLog& log, const std::string& name) {
  std::size_t count = 0;
  // The condition adds 1 for each matching record and 0 for any other.
  for (const LogRecord& r : log.records()) count += r.device == name && r.carrier == "udp" ? 1 : 0;
  return count;
}

// The tests address records(i) by this list's order: 0 Mixer, 1 Router, 2 Gallery, 3 Quad, 4
// Splitter. gtest builds a fresh fixture, and so a fresh studio, for each test, so no device state
// carries over from one test to the next.
class OscDispatchTest : public ::testing::Test {
 protected:
  RemoteStudio studio{{{device_type::kSwitcher, "Mixer"},
                       {device_type::kMatrix, "Router"},
                       {device_type::kMultiviewer16, "Gallery"},
                       {device_type::kRk2207, "Quad"},
                       {device_type::kLm5530, "Splitter"}}};
};

// One expected dispatch: the message, the device that must log it, and the exact record it must
// log.
struct SentCase {
  OscMessage message;
  std::string device;  // the simulator's name of the device that must log it
  std::string logged;  // frame hex, or the routing text
};

// Each case must get ok_reply for its own address and make exactly the named device log one new
// record equal to `logged`. The device segment may be the device's name or a form such as "a5:1";
// here "a5:1" reaches Mixer just as "Mixer" does. The cases run in list order: the matrix lock
// follows the route and routing-tab cases because a locked matrix refuses those, and nothing in
// this list unlocks it again.
TEST_F(OscDispatchTest, EachMessageSendsThePagesFrameAndIsAnswered) {
  const std::vector<SentCase> cases{
      {{"/vela/switcher/Mixer/program", {3}}, "Mixer", "a56c1500a5010100000000000000000080035002ae"},
      {{"/vela/switcher/Mixer/preview", {12}}, "Mixer", "a56c1500a50101000000000000000000810c5a02ae"},
      {{"/vela/switcher/Mixer/cut", {}}, "Mixer", "a56c1400a50101000000000000000000834f02ae"},
      {{"/vela/switcher/Mixer/lever", {0.5F}}, "Mixer", "a56c1600a501010000000000000000008201419202ae"},
      {{"/vela/switcher/a5:1/lever", {1.0F}}, "Mixer", "a56c1600a50101000000000000000000820180d102ae"},
      {{"/vela/matrix/81:1/route", {3, 1, 4, 8}}, "Router", "3V1,4,8."},
      // The routing tab's ONE TO ALL and ONE TO ONE, before the lock below.
      {{"/vela/matrix/Router/one_to_all", {6}}, "Router", "6All."},
      {{"/vela/matrix/Router/one_to_one", {}}, "Router", "All#."},
      {{"/vela/matrix/Router/lock", {1}}, "Router", "a56c15008101010000000000000000005101fb01ae"},
      {{"/vela/multiviewer/Gallery/layout", {9}}, "Gallery", "a56c1500a1010100000000000000000033090502ae"},
      {{"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}},
       "Gallery",
       "a56c2600a101010000000000000000001e0301000100010001430041004d00200033002303ae"},
      {{"/vela/multiviewer/A1:1/source", {5, 2}}, "Gallery", "a56c1600a101010000000000000000003402050502ae"},
      {{"/vela/show/60:1/mode", {5}}, "Quad", "a56c150060010100000000000000000094052102ae"},
      {{"/vela/show/Splitter/mode", {5}}, "Splitter", "a56c1500a3010100000000000000000094056402ae"},
      // The camera names dialog's Set: camera 2, and MP1 as its bus key names it.
      {{"/vela/switcher/Mixer/camera_name", {2, std::string("CAM")}},
       "Mixer",
       "a56c2200a50101000000000000000000a60201000100010001430041004d005703ae"},
      {{"/vela/switcher/Mixer/camera_name", {12, std::string("MP 1")}},
       "Mixer",
       "a56c2400a50101000000000000000000a60b010001000100014d005000200031007f03ae"},
      // The settings sub-pages: wipe pattern, keyers, PIP.
      {{"/vela/switcher/Mixer/wipe_pattern", {3}}, "Mixer", "a56c1500a5010100000000000000000092036202ae"},
      {{"/vela/switcher/Mixer/luma_source", {12}}, "Mixer", "a56c1500a50101000000000000000000930a6a02ae"},
      {{"/vela/switcher/Mixer/luma_red", {200}}, "Mixer", "a56c1500a5010100000000000000000094c82903ae"},
      {{"/vela/switcher/Mixer/chroma_source", {2}}, "Mixer", "a56c1500a5010100000000000000000097016502ae"},
      {{"/vela/switcher/Mixer/chroma_type", {1}}, "Mixer", "a56c1500a5010100000000000000000098016602ae"},
      {{"/vela/switcher/Mixer/chroma_blue", {40}}, "Mixer", "a56c1500a5010100000000000000000096288b02ae"},
      {{"/vela/switcher/Mixer/pip_source", {5}}, "Mixer", "a56c1500a501010000000000000000009c046d02ae"},
      {{"/vela/switcher/Mixer/pip_border", {1}}, "Mixer", "a56c1500a501010000000000000000009d016b02ae"},
      {{"/vela/switcher/Mixer/pip_border_colour", {3}}, "Mixer", "a56c1500a501010000000000000000009e036e02ae"},
      {{"/vela/switcher/Mixer/pip_border_width", {15}}, "Mixer", "a56c1500a501010000000000000000009f0f7b02ae"},
      {{"/vela/switcher/Mixer/pip_x", {10}}, "Mixer", "a56c1600a50101000000000000000000a0a0000e03ae"},
      {{"/vela/switcher/Mixer/pip_y", {10}}, "Mixer", "a56c1600a50101000000000000000000a15a00c902ae"},
      {{"/vela/switcher/Mixer/pip_width", {120}}, "Mixer", "a56c1600a50101000000000000000000a28007f702ae"},
      // The configuration dialog: resolution 1080p50, rate 2 at 1.5 s, window 3 on MP1.
      {{"/vela/switcher/Mixer/resolution", {1}}, "Mixer", "a56c1500a50101000000000000000000a30b7b02ae"},
      {{"/vela/switcher/Mixer/rate", {2, 15}}, "Mixer", "a56c1700a50101000000000000000000a502dc055703ae"},
      {{"/vela/switcher/Mixer/window_input", {3, 12}}, "Mixer", "a56c1600a50101000000000000000000a4030a7f02ae"},
      // The multiviewer's colour tab (window 0: all windows) and settings tab.
      {{"/vela/multiviewer/Gallery/label_colour", {3, 5}}, "Gallery", "a56c1600a101010000000000000000003b03050d02ae"},
      {{"/vela/multiviewer/Gallery/label_background", {0, 2}},
       "Gallery",
       "a56c1600a101010000000000000000003c00020802ae"},
      {{"/vela/multiviewer/Gallery/resolution_colour", {9, 15}},
       "Gallery",
       "a56c1600a101010000000000000000003d090f1f02ae"},
      {{"/vela/multiviewer/Gallery/resolution_background", {1, 0}},
       "Gallery",
       "a56c1600a101010000000000000000003e01000902ae"},
      {{"/vela/multiviewer/Gallery/resolution", {1}}, "Gallery", "a56c1600a1010100000000000000000019000bee01ae"},
      {{"/vela/multiviewer/Gallery/resolution_labels", {1}}, "Gallery", "a56c1500a101010000000000000000003a010402ae"},
      {{"/vela/multiviewer/Gallery/meters", {0}}, "Gallery", "a56c1500a1010100000000000000000037000002ae"},
      {{"/vela/multiviewer/Gallery/labels", {0}}, "Gallery", "a56c1500a101010000000000000000003600ff01ae"},
      {{"/vela/multiviewer/Gallery/border", {1}}, "Gallery", "a56c1500a101010000000000000000003f010902ae"},
      {{"/vela/multiviewer/Gallery/audio", {4}}, "Gallery", "a56c1500a1010100000000000000000039040602ae"},
      {{"/vela/multiviewer/Gallery/lock", {1}}, "Gallery", "a56c1500a1010100000000000000000050011a02ae"},
      {{"/vela/multiviewer/Gallery/defaults", {}}, "Gallery", "a56c1500a1010100000000000000000038000102ae"},
  };
  const SimLog log = studio.log();
  for (const SentCase& c : cases) {
    // All cases share the two checks below, so the address is attached to any failure to show
    // which case failed.
    SCOPED_TRACE(c.message.address);
    // The count is taken per case, just before that case's send; before + 1 then stands for the
    // one record this send must add to this device.
    const std::size_t before = logged_from(log, c.device);
    EXPECT_EQ(studio.send(c.message), ok_reply(c.message.address));
    EXPECT_EQ(last_logged(log, c.device, before + 1), c.logged);
  }
}

// A send changes only the addressed device's record. The show mode here is sent by the name
// "Quad", and its result is read from records(3).rk2207.
TEST_F(OscDispatchTest, ActionsChangeTheDevicesOwnRecord) {
  studio.send({"/vela/switcher/Mixer/program", {3}});
  studio.send({"/vela/switcher/Mixer/preview", {5}});
  studio.send({"/vela/matrix/Router/route", {3, 1, 4, 8}});
  studio.send({"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}});
  studio.send({"/vela/show/Quad/mode", {5}});
  EXPECT_EQ(studio.records(0).switcher.program_source, 3);
  EXPECT_EQ(studio.records(0).switcher.preview_source, 5);
  // The route {3, 1, 4, 8} puts input 3 on outputs 1, 4 and 8. Outputs are stored zero-based, so
  // input 3 lands at indices 0, 3 and 7.
  const MatrixRoutes& routes = studio.records(1).matrix.m_routes;
  EXPECT_EQ(routes[0], 3);
  EXPECT_EQ(routes[3], 3);
  EXPECT_EQ(routes[7], 3);
  // Window 3's label is stored at index 2 as a UTF-16 string.
  EXPECT_EQ(studio.records(2).multiviewer.m_window_label[2], u"CAM 3");
  EXPECT_EQ(studio.records(3).rk2207.show_mode, 5);
  // Another device's records stay as they were.
  EXPECT_EQ(studio.records(2).switcher.program_source, bus_source::kNone);
}

// Program 1 and preview 2 are set first, so the swap can be seen. At 0.5 the transition is
// running. At 1.0 the lever reaches its far end: the transition stops, program and preview trade
// places (2 and 1), and the direction flips from 1 to 0.
TEST_F(OscDispatchTest, LeverCompletingTheTransitionSwapsProgramAndPreviewAndTurnsTheLever) {
  studio.send({"/vela/switcher/Mixer/program", {1}});
  studio.send({"/vela/switcher/Mixer/preview", {2}});
  const SwitcherState& state = studio.records(0).switcher;
  // The direction is asserted to start at 1, so that the flip to 0 checked below is a real change
  // and not a default value.
  ASSERT_EQ(state.transition_direction, 1);
  studio.send({"/vela/switcher/Mixer/lever", {0.5F}});
  EXPECT_EQ(state.transition_running, 1);
  studio.send({"/vela/switcher/Mixer/lever", {1.0F}});
  EXPECT_EQ(state.transition_running, 0);
  EXPECT_EQ(state.program_source, 2);
  EXPECT_EQ(state.preview_source, 1);
  EXPECT_EQ(state.transition_direction, 0);
  // The far end is now the start end: 0 leaves the lever at rest.
  const std::size_t before = logged_from(studio.log(), "Mixer");
  // With the direction now 0, the value 0.0 is the lever's start end. The send must still log one
  // new frame (before + 1), but program stays 2.
  studio.send({"/vela/switcher/Mixer/lever", {0.0F}});
  EXPECT_EQ(last_logged(studio.log(), "Mixer", before + 1), "a56c1600a501010000000000000000008200015102ae");
  EXPECT_EQ(state.program_source, 2);
}

// Locking is itself sent to the Router. That is why the unlock below adds a record, and why the
// final check asks for before + 2: one record for the unlock and one for the accepted route.
TEST_F(OscDispatchTest, ALockedMatrixRefusesARouteAndSendsNothing) {
  ASSERT_EQ(studio.send({"/vela/matrix/Router/lock", {1}}), ok_reply("/vela/matrix/Router/lock"));
  const SimLog log = studio.log();
  const std::size_t before = logged_from(log, "Router");
  EXPECT_EQ(studio.send({"/vela/matrix/81:1/route", {3, 1, 4, 8}}),
            error_reply("/vela/matrix/81:1/route", "refused: the matrix's buttons are locked"));
  // The refused route leaves output 1 at 0, the unrouted value, just as MatrixRoutes{} is the
  // untouched state in the refusal test further down.
  EXPECT_EQ(studio.records(1).matrix.m_routes[0], 0);
  // Freed again, the same route goes.
  studio.send({"/vela/matrix/Router/lock", {0}});
  EXPECT_EQ(studio.send({"/vela/matrix/81:1/route", {3, 1, 4, 8}}), ok_reply("/vela/matrix/81:1/route"));
  EXPECT_EQ(last_logged(log, "Router", before + 2), "3V1,4,8.");
}

// One refused message and the reason text expected inside its error_reply.
struct ErrorCase {
  OscMessage message;
  std::string reason;
};

// The cases cover four kinds of reason. "unknown address" is for a path without the exact shape of
// prefix, type, device and action, such as a missing action, an extra segment, an empty type or a
// foreign root. "type tags" names the expected tags; ints and floats are never converted into each
// other (3.0 refused for program, 1 refused for lever), and ",ii+" rejects both a lone int and a
// string after two ints. Range checks name their bounds. "device not found" covers an unknown
// name, an unknown "xx:n" form, and a device of another type addressed by its name or form.
TEST_F(OscDispatchTest, BadMessagesAreAnsweredWithTheirReasonAndSendNothing) {
  const std::vector<ErrorCase> cases{
      {{"/vela/switcher/Mixer/jump", {}}, "unknown address"},
      {{"/vela/switcher/Mixer", {}}, "unknown address"},
      {{"/vela/switcher/Mixer/cut/now", {}}, "unknown address"},
      {{"/vela//Mixer/cut", {}}, "unknown address"},
      {{"/other/switcher/Mixer/cut", {}}, "unknown address"},
      {{"/vela/switcher/Mixer/program", {}}, "wrong arguments: type tags ,i"},
      {{"/vela/switcher/Mixer/program", {3.0F}}, "wrong arguments: type tags ,i"},
      {{"/vela/switcher/Mixer/program", {OscOtherArgument{'d'}}}, "wrong arguments: type tags ,i"},
      {{"/vela/switcher/Mixer/cut", {1}}, "wrong arguments: no arguments"},
      {{"/vela/switcher/Mixer/lever", {1}}, "wrong arguments: type tags ,f"},
      {{"/vela/matrix/Router/route", {3}}, "wrong arguments: type tags ,ii+"},
      {{"/vela/matrix/Router/route", {3, 1, std::string("4")}}, "wrong arguments: type tags ,ii+"},
      {{"/vela/multiviewer/Gallery/label", {std::string("CAM"), 3}}, "wrong arguments: type tags ,is"},
      {{"/vela/switcher/Mixer/program", {9}}, "wrong arguments: a bus source is 1 to 8, or 12 for MP1"},
      {{"/vela/switcher/Mixer/lever", {1.5F}}, "wrong arguments: the lever runs from 0 to 1"},
      {{"/vela/matrix/Router/route", {9, 1}}, "wrong arguments: an input is 1 to 8"},
      {{"/vela/matrix/Router/route", {3, 0}}, "wrong arguments: an output is 1 to 8"},
      {{"/vela/multiviewer/Gallery/layout", {5}},
       "wrong arguments: a layout is its window count: 1, 4, 6, 8, 9, 10 or 16"},
      {{"/vela/multiviewer/Gallery/label", {17, std::string("X")}},
       "wrong arguments: no such window on this multiviewer"},
      {{"/vela/multiviewer/Gallery/label", {1, std::string("ELEVEN CHAR")}},
       "wrong arguments: a label holds at most 10 characters"},
      {{"/vela/show/Quad/mode", {16}}, "wrong arguments: a show mode is 0 to 15"},
      {{"/vela/switcher/Mixer/auto", {1}}, "wrong arguments: no arguments"},
      {{"/vela/switcher/Mixer/camera_name", {11, std::string("X")}},
       "wrong arguments: a source is 1 to 10, or 12 for MP1"},
      {{"/vela/switcher/Mixer/camera_name", {2, std::string("ELEVEN CHAR")}},
       "wrong arguments: a camera name holds at most 10 characters"},
      {{"/vela/switcher/Mixer/camera_name", {2}}, "wrong arguments: type tags ,is"},
      {{"/vela/switcher/Mixer/wipe_pattern", {9}}, "wrong arguments: a wipe pattern is 0 to 8"},
      {{"/vela/switcher/Mixer/luma_source", {0}}, "wrong arguments: a source is 1 to 10, or 12 for MP1"},
      {{"/vela/switcher/Mixer/luma_red", {256}}, "wrong arguments: a key colour is 0 to 255"},
      {{"/vela/switcher/Mixer/chroma_blue", {-1}}, "wrong arguments: a key colour is 0 to 255"},
      {{"/vela/switcher/Mixer/chroma_type", {2}}, "wrong arguments: the chroma key type is 0 (blue) or 1 (green)"},
      {{"/vela/switcher/Mixer/pip_border_colour", {4}},
       "wrong arguments: a PIP border colour is 0 white, 1 red, 2 blue or 3 green"},
      {{"/vela/switcher/Mixer/pip_border_width", {16}}, "wrong arguments: a PIP border width is 0 to 15"},
      {{"/vela/switcher/Mixer/pip_x", {121}}, "wrong arguments: a PIP window value is its bar position 0 to 120"},
      {{"/vela/switcher/Mixer/resolution", {9}}, "wrong arguments: a resolution is its list position 0 to 8"},
      {{"/vela/switcher/Mixer/rate", {4, 10}}, "wrong arguments: a slider rate is 1 to 3, its time 1 to 99 tenths"},
      {{"/vela/switcher/Mixer/rate", {1, 0}}, "wrong arguments: a slider rate is 1 to 3, its time 1 to 99 tenths"},
      {{"/vela/switcher/Mixer/window_input", {9, 1}},
       "wrong arguments: a window is 1 to 8, a source 1 to 10 or 12 for MP1"},
      {{"/vela/matrix/Router/one_to_all", {0}}, "wrong arguments: an input is 1 to 8"},
      {{"/vela/matrix/Router/one_to_one", {1}}, "wrong arguments: no arguments"},
      {{"/vela/multiviewer/Gallery/label_colour", {17, 1}},
       "wrong arguments: a window is 0 (all) to the layout's window count"},
      {{"/vela/multiviewer/Gallery/label_background", {1, 16}},
       "wrong arguments: a colour is its list position 0 to 15"},
      {{"/vela/multiviewer/Gallery/meters", {2}}, "wrong arguments: 0 (off) or 1 (on)"},
      {{"/vela/multiviewer/Gallery/audio", {17}}, "wrong arguments: no such window on this multiviewer"},
      {{"/vela/multiviewer/Gallery/resolution", {-1}}, "wrong arguments: a resolution is its list position 0 to 8"},
      {{"/vela/switcher/Nobody/cut", {}}, "device not found: no switcher \"Nobody\" in the list"},
      {{"/vela/switcher/a5:2/cut", {}}, "device not found: no switcher \"a5:2\" in the list"},
      {{"/vela/switcher/Router/cut", {}}, "device not found: no switcher \"Router\" in the list"},
      {{"/vela/matrix/a5:1/route", {1, 1}}, "device not found: no matrix \"a5:1\" in the list"},
  };
  // Each case's reply must be the error for that same address with exactly the expected reason.
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.message.address);
    EXPECT_EQ(studio.send(c.message), error_reply(c.message.address, c.reason));
  }
  // Nothing reached any device.
  for (const LogRecord& r : studio.log().records()) EXPECT_NE(r.carrier, "udp") << r.hex << r.text;
}

// Each send is asserted, so one refusal stops the test before the record checks, which would
// otherwise be misleading.
TEST_F(OscDispatchTest, SettingsAndRoutingActionsKeepWhatTheyChangedInTheRecord) {
  for (const OscMessage& message : std::vector<OscMessage>{
           {"/vela/switcher/Mixer/camera_name", {2, std::string("CAM")}},
           {"/vela/switcher/Mixer/wipe_pattern", {4}},
           {"/vela/switcher/Mixer/luma_green", {7}},
           {"/vela/switcher/Mixer/chroma_type", {1}},
           {"/vela/switcher/Mixer/chroma_red", {9}},
           {"/vela/switcher/Mixer/pip_border", {1}},
           {"/vela/switcher/Mixer/pip_y", {10}},
           {"/vela/matrix/Router/one_to_all", {6}},
           {"/vela/multiviewer/Gallery/label_background", {0, 2}},
           {"/vela/multiviewer/Gallery/label_colour", {4, 7}},
           {"/vela/multiviewer/Gallery/audio", {4}},
       }) {
    ASSERT_EQ(studio.send(message), ok_reply(message.address));
  }
  const SwitcherState& switcher = studio.records(0).switcher;
  // Camera 2's name is kept at index 1.
  EXPECT_EQ(studio.records(0).camera_names[1], u"CAM");
  EXPECT_EQ(switcher.wipe_pattern, 4);
  EXPECT_EQ(switcher.luma_key_green, 7);
  EXPECT_EQ(switcher.chroma_key_type, 1);
  // The colour is kept for the key type chosen, not for the other.
  EXPECT_EQ(switcher.chroma_key_red[1], 9);
  // chroma_red was sent after chroma_type 1, so it is kept at index 1, the key type. The other
  // slot is only checked not to equal 9, since its starting value is not what this test is about.
  EXPECT_NE(switcher.chroma_key_red[0], 9);
  EXPECT_EQ(switcher.pip_border_enable, 1);
  // Bar position 10 at 9 lines a step gives 10 × 9 = 90.
  EXPECT_EQ(switcher.pip_y, 90);  // bar position 10, 9 lines a step
  // ONE TO ALL with input 6 routes input 6 to all eight outputs.
  EXPECT_EQ(studio.records(1).matrix.m_routes, (MatrixRoutes{6, 6, 6, 6, 6, 6, 6, 6}));
  const MultiviewerSettings& settings = studio.records(2).multiviewer.m_settings;
  // Window 0 stands for all windows, so label_background {0, 2} sets colour 2 on each of the 16
  // windows.
  for (int w = 0; w < 16; ++w) EXPECT_EQ(settings.label_back_colour[w], 2) << "window " << w + 1;
  // label_colour {4, 7} changes only window 4, at index 3; window 3, at index 2, stays 0.
  EXPECT_EQ(settings.label_text_colour[3], 7);
  EXPECT_EQ(settings.label_text_colour[2], 0);
  EXPECT_EQ(settings.audio_source_channel, 4);

  ASSERT_EQ(studio.send({"/vela/matrix/Router/one_to_one", {}}), ok_reply("/vela/matrix/Router/one_to_one"));
  // ONE TO ONE routes each input to the output with the same number, which replaces the earlier
  // ONE TO ALL.
  EXPECT_EQ(studio.records(1).matrix.m_routes, (MatrixRoutes{1, 2, 3, 4, 5, 6, 7, 8}));
}

// Refusals of page actions must send nothing. The Mixer's count being 0 at the end shows that
// neither the refused Auto nor the wipe pattern 0 key, which gets ok_reply, produced a frame.
TEST_F(OscDispatchTest, RefusalsOfThePagesSendNothing) {
  const SimLog log = studio.log();
  // Auto runs the page's lever: a switcher that is not on the page has none.
  EXPECT_EQ(
      studio.send({"/vela/switcher/Mixer/auto", {}}),
      error_reply("/vela/switcher/Mixer/auto", "refused: Auto runs the lever of the switcher's page; open its page"));
  // The lit wipe pattern's key sends nothing, and is no error.
  EXPECT_EQ(studio.send({"/vela/switcher/Mixer/wipe_pattern", {0}}), ok_reply("/vela/switcher/Mixer/wipe_pattern"));
  // A locked matrix takes neither ONE TO ALL nor ONE TO ONE.
  ASSERT_EQ(studio.send({"/vela/matrix/Router/lock", {1}}), ok_reply("/vela/matrix/Router/lock"));
  // This count is taken after the lock, so it already includes the lock's frame. If it is
  // unchanged at the end, the lock's frame is the only thing the Router logged.
  const std::size_t router_before = logged_from(log, "Router");
  EXPECT_EQ(studio.send({"/vela/matrix/Router/one_to_all", {6}}),
            error_reply("/vela/matrix/Router/one_to_all", "refused: the matrix's buttons are locked"));
  EXPECT_EQ(studio.send({"/vela/matrix/Router/one_to_one", {}}),
            error_reply("/vela/matrix/Router/one_to_one", "refused: the matrix's buttons are locked"));
  // Both refused routing actions leave the routes in their untouched state, MatrixRoutes{}.
  EXPECT_EQ(studio.records(1).matrix.m_routes, MatrixRoutes{});
  // What the switcher logged is nothing; the matrix logged its lock only.
  EXPECT_EQ(logged_from(log, "Mixer"), 0u);
  EXPECT_EQ(logged_from(log, "Router"), router_before);
}

// Two switchers built with a third option string, ",names=refuse" and ",names=silent", which sets
// how each answers a camera name. A refused name gets an error and is not stored, so index 1 stays
// empty. An unanswered name also gets an error, but it is stored at index 1 of that switcher's
// record.
TEST(OscDispatchCameraNames, ARefusedNameIsNotKeptAndAnUnansweredOneIsKeptButSaidSo) {
  RemoteStudio studio{
      {{device_type::kSwitcher, "Refuser", ",names=refuse"}, {device_type::kSwitcher, "Silent", ",names=silent"}}};
  EXPECT_EQ(studio.send({"/vela/switcher/Refuser/camera_name", {2, std::string("CAM")}}),
            error_reply("/vela/switcher/Refuser/camera_name", "refused: the switcher refused the name"));
  EXPECT_EQ(studio.records(0).camera_names[1], u"");
  EXPECT_EQ(studio.send({"/vela/switcher/Silent/camera_name", {2, std::string("CAM")}}),
            error_reply("/vela/switcher/Silent/camera_name",
                        "no answer: the switcher did not acknowledge the name; it is kept, as the dialog keeps it"));
  EXPECT_EQ(studio.records(1).camera_names[1], u"CAM");
}

}  // namespace
}  // namespace vela::test
