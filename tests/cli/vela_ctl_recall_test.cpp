// vela-ctl recall: a matrix snapshot sent from a script reaches the device
// as the same texts the panel's recall sends, and a file it cannot trust
// sends nothing.
#include <gtest/gtest.h>

#include "device_entries.h"
#include "link_session.h"
#include "loopback.h"
#include "matrix_device_read.h"
#include "matrix_recall.h"
#include "run_process.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

// Two matrices with the same type and id at range addresses 1 and 2; every recall in a test binds
// the same local port, one run after another.
struct CtlRecall : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  std::uint16_t local_port = free_udp_port();
  SimProcess sim{{"--port", std::to_string(device_port), "--device",
                  "type=0x81,id=1,name=Panel,addr=" + range.address(1), "--device",
                  "type=0x81,id=1,name=Script,addr=" + range.address(2)}};
  TempDir dir;

  ProcessResult recall(const std::string& file, const std::string& address) const {
    return run_process({VELA_CTL_PATH, "recall", file, "--device-address", address, "--device-port",
                        std::to_string(device_port), "--local-port", std::to_string(local_port)});
  }
  // The records a device received, waited for until `count` are there.
  std::vector<LogRecord> received_by(const std::string& device, std::size_t count) const {
    return SimLog(sim.log_path()).wait_for(count, [&](const LogRecord& r) { return r.device == device; });
  }
  // Writes a snapshot taken from a state whose sent routes are `routes` and returns its path; a
  // failed save is recorded as a test failure but does not stop the test.
  std::string saved(const MatrixRoutes& routes, const std::string& name) const {
    MatrixState state;
    state.m_sent_routes = routes;
    const std::string path = dir.file(snapshot_file_name(name));
    std::string error;
    EXPECT_TRUE(
        save_snapshot_file(path, take_matrix_snapshot(state, device_type::kMatrix, 1, name, "2026-12-13T01:02:03Z"),
                           error))
        << error;
    return path;
  }
};

TEST_F(CtlRecall, SendsTheSameTextsAsThePanelsRecall) {
  // Indexed by output, valued by input, with 0 meaning no route. Here input 4 goes to outputs 1, 3
  // and 7, input 1 to output 4, and input 8 to output 8.
  const MatrixRoutes routes{4, 0, 4, 1, 0, 0, 4, 8};
  const std::string path = saved(routes, "Late news");

  LinkSettings settings;
  settings.device_port = device_port;
  settings.local_port = free_udp_port();
  settings.broadcast = range.address(0);
  LinkSession panel_link(settings);
  panel_link.use_single_device(device_entry(device_type::kMatrix, 1, range.address(1)));
  std::string error;
  const auto snapshot = load_snapshot_file(path, device_type::kMatrix, error);
  ASSERT_TRUE(snapshot) << error;
  MatrixState state;
  ASSERT_TRUE(recall_matrix_routes(panel_link, state, snapshot->matrix_routes).complete());

  const ProcessResult result = recall(path, range.address(2));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  // One text per input, inputs in rising order, each listing its outputs: "4V1,3,7." covers three
  // routes at once, and the zero entries send nothing.
  EXPECT_EQ(result.out, "applied 1V4.\napplied 4V1,3,7.\napplied 8V8.\n");

  const auto by_panel = received_by("Panel", 3);
  const auto by_script = received_by("Script", 3);
  ASSERT_EQ(by_panel.size(), 3u);
  ASSERT_EQ(by_script.size(), 3u);
  // Every record must be a text with the same bytes and carrier as the panel's.
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_TRUE(by_script[i].is_text) << i;
    EXPECT_EQ(by_script[i].hex, by_panel[i].hex) << i;
    EXPECT_EQ(by_script[i].carrier, by_panel[i].carrier) << i;
  }
  EXPECT_EQ(by_script[1].text, "4V1,3,7.");
  // Only outputs the snapshot routed are checked against the device's read-back.
  const MatrixRoutes held = read_matrix_device(range.address(2), device_port).routes;
  for (std::size_t j = 0; j < routes.size(); ++j) {
    if (routes[j] != 0) {
      EXPECT_EQ(held[j], routes[j]) << "output " << j + 1;
    }
  }
}

TEST_F(CtlRecall, AFileItCannotTrustIsRefusedAndNothingIsSent) {
  // The base file is an empty-state snapshot; each case changes one substring of it, and `from`
  // must occur in the file.
  const std::string good = snapshot_to_json(take_matrix_snapshot(MatrixState{}, device_type::kMatrix, 1, "x", "t"));
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    return text.replace(text.find(from), from.size(), to);
  };
  struct Case {
    const char* file;
    std::string content;
    const char* reason;
  };
  // The cases are a truncated file, a newer version, another device type, and a file with no
  // matrix part.
  const Case cases[] = {
      {"malformed.json", "{\"version\": 1,", "not valid JSON"},
      {"newer.json", with("\"version\": 1", "\"version\": 7"), "version 7, newer"},
      {"unknown-type.json", with("\"0x81\"", "\"0xA2\""), "type 0xA2 can be recalled"},
      {"no-routes.json", with("\"matrix\"", "\"mixer\""), "no \"matrix\""},
  };
  // Every case exits with 1, prints nothing to stdout, and names both the refusal and its reason.
  for (const Case& c : cases) {
    const ProcessResult result = recall(dir.write_file(c.file, c.content), range.address(1));
    EXPECT_EQ(result.exit_code, 1) << c.file;
    EXPECT_EQ(result.out, "") << c.file;
    EXPECT_NE(result.err.find("refused, nothing sent"), std::string::npos) << c.file << ": " << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << c.file << ": " << result.err;
  }
  // A file that does not exist is refused the same way.
  EXPECT_EQ(recall(dir.file("absent.json"), range.address(1)).exit_code, 1);

  // A good recall afterwards: the first thing the device ever received is its text.
  ASSERT_EQ(recall(saved(MatrixRoutes{6, 0, 0, 0, 0, 0, 0, 0}, "One"), range.address(1)).exit_code, 0);
  // The Panel device's first record comes from this good recall, so none of the refused runs sent
  // anything.
  const auto received = received_by("Panel", 1);
  ASSERT_FALSE(received.empty());
  // Input 6 on output 1 and nothing else gives the single text "6V1.".
  EXPECT_EQ(received.front().text, "6V1.");
}

// The cases are: no file and no address, an address with no file, a file with no address, and an
// address that is not an IP.
TEST(VelaCtlRecall, BadUsageExitsWithTwo) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"recall"},
           {"recall", "--device-address", "127.0.0.1"},
           {"recall", "show.json"},
           {"recall", "show.json", "--device-address", "studio"},
       }) {
    std::vector<std::string> argv{VELA_CTL_PATH};
    argv.insert(argv.end(), args.begin(), args.end());
    // The argument count tells which case failed.
    EXPECT_EQ(run_process(argv).exit_code, 2) << args.size();
  }
}

}  // namespace
}  // namespace vela::test
