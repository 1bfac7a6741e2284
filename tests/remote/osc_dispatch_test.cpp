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
  const std::vector<LogRecord> records =
      log.wait_for(count, [&](const LogRecord& r) { return r.device == name && r.carrier == "udp"; });
  std::vector<LogRecord> from_device;
  for (const LogRecord& r : records) {
    if (r.device == name && r.carrier == "udp") from_device.push_back(r);
  }
  if (from_device.size() < count) return "(nothing logged)";
  const LogRecord& last = from_device.back();
  return last.is_text ? last.text : last.hex;
}

std::size_t logged_from(const SimLog& log, const std::string& name) {
  std::size_t count = 0;
  for (const LogRecord& r : log.records()) count += r.device == name && r.carrier == "udp" ? 1 : 0;
  return count;
}

class OscDispatchTest : public ::testing::Test {
 protected:
  RemoteStudio studio{{{device_type::kSwitcher, "Mixer"},
                       {device_type::kMatrix, "Router"},
                       {device_type::kMultiviewer16, "Gallery"},
                       {device_type::kRk2207, "Quad"},
                       {device_type::kLm5530, "Splitter"}}};
};

struct SentCase {
  OscMessage message;
  std::string device;  // the simulator's name of the device that must log it
  std::string logged;  // frame hex, or the routing text
};

TEST_F(OscDispatchTest, EachMessageSendsThePagesFrameAndIsAnswered) {
  const std::vector<SentCase> cases{
      {{"/vela/switcher/Mixer/program", {3}}, "Mixer", "a56c1500a5010100000000000000000080035002ae"},
      {{"/vela/switcher/Mixer/preview", {12}}, "Mixer", "a56c1500a50101000000000000000000810c5a02ae"},
      {{"/vela/switcher/Mixer/cut", {}}, "Mixer", "a56c1400a50101000000000000000000834f02ae"},
      {{"/vela/switcher/Mixer/lever", {0.5F}}, "Mixer", "a56c1600a501010000000000000000008201419202ae"},
      {{"/vela/switcher/a5:1/lever", {1.0F}}, "Mixer", "a56c1600a50101000000000000000000820180d102ae"},
      {{"/vela/matrix/81:1/route", {3, 1, 4, 8}}, "Router", "3V1,4,8."},
      {{"/vela/matrix/Router/lock", {1}}, "Router", "a56c15008101010000000000000000005101fb01ae"},
      {{"/vela/multiviewer/Gallery/layout", {9}}, "Gallery", "a56c1500a1010100000000000000000033090502ae"},
      {{"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}},
       "Gallery",
       "a56c2600a101010000000000000000001e0301000100010001430041004d00200033002303ae"},
      {{"/vela/multiviewer/A1:1/source", {5, 2}}, "Gallery", "a56c1600a101010000000000000000003402050502ae"},
      {{"/vela/show/60:1/mode", {5}}, "Quad", "a56c150060010100000000000000000094052102ae"},
      {{"/vela/show/Splitter/mode", {5}}, "Splitter", "a56c1500a3010100000000000000000094056402ae"},
  };
  const SimLog log = studio.log();
  for (const SentCase& c : cases) {
    SCOPED_TRACE(c.message.address);
    const std::size_t before = logged_from(log, c.device);
    EXPECT_EQ(studio.send(c.message), ok_reply(c.message.address));
    EXPECT_EQ(last_logged(log, c.device, before + 1), c.logged);
  }
}

TEST_F(OscDispatchTest, ActionsChangeTheDevicesOwnRecord) {
  studio.send({"/vela/switcher/Mixer/program", {3}});
  studio.send({"/vela/switcher/Mixer/preview", {5}});
  studio.send({"/vela/matrix/Router/route", {3, 1, 4, 8}});
  studio.send({"/vela/multiviewer/Gallery/label", {3, std::string("CAM 3")}});
  studio.send({"/vela/show/Quad/mode", {5}});
  EXPECT_EQ(studio.records(0).switcher.program_source, 3);
  EXPECT_EQ(studio.records(0).switcher.preview_source, 5);
  const MatrixRoutes& routes = studio.records(1).matrix.m_routes;
  EXPECT_EQ(routes[0], 3);
  EXPECT_EQ(routes[3], 3);
  EXPECT_EQ(routes[7], 3);
  EXPECT_EQ(studio.records(2).multiviewer.m_window_label[2], u"CAM 3");
  EXPECT_EQ(studio.records(3).rk2207.show_mode, 5);
  // Another device's records stay as they were.
  EXPECT_EQ(studio.records(2).switcher.program_source, bus_source::kNone);
}

TEST_F(OscDispatchTest, LeverCompletingTheTransitionSwapsProgramAndPreviewAndTurnsTheLever) {
  studio.send({"/vela/switcher/Mixer/program", {1}});
  studio.send({"/vela/switcher/Mixer/preview", {2}});
  const SwitcherState& state = studio.records(0).switcher;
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
  studio.send({"/vela/switcher/Mixer/lever", {0.0F}});
  EXPECT_EQ(last_logged(studio.log(), "Mixer", before + 1), "a56c1600a501010000000000000000008200015102ae");
  EXPECT_EQ(state.program_source, 2);
}

TEST_F(OscDispatchTest, ALockedMatrixRefusesARouteAndSendsNothing) {
  ASSERT_EQ(studio.send({"/vela/matrix/Router/lock", {1}}), ok_reply("/vela/matrix/Router/lock"));
  const SimLog log = studio.log();
  const std::size_t before = logged_from(log, "Router");
  EXPECT_EQ(studio.send({"/vela/matrix/81:1/route", {3, 1, 4, 8}}),
            error_reply("/vela/matrix/81:1/route", "refused: the matrix's buttons are locked"));
  EXPECT_EQ(studio.records(1).matrix.m_routes[0], 0);
  // Freed again, the same route goes.
  studio.send({"/vela/matrix/Router/lock", {0}});
  EXPECT_EQ(studio.send({"/vela/matrix/81:1/route", {3, 1, 4, 8}}), ok_reply("/vela/matrix/81:1/route"));
  EXPECT_EQ(last_logged(log, "Router", before + 2), "3V1,4,8.");
}

struct ErrorCase {
  OscMessage message;
  std::string reason;
};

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
      {{"/vela/switcher/Nobody/cut", {}}, "device not found: no switcher \"Nobody\" in the list"},
      {{"/vela/switcher/a5:2/cut", {}}, "device not found: no switcher \"a5:2\" in the list"},
      {{"/vela/switcher/Router/cut", {}}, "device not found: no switcher \"Router\" in the list"},
      {{"/vela/matrix/a5:1/route", {1, 1}}, "device not found: no matrix \"a5:1\" in the list"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.message.address);
    EXPECT_EQ(studio.send(c.message), error_reply(c.message.address, c.reason));
  }
  // Nothing reached any device.
  for (const LogRecord& r : studio.log().records()) EXPECT_NE(r.carrier, "udp") << r.hex << r.text;
}

}  // namespace
}  // namespace vela::test
