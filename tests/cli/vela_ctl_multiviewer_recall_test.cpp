// vela-ctl recall of a multiviewer snapshot: it reaches the device as the
// same frames the panel's recall sends, in the same order, and leaves the
// device holding the snapshot; a multiviewer part out of range is refused
// before anything is sent.
#include <gtest/gtest.h>

#include "device_records.h"
#include "multiviewer_device_read.h"
#include "multiviewer_protocol.h"
#include "run_process.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;

// Both simulated devices have the same type and id but sit at different addresses in this
// process's loopback range, so the panel's recall can go to address 1 and the script's to address
// 2, and their logs can be compared record by record.
struct CtlMultiviewerRecall : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  // The device port is checked free on every address of the range, not only the default one.
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim{{"--port", std::to_string(device_port), "--device",
                  "type=0xA4,id=1,name=Panel,addr=" + range.address(1), "--device",
                  "type=0xA4,id=1,name=Script,addr=" + range.address(2)}};
  TempDir dir;

  // Runs the vela-ctl executable as a child process, asking for a new free local port on each
  // call.
  ProcessResult recall(const std::string& file, const std::string& address) const {
    return run_process({VELA_CTL_PATH, "recall", file, "--device-address", address, "--device-port",
                        std::to_string(device_port), "--local-port", std::to_string(free_udp_port())});
  }
  // Waits in the simulator's log for `count` records received by the named device; callers check
  // the size they get back.
  std::vector<LogRecord> received_by(const std::string& device, std::size_t count) const {
    return SimLog(sim.log_path()).wait_for(count, [&](const LogRecord& r) { return r.device == device; });
  }
};

// Ten windows; window 4's source left as the device has it.
Snapshot late_news() {
  // Each part of the snapshot is set, so the read-back at the end compares every field the recall
  // sends.
  Snapshot snapshot;
  snapshot.name = "Late news";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kMultiviewer10;
  snapshot.id = 1;
  MultiviewerSnapshot& part = snapshot.multiviewer;
  part.layout = 5;
  part.output_resolution = 8;
  part.audio_source = 2;
  part.meter_display = true;
  part.lock = true;
  for (int w = 0; w < mv::kWindowCount; ++w) {
    MultiviewerWindowSnapshot& window = part.windows[w];
    // With ten windows, window 0 gets source 6 and window 5 gets source 1, so every source appears
    // exactly once across the windows.
    window.source = static_cast<std::uint8_t>((w + 5) % mv::kWindowCount + 1);
    // The accented letter carries a character outside ASCII through the file and the frames;
    // window index 1 becomes "Caméra B", which is checked in the script's output.
    window.label = u"Cam\u00e9ra " + std::u16string(1, static_cast<char16_t>(u'A' + w));
    window.label_text_colour = static_cast<std::uint8_t>(w % 4);
    window.label_back_colour = 1;
    window.resolution_text_colour = 6;
    // Alternates 15 and 14 from one window to the next.
    window.resolution_back_colour = static_cast<std::uint8_t>(15 - w % 2);
  }
  part.windows[3].source = std::nullopt;
  return snapshot;
}

TEST_F(CtlMultiviewerRecall, SendsTheSameFramesAsThePanelsRecall) {
  const std::string path = dir.file(snapshot_file_name("Late news"));
  std::string error;
  ASSERT_TRUE(save_snapshot_file(path, late_news(), error)) << error;

  LinkSettings settings;
  settings.device_port = device_port;
  settings.local_port = free_udp_port();
  settings.broadcast = range.address(0);
  LinkSession panel_link(settings);
  panel_link.use_single_device(device_entry(device_type::kMultiviewer10, 1, range.address(1)));
  const auto snapshot = load_snapshot_file(path, device_type::kMultiviewer10, error);
  ASSERT_TRUE(snapshot) << error;
  DeviceRecords records;
  RecordChanges notices;
  // The panel's own recall runs first, against the Panel device, and sets the expected output and
  // frames.
  const RecallReport by_panel = run_recall_steps(recall_steps(panel_link, records, notices, *snapshot));
  ASSERT_TRUE(by_panel.complete());

  const ProcessResult result = recall(path, range.address(2));
  EXPECT_EQ(result.exit_code, 0) << result.err;
  std::string expected_out;
  // The script prints one "applied" line per step in the panel's step order, so an exact match
  // also proves the order.
  for (const std::string& step : by_panel.applied) expected_out += "applied " + step + "\n";
  EXPECT_EQ(result.out, expected_out);
  EXPECT_EQ(by_panel.applied.front(), "layout 10 windows");
  EXPECT_NE(result.out.find("applied window 2 label \"Cam\u00e9ra B\"\n"), std::string::npos) << result.out;

  const std::size_t count = by_panel.applied.size();
  const auto panel_frames = received_by("Panel", count);
  const auto script_frames = received_by("Script", count);
  ASSERT_EQ(panel_frames.size(), count);
  ASSERT_EQ(script_frames.size(), count);
  // Frame for frame, the bytes and the carrier must be equal and the simulator must add no note.
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(script_frames[i].hex, panel_frames[i].hex) << by_panel.applied[i];
    EXPECT_EQ(script_frames[i].carrier, panel_frames[i].carrier) << by_panel.applied[i];
    EXPECT_EQ(script_frames[i].note, "") << by_panel.applied[i] << ": the device took it";
  }

  // The device should end up holding the snapshot, except for window 4, whose source the recall
  // left untouched.
  MultiviewerSnapshot held = late_news().multiviewer;
  held.windows[3].source = 4;  // the simulator's own
  EXPECT_EQ(multiviewer_snapshot_of(
                read_multiviewer_device(device_type::kMultiviewer10, range.address(2), device_port, range.address(0))),
            held);
}

TEST_F(CtlMultiviewerRecall, APartOutOfRangeIsRefusedAndNothingIsSent) {
  std::string text = snapshot_to_json(late_news());
  // 17 is the length of "\"audio_source\": 2"; 40 lies outside the 0..16 range named in the
  // refusal.
  text.replace(text.find("\"audio_source\": 2"), 17, "\"audio_source\": 40");
  const ProcessResult result = recall(dir.write_file("bad.json", text), range.address(2));
  // A refused file exits with 1, while bad usage exits with 2.
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_NE(result.err.find("refused, nothing sent: the \"audio_source\" of the multiviewer is not a window 0..16"),
            std::string::npos)
      << result.err;

  // The first thing the device receives is what a good file sends first.
  const std::string good = dir.file("good.json");
  std::string error;
  ASSERT_TRUE(save_snapshot_file(good, late_news(), error)) << error;
  ASSERT_EQ(recall(good, range.address(2)).exit_code, 0);
  // If the refused run had sent anything, it would come first for Script, ahead of the good file's
  // layout frame.
  const auto received = received_by("Script", 1);
  ASSERT_FALSE(received.empty());
  EXPECT_EQ(received.front().code, mv::code::kLayout);
}

}  // namespace
}  // namespace vela::test
