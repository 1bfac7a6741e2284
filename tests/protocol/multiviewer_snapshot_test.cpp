// Recalling a multiviewer snapshot against simulated multiviewers of either
// model: after a save, a change and a recall the device reads back as it
// did at the save, and a second device of the type given the same file
// reads back the same; the record and its observers follow the recall as
// they follow the pages; a recall stops at the first step that does not
// leave and says what was and was not applied.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "device_records.h"
#include "multiviewer_device_read.h"
#include "multiviewer_protocol.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_window_changes.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;
namespace settings = multiviewer_settings_changes;

std::string type_text(std::uint8_t type) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", type);
  return text;
}

// Every notice the records gave.
struct NoticeCount {
  RecordChanges changes;
  int settings = 0;
  int labels = 0;
  RecordChanges::Subscription subscription = changes.observe([this](RecordPart part) {
    settings += part == RecordPart::MultiviewerSettings;
    labels += part == RecordPart::MultiviewerLabels;
  });
};

// A look of the whole device, given to it through the pages' own changes
// one window at a time, independently of the recall under test.
struct Look {
  int layout = 0;
  std::array<std::uint8_t, mv::kWindowCount> sources{};
  std::array<std::u16string, mv::kWindowCount> labels;
  std::array<std::array<std::uint8_t, mv::kWindowCount>, 4> colours{};  // label text, back; resolution text, back
  int resolution = 0;
  std::uint8_t resolution_display = 0, label_display = 0, meter_display = 0, audio = 0, border = 0, lock = 0;
};

void give(LinkSession& link, MultiviewerState& state, const Look& look) {
  RecordChanges notices;
  ASSERT_TRUE(settings::send_layout(link, state, notices, look.layout));
  const settings::WindowColours lists[] = {
      &MultiviewerSettings::label_text_colour, &MultiviewerSettings::label_back_colour,
      &MultiviewerSettings::resolution_text_colour, &MultiviewerSettings::resolution_back_colour};
  const std::uint8_t codes[] = {mv::code::kLabelTextColour, mv::code::kLabelBackColour, mv::code::kResolutionTextColour,
                                mv::code::kResolutionBackColour};
  for (std::uint8_t w = 1; w <= mv::kWindowCount; ++w) {
    ASSERT_TRUE(multiviewer_window_changes::set_source(link, state, notices, w, look.sources[w - 1]));
    ASSERT_TRUE(multiviewer_window_changes::set_label(link, state, notices, w, look.labels[w - 1]));
    for (std::size_t list = 0; list < 4; ++list)
      ASSERT_TRUE(
          settings::set_window_colour(link, state, notices, lists[list], codes[list], w, look.colours[list][w - 1]));
  }
  ASSERT_TRUE(settings::set_output_resolution(link, state, notices, look.resolution));
  ASSERT_TRUE(settings::set_resolution_labels(link, state, notices, look.resolution_display));
  ASSERT_TRUE(settings::switch_labels(link, state, notices, look.label_display));
  ASSERT_TRUE(settings::set_meters(link, state, notices, look.meter_display));
  ASSERT_TRUE(settings::set_audio_source(link, state, notices, look.audio));
  ASSERT_TRUE(settings::set_border(link, state, notices, look.border));
  ASSERT_TRUE(settings::set_lock(link, state, notices, look.lock));
}

// Nine windows, every part away from the simulator's start: labels with
// quotes and letters beyond ASCII, one colour list shared by every window.
Look evening_look() {
  Look look;
  look.layout = 4;
  const std::u16string labels[] = {u"Tor \"1\"",      u"Cam\u00e9ra 2", u"\u6444\u50cf\u673a\u4e09",
                                   u"\U0001F3AC Set", u"back\\slash",   u""};
  for (int w = 0; w < mv::kWindowCount; ++w) {
    look.sources[w] = static_cast<std::uint8_t>(mv::kWindowCount - w);
    look.labels[w] = w < 6 ? labels[w] : u"W" + std::u16string(1, static_cast<char16_t>(u'a' + w));
    look.colours[0][w] = static_cast<std::uint8_t>((w + 3) % mv::kColourCount);
    look.colours[1][w] = 2;
    look.colours[2][w] = static_cast<std::uint8_t>(w % 3 + 4);
    look.colours[3][w] = w == 6 ? 9 : 12;
  }
  look.resolution = 3;
  look.resolution_display = 1;
  look.label_display = 0;
  look.meter_display = 0;
  look.audio = 5;
  look.border = 0;
  look.lock = 1;
  return look;
}

// What the show moved on to: every part different again.
Look later_look() {
  Look look;
  look.layout = 6;
  look.sources.fill(1);
  look.labels.fill(u"X");
  for (auto& list : look.colours) list.fill(8);
  look.resolution = 7;
  look.label_display = 1;
  look.meter_display = 1;
  look.audio = 0;
  look.border = 1;
  return look;
}

struct TwoMultiviewers : ::testing::TestWithParam<std::uint8_t> {
  std::uint8_t type = GetParam();
  LoopbackRange range = LoopbackRange::for_this_process();
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim{{"--port", std::to_string(device_port), "--device",
                  "type=" + type_text(type) + ",id=1,name=Studio,addr=" + range.address(1), "--device",
                  "type=" + type_text(type) + ",id=1,name=Spare,addr=" + range.address(2)}};
  std::string studio = range.address(1);
  std::string spare = range.address(2);

  std::unique_ptr<LinkSession> link_to(const std::string& address) {
    LinkSettings link_settings;
    link_settings.device_port = device_port;
    link_settings.local_port = free_udp_port();
    link_settings.broadcast = range.address(0);
    auto link = std::make_unique<LinkSession>(link_settings);
    link->use_single_device(device_entry(type, 1, address));
    return link;
  }
  MultiviewerState device_state(const std::string& address) const {
    return read_multiviewer_device(type, address, device_port, range.address(0));
  }
  std::vector<LogRecord> received_by(const std::string& device, std::size_t count) const {
    return SimLog(sim.log_path()).wait_for(count, [&](const LogRecord& r) { return r.device == device; });
  }
};

void expect_same_device_state(const MultiviewerState& actual, const MultiviewerState& expected, const char* who) {
  EXPECT_EQ(settings_bytes(actual.m_settings), settings_bytes(expected.m_settings)) << who;
  EXPECT_EQ(actual.m_layout_window_count, expected.m_layout_window_count) << who;
  EXPECT_EQ(actual.m_window_label, expected.m_window_label) << who;
  EXPECT_EQ(actual.m_window_source, expected.m_window_source) << who;
}

TEST_P(TwoMultiviewers, ASavedSnapshotRecalledGivesBothDevicesTheStateOfTheSave) {
  auto link = link_to(studio);
  DeviceRecords records;
  give(*link, records.multiviewer, evening_look());
  const MultiviewerState at_save = device_state(studio);
  ASSERT_EQ(at_save.m_layout_window_count, 9);
  ASSERT_EQ(at_save.m_window_label[3], u"\U0001F3AC Set");
  ASSERT_EQ(at_save.m_settings.lock_state, 1);

  TempDir dir;
  const std::string path = dir.file(snapshot_file_name("Evening"));
  std::string error;
  records.multiviewer = at_save;
  ASSERT_TRUE(save_snapshot_file(path, take_snapshot(records, type, 1, "Evening", snapshot_time_now()), error))
      << error;

  give(*link, records.multiviewer, later_look());
  const MultiviewerState before_recall = device_state(studio);
  // Every part the comparison looks at is away from the save.
  EXPECT_NE(settings_bytes(before_recall.m_settings), settings_bytes(at_save.m_settings));
  EXPECT_NE(before_recall.m_window_label, at_save.m_window_label);
  EXPECT_NE(before_recall.m_window_source, at_save.m_window_source);

  const auto snapshot = load_snapshot_file(path, type, error);
  ASSERT_TRUE(snapshot) << error;
  const std::vector<std::string> changes = snapshot_changes(*snapshot, records);
  EXPECT_NE(std::find(changes.begin(), changes.end(), "Layout: 16 windows \u2192 9 windows"), changes.end());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "Window 1 label: \"X\" \u2192 \"Tor \"1\"\""), changes.end());
  EXPECT_NE(std::find(changes.begin(), changes.end(), "Lock: off \u2192 on"), changes.end());

  NoticeCount notices;
  const std::vector<RecallStep> steps = recall_steps(*link, records, notices.changes, *snapshot);
  const RecallReport report = run_recall_steps(steps);
  EXPECT_TRUE(report.complete());
  ASSERT_EQ(report.applied.size(), steps.size());
  EXPECT_EQ(report.applied.front(), "layout 9 windows");
  EXPECT_EQ(report.applied.back(), "lock on");
  EXPECT_NE(std::find(report.applied.begin(), report.applied.end(), "label background colour Red, all windows"),
            report.applied.end());
  EXPECT_NE(std::find(report.applied.begin(), report.applied.end(), "window 3 label \"\u6444\u50cf\u673a\u4e09\""),
            report.applied.end());
  // Every step was announced as the pages announce it, and the record now
  // holds the snapshot.
  EXPECT_EQ(notices.settings + notices.labels, static_cast<int>(steps.size()));
  EXPECT_EQ(notices.labels, 2 * mv::kWindowCount);
  EXPECT_EQ(snapshot_changes(*snapshot, records), std::vector<std::string>{});
  expect_same_device_state(device_state(studio), at_save, "the device the snapshot was taken from");

  // The same file to the spare, which the panel never touched.
  DeviceRecords spare_records;
  RecordChanges spare_notices;
  auto spare_link = link_to(spare);
  EXPECT_TRUE(run_recall_steps(recall_steps(*spare_link, spare_records, spare_notices, *snapshot)).complete());
  expect_same_device_state(device_state(spare), at_save, "the spare");
  EXPECT_EQ(received_by("Spare", steps.size() + 1).size(), steps.size() + 1) << "its recall, then the read";
}

TEST_P(TwoMultiviewers, ARecallStopsAtTheFirstStepThatDoesNotLeaveAndSaysWhatWasApplied) {
  DeviceRecords records;
  auto link = link_to(studio);
  give(*link, records.multiviewer, later_look());
  const MultiviewerState before = device_state(studio);
  const std::size_t received_before = received_by("Studio", 0).size();

  DeviceRecords evening;
  {
    auto scratch = link_to(spare);
    give(*scratch, evening.multiviewer, evening_look());
  }
  const Snapshot snapshot = take_snapshot(evening, type, 1, "Evening", "2026-12-13T01:02:03Z");
  RecordChanges notices;
  std::vector<RecallStep> steps = recall_steps(*link, records, notices, snapshot);
  // The line goes down as the first label is about to leave: over a serial
  // port that is not open nothing leaves.
  const std::size_t fails_at = 1 + mv::kWindowCount;
  ASSERT_EQ(steps[fails_at].what, "window 1 label \"Tor \"1\"\"");
  std::size_t tried = 0;
  for (RecallStep& step : steps) {
    step.send = [&tried, &link, fails_at, send = step.send] {
      if (tried++ == fails_at) link->set_connection_mode(connection_mode::kSerial);
      return send();
    };
  }
  const RecallReport report = run_recall_steps(steps);

  EXPECT_FALSE(report.complete());
  EXPECT_EQ(tried, fails_at + 1) << "nothing is tried after the step that did not leave";
  ASSERT_EQ(report.applied.size(), fails_at);
  ASSERT_EQ(report.not_applied.size(), steps.size() - fails_at);
  for (std::size_t i = 0; i < steps.size(); ++i)
    EXPECT_EQ(i < fails_at ? report.applied[i] : report.not_applied[i - fails_at], steps[i].what) << i;

  // The device holds the layout and sources that left, and nothing after.
  const MultiviewerState after = device_state(studio);
  EXPECT_EQ(after.m_layout_window_count, 9);
  EXPECT_EQ(after.m_window_source, evening.multiviewer.m_window_source);
  EXPECT_EQ(after.m_window_label, before.m_window_label);
  MultiviewerSettings expected = before.m_settings;
  expected.mode_type = 4;  // nine windows
  EXPECT_EQ(settings_bytes(after.m_settings), settings_bytes(expected));
  for (int w = 1; w < mv::kWindowCount; ++w)
    EXPECT_EQ(records.multiviewer.m_window_label[w], u"X") << "window " << w + 1 << " was never tried";
  const auto received = received_by("Studio", received_before + fails_at + 1);
  ASSERT_EQ(received.size(), received_before + fails_at + 1) << "the steps that left, then the read";
  EXPECT_EQ(received.back().code, mv::code::kState);
}

INSTANTIATE_TEST_SUITE_P(BothModels, TwoMultiviewers,
                         ::testing::Values(device_type::kMultiviewer16, device_type::kMultiviewer10),
                         [](const ::testing::TestParamInfo<std::uint8_t>& info) { return type_text(info.param); });

}  // namespace
}  // namespace vela::test
