// vela-panel --recall NAME after --scan: the snapshot's routing texts reach
// the matrix it was taken from; a snapshot that cannot be read sends nothing
// and the run says why and ends with 1.
#include <gtest/gtest.h>

#include "device_types.h"
#include "loopback.h"
#include "matrix_device_read.h"
#include "run_process.h"
#include "scoped_environment.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

const std::string kPanel = VELA_BUILD_DIR "/app/vela-panel";

// Members are initialised in declaration order, so range is set before the port picked from its
// addresses, and both are set before the simulator that uses them; the simulator plays one matrix
// of type 0x81 with id 3 on the block's second address.
struct RecallAtStart : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim{{"--port", std::to_string(device_port), "--broadcast-listen", range.address(0), "--device",
                  "type=0x81,id=3,name=Router,addr=" + range.address(1)}};
  TempDir data_home;
  // The panel started by the test inherits it.
  ScopedEnvironment data_home_variable{"XDG_DATA_HOME", data_home.path()};

  // The snapshot is taken from a state whose sent routes are `routes`, for type kMatrix and id 3,
  // the simulated router, so a recall finds a device of that type and id in the list; the fixed
  // time string only fills the taken field.
  void save(const std::string& name, const MatrixRoutes& routes) {
    MatrixState state;
    state.m_sent_routes = routes;
    std::string error;
    ASSERT_TRUE(save_snapshot_file(snapshot_folder() + "/" + snapshot_file_name(name),
                                   take_matrix_snapshot(state, device_type::kMatrix, 3, name, "2026-12-13T06:00:00Z"),
                                   error))
        << error;
  }
  // Each run takes a fresh local port and scans before it recalls, since the recall looks for its
  // device in the list the scan fills.
  ProcessResult run_panel(const std::string& recall_name) {
    return run_process({kPanel, "-platform", "offscreen", "--broadcast", range.address(0), "--device-port",
                        std::to_string(device_port), "--local-port", std::to_string(free_udp_port()), "--scan",
                        "--recall", recall_name, "--list-and-quit"});
  }
  // Reads the simulator's log from its start, so the texts of every run in one test are counted
  // together.
  std::vector<std::string> texts_received() const {
    std::vector<std::string> texts;
    for (const LogRecord& r : SimLog(sim.log_path()).records())
      if (r.is_text) texts.push_back(r.text);
    return texts;
  }
};

TEST_F(RecallAtStart, TheSnapshotReachesTheDeviceItWasTakenFromAfterTheScan) {
  save("Evening news", MatrixRoutes{3, 5, 3, 5, 5, 0, 7, 3});
  const ProcessResult result = run_panel("Evening news");
  ASSERT_EQ(result.exit_code, 0) << result.err;
  EXPECT_NE(result.err.find("vela-panel: snapshot \u201cEvening news\u201d recalled, 3 commands"), std::string::npos)
      << result.err;
  // Routes {3,5,3,5,5,0,7,3} are grouped by input: outputs 1, 3 and 8 take input 3, outputs 2, 4
  // and 5 take input 5, and output 7 takes input 7, which makes three commands; output 6 holds 0
  // and gets none.
  EXPECT_EQ(texts_received(), (std::vector<std::string>{"3V1,3,8.", "5V2,4,5.", "7V7."}))
      << "an output the snapshot leaves unrouted is not touched";
  const MatrixRoutes routes = read_matrix_device(range.address(1), device_port, 3).routes;
  EXPECT_EQ(routes, (MatrixRoutes{3, 5, 3, 5, 5, 0, 7, 3}));
}

TEST_F(RecallAtStart, ASnapshotThatCannotBeReadSendsNothingAndEndsWithOne) {
  const ProcessResult missing = run_panel("Nowhere");
  EXPECT_EQ(missing.exit_code, 1) << missing.err;
  EXPECT_NE(missing.err.find("vela-panel: --recall Nowhere: refused, nothing sent: cannot read"), std::string::npos)
      << missing.err;
  EXPECT_NE(missing.out.find("device list: Router"), std::string::npos) << "the run goes on to its end";

  save("Other matrix", MatrixRoutes{1, 1, 1, 1, 1, 1, 1, 1});
  // The same snapshot for id 4, which is not in the list.
  std::string error;
  // The name "Other matrix" is stored with its space as an underscore, so the file is
  // Other_matrix.json.
  auto snapshot = load_snapshot_file(snapshot_folder() + "/Other_matrix.json", std::nullopt, error);
  ASSERT_TRUE(snapshot) << error;
  snapshot->id = 4;
  ASSERT_TRUE(save_snapshot_file(snapshot_folder() + "/Other_matrix.json", *snapshot, error)) << error;
  const ProcessResult elsewhere = run_panel("Other matrix");
  EXPECT_EQ(elsewhere.exit_code, 1) << elsewhere.err;
  EXPECT_NE(elsewhere.err.find("no device of type 81 id 4 in the list, nothing sent"), std::string::npos)
      << elsewhere.err;
  // The log covers both runs, so neither the missing snapshot nor the one for id 4 sent any text.
  EXPECT_TRUE(texts_received().empty());
}

}  // namespace
}  // namespace vela::test
