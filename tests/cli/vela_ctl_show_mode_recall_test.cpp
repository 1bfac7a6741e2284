// vela-ctl recall of the other families: an RK2207's or an LM5530's show
// mode reaches the device as the same frame the panel's recall sends, and
// a switcher snapshot, whose recall builds on the panel's record, is
// refused with nothing sent.
#include <gtest/gtest.h>

#include "device_entries.h"
#include "device_records.h"
#include "link_session.h"
#include "loopback.h"
#include "record_changes.h"
#include "run_process.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

// Fixture for the recall tests. It starts one simulator with five devices at addresses 1 to 5 of
// this process's loopback range. Each of two types has a panel device and a script device with the
// same type and id, so two frames sent to them can be compared byte for byte. Address 5 holds the
// switcher.
struct CtlFamilies : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  // The device port must be free on every address of the range, because the simulator serves each
  // device address on it. vela-ctl's local port is picked on its own.
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  std::uint16_t local_port = free_udp_port();
  // Members are built in declaration order, so the range and both ports exist before the simulator
  // reads them.
  SimProcess sim{{"--port", std::to_string(device_port),                                //
                  "--device", "type=0x60,id=1,name=PanelRk,addr=" + range.address(1),   //
                  "--device", "type=0x60,id=1,name=ScriptRk,addr=" + range.address(2),  //
                  "--device", "type=0xA3,id=1,name=PanelLm,addr=" + range.address(3),   //
                  "--device", "type=0xA3,id=1,name=ScriptLm,addr=" + range.address(4),  //
                  "--device", "type=0xA5,id=1,name=Switcher,addr=" + range.address(5)}};
  TempDir dir;

  // Runs vela-ctl recall on one snapshot file against one device address, using the fixture's
  // device and local ports.
  ProcessResult recall(const std::string& file, const std::string& address) const {
    return run_process({VELA_CTL_PATH, "recall", file, "--device-address", address, "--device-port",
                        std::to_string(device_port), "--local-port", std::to_string(local_port)});
  }
  // Builds an in-process link aimed at a single device, as the panel's recall uses. It takes its
  // own free local port, so it never holds the port vela-ctl is given, and it broadcasts to
  // address 0 of the range.
  std::unique_ptr<LinkSession> panel_link(std::uint8_t type, const std::string& address) const {
    LinkSettings settings;
    settings.device_port = device_port;
    settings.local_port = free_udp_port();
    settings.broadcast = range.address(0);
    auto link = std::make_unique<LinkSession>(settings);
    link->use_single_device(device_entry(type, 1, address));
    return link;
  }
  // Waits on the simulator's log for count records addressed to the named device, skipping records
  // whose carrier is "control". It returns what came, which may be fewer than count, so callers
  // check the size.
  std::vector<LogRecord> received_by(const std::string& device, std::size_t count) const {
    return SimLog(sim.log_path()).wait_for(count, [&](const LogRecord& r) {
      return r.device == device && r.carrier != "control";
    });
  }
  // Saves under the snapshot's file-name form in the temp dir. A failed save fails the test, but
  // the path is still returned.
  std::string saved(const Snapshot& snapshot) const {
    const std::string path = dir.file(snapshot_file_name(snapshot.name));
    std::string error;
    EXPECT_TRUE(save_snapshot_file(path, snapshot, error)) << error;
    return path;
  }
};

TEST_F(CtlFamilies, AShowModeSnapshotSendsTheSameFrameAsThePanelsRecall) {
  struct Case {
    std::uint8_t type;
    std::uint8_t mode;
    const char* panel;
    const char* script;
  };
  // Each case gives a device type, the show mode to recall, and that type's two devices. The
  // panel's recall goes to the first device and vela-ctl's recall goes to the second.
  for (const Case& c :
       {Case{device_type::kRk2207, 16, "PanelRk", "ScriptRk"}, Case{device_type::kLm5530, 9, "PanelLm", "ScriptLm"}}) {
    SCOPED_TRACE(c.panel);
    Snapshot snapshot;
    snapshot.name = std::string("Show ") + c.panel;
    snapshot.taken = "2026-12-13T01:02:03Z";
    snapshot.type = c.type;
    snapshot.id = 1;
    snapshot.show_mode = c.mode;
    const std::string path = saved(snapshot);

    std::string error;
    // The panel path loads the same file vela-ctl will read, so both recalls start from identical
    // data.
    const auto loaded = load_snapshot_file(path, c.type, error);
    ASSERT_TRUE(loaded) << error;
    // The panel's recall runs inside a lambda so its link is destroyed before vela-ctl runs.
    // complete() must report that every recall step finished.
    const bool panel_left = [&] {
      // Address 1 or 3 is the panel device of this type in the simulator's list.
      auto link = panel_link(c.type, range.address(c.type == device_type::kRk2207 ? 1 : 3));
      DeviceRecords records;
      RecordChanges changes;
      return run_recall_steps(recall_steps(*link, records, changes, *loaded)).complete();
    }();
    ASSERT_TRUE(panel_left);

    // Address 2 or 4 is the script device of the same type.
    const ProcessResult result = recall(path, range.address(c.type == device_type::kRk2207 ? 2 : 4));
    EXPECT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(result.out, "applied Show mode " + std::to_string(c.mode) + "\n");

    const auto by_panel = received_by(c.panel, 1);
    const auto by_script = received_by(c.script, 1);
    ASSERT_EQ(by_panel.size(), 1u);
    ASSERT_EQ(by_script.size(), 1u);
    // Both devices share type and id, so equal hex shows that vela-ctl built exactly the panel's
    // frame.
    EXPECT_EQ(by_script[0].hex, by_panel[0].hex);
    EXPECT_EQ(by_script[0].code, 0x94);
    // The recalled mode sits at the payload offset: 16 for the first case and 9 for the second.
    EXPECT_EQ(by_script[0].bytes().at(frame::kPayloadOffset), c.mode);
  }
}

TEST_F(CtlFamilies, ASwitcherSnapshotIsRefusedWithNothingSent) {
  Snapshot snapshot;
  snapshot.name = "Evening";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kSwitcher;
  snapshot.id = 1;
  snapshot.switcher.program = 3;
  snapshot.switcher.camera_names[0] = u"WIDE";
  // Address 5 is the device named Switcher.
  const ProcessResult result = recall(saved(snapshot), range.address(5));
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  // Standard error must hold both the refusal and the phrase pointing to the panel.
  EXPECT_NE(result.err.find("refused, nothing sent"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("recalled from the panel"), std::string::npos) << result.err;

  // The first thing the switcher ever received is the test's own command.
  auto link = panel_link(device_type::kSwitcher, range.address(5));
  // The command socket must be prepared for the current device before a setting can be sent
  // through it.
  ASSERT_TRUE(link->udp_link().prepare_command_socket(link->current_device()));
  ASSERT_TRUE(switcher_exchanges::send_setting(*link, switcher::code::kWipePattern, 6));
  // The first record the switcher logged must be this test's own setting. If the refused recall
  // had sent anything, that frame would be at the front instead.
  const auto received = received_by("Switcher", 1);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front().code, switcher::code::kWipePattern);
}

}  // namespace
}  // namespace vela::test
