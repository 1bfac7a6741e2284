// Recalling a matrix snapshot against the simulated matrix: the device's
// routing table after a save and a recall is the one it had at the save,
// on the device it was taken from and on another of its type; a recall
// stops at the first text that does not leave and records only what left.
#include <gtest/gtest.h>

#include <memory>

#include "device_entries.h"
#include "link_session.h"
#include "loopback.h"
#include "matrix_device_read.h"
#include "matrix_exchanges.h"
#include "matrix_recall.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

// Starts a simulator process holding two matrices with the same type and id, at addresses 1 and 2
// of this process's loopback range. Each test gets a link session per device, plus readers for a
// device's routing table and for the texts the simulator logged for that device. Recall tests save
// the panel's record to a snapshot file, change the device, recall, and compare the device, the
// record and the log with the table at the save. The send loop of a recall is also checked on its
// own, with a fake sender that fails on a chosen text.
struct TwoMatrices : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim{{"--port", std::to_string(device_port), "--device",
                  "type=0x81,id=1,name=Studio,addr=" + range.address(1), "--device",
                  "type=0x81,id=1,name=Spare,addr=" + range.address(2)}};

  std::unique_ptr<LinkSession> link_to(const std::string& address) {
    LinkSettings settings;
    settings.device_port = device_port;
    settings.local_port = free_udp_port();
    // Address 0 of the range serves as the broadcast address; addresses 1 and 2 are the devices.
    settings.broadcast = range.address(0);
    auto link = std::make_unique<LinkSession>(settings);
    link->use_single_device(device_entry(device_type::kMatrix, 1, address));
    return link;
  }
  MatrixRoutes device_routes(const std::string& address) const {
    return read_matrix_device(address, device_port).routes;
  }
  // The routing texts a device received, in order.
  std::vector<std::string> texts_to(const std::string& device, std::size_t at_least) const {
    std::vector<std::string> found;
    // Blocks until the simulator's log holds at least `at_least` text records for the device.
    for (const LogRecord& r : SimLog(sim.log_path()).wait_for(at_least, [&](const LogRecord& r) {
           return r.is_text && r.device == device;
         }))
      found.push_back(r.text);
    return found;
  }
};

TEST_F(TwoMatrices, ASavedSnapshotRecalledGivesBothDevicesTheRoutesOfTheSave) {
  auto studio = link_to(range.address(1));
  MatrixState state;
  for (const char* text : {"All#.", "3V1,8.", "5V2,4."})
    ASSERT_TRUE(matrix_exchanges::send_route_text(*studio, state, text)) << text;
  const MatrixRoutes at_save = device_routes(range.address(1));
  // Read as output n's input: "3V1,8." puts outputs 1 and 8 on 3, "5V2,4." puts outputs 2 and 4 on
  // 5, and outputs 3, 5, 6 and 7 keep their own number from "All#.".
  ASSERT_EQ(at_save, (MatrixRoutes{3, 5, 3, 5, 5, 6, 7, 3}));

  TempDir dir;
  const std::string path = dir.file(snapshot_file_name("Evening"));
  std::string error;
  // The snapshot comes from the panel's record of what it sent, not from the device read above.
  ASSERT_TRUE(save_snapshot_file(
      path, take_matrix_snapshot(state, device_type::kMatrix, 1, "Evening", snapshot_time_now()), error))
      << error;

  // The show moves on: every output to input 2.
  ASSERT_TRUE(matrix_exchanges::send_route_text(*studio, state, "2All."));
  ASSERT_EQ(device_routes(range.address(1)), (MatrixRoutes{2, 2, 2, 2, 2, 2, 2, 2}));

  const auto snapshot = load_snapshot_file(path, device_type::kMatrix, error);
  ASSERT_TRUE(snapshot) << error;
  std::vector<std::pair<std::size_t, std::size_t>> progress;
  const RecallReport report = recall_matrix_routes(
      *studio, state, snapshot->matrix_routes, [&](std::size_t done, std::size_t total) {
        progress.emplace_back(done, total);
      });
  // Here there is one text per input that some output takes, in input order: input 3 to outputs 1,
  // 3 and 8, input 5 to 2, 4 and 5, then 6 and 7 to themselves, four texts in all.
  const std::vector<std::string> recall_texts{"3V1,3,8.", "5V2,4,5.", "6V6.", "7V7."};
  EXPECT_TRUE(report.complete());
  EXPECT_EQ(report.applied, recall_texts);
  EXPECT_EQ(progress, (std::vector<std::pair<std::size_t, std::size_t>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
  EXPECT_EQ(texts_to("Studio", 8), (std::vector<std::string>{"All#.", "3V1,8.", "5V2,4.", "2All.", "3V1,3,8.",
                                                             "5V2,4,5.", "6V6.", "7V7."}));
  EXPECT_EQ(device_routes(range.address(1)), at_save);
  // The record now holds the recalled table, not the all-2 one left by "2All.".
  EXPECT_EQ(state.m_sent_routes, at_save) << "the record holds what the recall sent";

  // The same file to the spare matrix, which the panel never routed.
  auto spare = link_to(range.address(2));
  MatrixState spare_state;
  // The spare gets the same four texts as the Studio did although its record is empty, so here the
  // texts follow from the snapshot alone.
  EXPECT_TRUE(recall_matrix_routes(*spare, spare_state, snapshot->matrix_routes).complete());
  EXPECT_EQ(texts_to("Spare", 4), recall_texts);
  EXPECT_EQ(device_routes(range.address(2)), at_save);
  EXPECT_EQ(spare_state.m_sent_routes, at_save);
}

TEST_F(TwoMatrices, ARecallWhoseTextsCannotLeaveChangesNeitherTheDeviceNorTheRecord) {
  auto studio = link_to(range.address(1));
  studio->set_connection_mode(connection_mode::kSerial);  // no serial port is open
  MatrixState state;
  state.m_sent_routes = {1, 0, 0, 0, 0, 0, 0, 0};
  const MatrixRoutes before = device_routes(range.address(1));
  const RecallReport report = recall_matrix_routes(*studio, state, MatrixRoutes{3, 5, 3, 5, 5, 6, 7, 3});
  EXPECT_TRUE(report.applied.empty());
  // The first text fails, so it and every later text are reported as not applied, in order.
  EXPECT_EQ(report.not_applied, (std::vector<std::string>{"3V1,3,8.", "5V2,4,5.", "6V6.", "7V7."}));
  EXPECT_EQ(state.m_sent_routes, (MatrixRoutes{1, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(device_routes(range.address(1)), before);
}

TEST(MatrixRecall, StopsAtTheFirstTextThatDoesNotLeave) {
  const std::vector<std::string> texts{"1V1.", "2V2.", "3V3."};
  struct Case {
    std::size_t fails_at;  // index of the text whose send fails; 3: none
    std::vector<std::string> applied;
    std::vector<std::string> not_applied;
  };
  const Case cases[] = {
      {0, {}, {"1V1.", "2V2.", "3V3."}},
      {1, {"1V1."}, {"2V2.", "3V3."}},
      {2, {"1V1.", "2V2."}, {"3V3."}},
      {3, {"1V1.", "2V2.", "3V3."}, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> tried;
    const RecallReport report = send_recall_texts(texts, [&](const std::string& text) {
      tried.push_back(text);
      // The fake sender fails only the text at index fails_at; index 3 is past the end, so all
      // texts succeed.
      return tried.size() - 1 != c.fails_at;
    });
    EXPECT_EQ(report.applied, c.applied) << c.fails_at;
    EXPECT_EQ(report.not_applied, c.not_applied) << c.fails_at;
    // A failure at index 1 means two tries; no failure means all three.
    EXPECT_EQ(tried.size(), std::min(c.fails_at + 1, texts.size())) << "nothing is tried after a failure";
  }
  EXPECT_TRUE(matrix_recall_texts(MatrixRoutes{}).empty()) << "an output never routed is left alone";
}

}  // namespace
}  // namespace vela::test
