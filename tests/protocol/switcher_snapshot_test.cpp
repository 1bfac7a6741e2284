// Switcher snapshots against the simulated switcher: its state after a save
// and a recall is its state at the save, on the switcher it was taken from
// and on another; the on-air program goes last; a camera name refused or
// left unanswered, or a command that cannot leave, stops the recall before
// the buses. The switcher part of a file, written and read back exactly,
// and refused with a reason when it is not as written.
#include <gtest/gtest.h>

#include <memory>

#include "device_entries.h"
#include "device_records.h"
#include "link_session.h"
#include "loopback.h"
#include "record_changes.h"
#include "sim_log.h"
#include "sim_process.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"
#include "temp_dir.h"

namespace vela::test {
namespace {

namespace sw = switcher;
using switcher_bus::Press;

// Colours of three channels each; kLuma is written as [10, 20, 30] in the expected JSON.
constexpr sw::KeyColour kLuma{10, 20, 30};
constexpr sw::KeyColour kChromaBlue{30, 40, 200};
constexpr sw::KeyColour kChromaGreen{40, 210, 30};

// Fixture: four switchers of type 0xA5. Main and Backup take every command; Stern is started with
// names=refuse and Quiet with names=silent, for the camera-name test.
struct Switchers : ::testing::Test {
  LoopbackRange range = LoopbackRange::for_this_process();
  std::uint16_t device_port = free_udp_port(range.addresses(LoopbackRange::kSize));
  SimProcess sim{{"--port", std::to_string(device_port),                                          //
                  "--device", "type=0xA5,id=1,name=Main,addr=" + range.address(1),                //
                  "--device", "type=0xA5,id=2,name=Backup,addr=" + range.address(2),              //
                  "--device", "type=0xA5,id=3,name=Stern,names=refuse,addr=" + range.address(3),  //
                  "--device", "type=0xA5,id=4,name=Quiet,names=silent,addr=" + range.address(4)}};
  TempDir dir;
  RecordChanges changes;

  // A link to switcher `n` (1..4) with the socket the page keeps open.
  std::unique_ptr<LinkSession> link_to(int n) {
    LinkSettings settings;
    settings.device_port = device_port;
    settings.local_port = free_udp_port();
    settings.broadcast = range.address(0);
    auto link = std::make_unique<LinkSession>(settings);
    link->use_single_device(device_entry(device_type::kSwitcher, static_cast<std::uint8_t>(n), range.address(n)));
    // Opens the command socket on the link. The test of a command that cannot leave builds its
    // link without this call.
    EXPECT_TRUE(link->udp_link().prepare_command_socket(link->current_device()));
    return link;
  }
  std::string state_of(const std::string& name) {
    const LogRecord record = sim.control("state " + name);
    // rfind with position 0 tests that the note starts with "program="; any other note fails the
    // EXPECT and is still returned.
    EXPECT_EQ(record.note.rfind("program=", 0), 0u) << record.note;
    return record.note;
  }
  // The command codes a switcher received, in order.
  std::vector<int> codes_to(const std::string& name) const {
    std::vector<int> codes;
    // Reads the whole simulator log on every call and keeps only the UDP records of the named
    // device, so callers count what came before to see what is new.
    for (const LogRecord& r : SimLog(sim.log_path()).records())
      if (r.device == name && r.carrier == "udp") codes.push_back(r.code);
    return codes;
  }

  // A show set up as the page, its settings sub-pages and the camera names
  // dialog set it up.
  void set_up_show(LinkSession& link, DeviceRecords& records) {
    SwitcherState& s = records.switcher;
    // press updates the state s and reports through changes as well as sending.
    switcher_exchanges::press(link, s, changes, Press::Program, 2);
    switcher_exchanges::press(link, s, changes, Press::Preview, 5);
    switcher_exchanges::press(link, s, changes, Press::Wipe);
    // Settings go into the record by hand and are then sent, so the record ends the same as the
    // switcher.
    s.wipe_pattern = 4;
    switcher_exchanges::send_setting(link, sw::code::kWipePattern, 4);
    s.luma_key_source = 1;
    switcher_exchanges::send_setting(link, sw::code::kLumaKeySource, 1);
    for (int c = 0; c < sw::kColourChannels; ++c) {
      sw::set_luma_channel(s, c, kLuma.channel(c));
      switcher_exchanges::send_key_colour(link, c, kLuma.channel(c));
    }
    s.chroma_key_source = 6;
    switcher_exchanges::send_setting(link, sw::code::kChromaKeySource, 6);
    // Green (type 1) first, then blue (type 0). Each type is sent before its three channels, and
    // the record ends on type 0.
    for (const auto& [type, colour] : {std::pair{1, kChromaGreen}, std::pair{0, kChromaBlue}}) {
      s.chroma_key_type = static_cast<std::uint8_t>(type);
      switcher_exchanges::send_setting(link, sw::code::kChromaKeyType, s.chroma_key_type);
      for (int c = 0; c < sw::kColourChannels; ++c) {
        sw::set_chroma_channel(s, type, c, colour.channel(c));
        switcher_exchanges::send_key_colour(link, c, colour.channel(c));
      }
    }
    // Four PIP list values, sent with the codes of kPipListCodes. They match evening(): source 3,
    // border on, border colour 2, width 7.
    const std::uint8_t lists[] = {3, 1, 2, 7};
    for (int list = 0; list < sw::kPipListCount; ++list) {
      sw::pip_list_field(s, list) = lists[list];
      switcher_exchanges::send_setting(link, sw::kPipListCodes[static_cast<std::size_t>(list)], lists[list]);
    }
    // The PIP window: x 320, y 180, width 640.
    const std::uint16_t window[] = {320, 180, 640};
    for (int v = 0; v < sw::kPipWindowValues; ++v) {
      sw::pip_window_field(s, v) = window[v];
      switcher_exchanges::send_pip_window_value(link, v, window[v]);
    }
    // Names at indexes 0, 3 and 10. One has a letter outside ASCII and one has a character that
    // takes two UTF-16 units.
    for (const auto& [camera, name] :
         {std::pair{0, u"WIDE"}, std::pair{3, u"Cam\u00e9ra 4"}, std::pair{10, u"\U0001F3AC MP"}})
      switcher_exchanges::name_camera(link, records.camera_names, changes, camera, name);
  }

  // Saves to one file name and loads it back, as the panel's dialogs do.
  Snapshot saved_and_loaded(const DeviceRecords& records) {
    const std::string path = dir.file(snapshot_file_name("Evening"));
    std::string error;
    EXPECT_TRUE(save_snapshot_file(
        path, take_snapshot(records, device_type::kSwitcher, 1, "Evening", snapshot_time_now()), error))
        << error;
    auto loaded = load_snapshot_file(path, device_type::kSwitcher, error);
    EXPECT_TRUE(loaded) << error;
    return loaded.value_or(Snapshot{});
  }
};

TEST_F(Switchers, ARecallGivesTheSwitcherItsStateOfTheSaveProgramLast) {
  auto main = link_to(1);
  DeviceRecords records;
  set_up_show(*main, records);
  const std::string at_save = state_of("Main");
  const Snapshot snapshot = saved_and_loaded(records);
  // Index 1 of the chroma colours holds green, as set_up_show set it.
  EXPECT_EQ(snapshot.switcher.chroma_key_colours[1], kChromaGreen);
  EXPECT_EQ(snapshot.switcher.camera_names[10], u"\U0001F3AC MP");

  // The show moves on.
  SwitcherState& s = records.switcher;
  // Presses and names update the record through the helpers; the other settings are sent and then
  // written into the record by hand.
  switcher_exchanges::press(*main, s, changes, Press::Program, 7);
  switcher_exchanges::press(*main, s, changes, Press::Preview, 1);
  switcher_exchanges::press(*main, s, changes, Press::Mix);
  switcher_exchanges::send_setting(*main, sw::code::kLumaKeySource, 9);
  s.luma_key_source = 9;
  switcher_exchanges::send_key_colour(*main, 1, 99);
  sw::set_luma_channel(s, 1, 99);
  switcher_exchanges::send_pip_window_value(*main, 0, 0);
  s.pip_x = 0;
  switcher_exchanges::send_setting(*main, sw::code::kPipBorderColour, 0);
  s.pip_border_colour = 0;
  switcher_exchanges::name_camera(*main, records.camera_names, changes, 0, u"TIGHT");
  switcher_exchanges::name_camera(*main, records.camera_names, changes, 5, u"NEW");
  ASSERT_NE(state_of("Main"), at_save);

  // Changes are listed in recall order: settings, names, preview, program. Names are numbered from
  // 1, so index 5 is "Camera 6", and its name empty in the file shows as "". Luma source 9 reads
  // "Cam 10" and 1 reads "Cam 02".
  EXPECT_EQ(snapshot_changes(snapshot, records),
            (std::vector<std::string>{"Transition: MIX \u2192 WIPE", "Luma key source: Cam 10 \u2192 Cam 02",
                                      "Luma key colour: 10, 99, 30 \u2192 10, 20, 30",
                                      "PIP border colour: White \u2192 Blue", "PIP X: 0 \u2192 320",
                                      "Camera 1 name: \"TIGHT\" \u2192 \"WIDE\"", "Camera 6 name: \"NEW\" \u2192 \"\"",
                                      "Preview: CAM 1 \u2192 CAM 5", "Program: CAM 7 \u2192 CAM 2"}));

  // The log is counted before the recall, so that only the recall's commands are checked below.
  const std::size_t before_recall = codes_to("Main").size();
  const RecallReport report = run_recall_steps(recall_steps(*main, records, changes, snapshot));
  EXPECT_TRUE(report.complete()) << report.not_applied.front();
  EXPECT_EQ(state_of("Main"), at_save);
  EXPECT_TRUE(snapshot_changes(snapshot, records).empty());
  // A snapshot retaken from the record equals the loaded one, so the recall brought every part of
  // the record in line.
  EXPECT_EQ(take_snapshot(records, device_type::kSwitcher, 1, "", "").switcher, snapshot.switcher);

  // Settings and names first, then the preview, the program last.
  const std::vector<int> all = codes_to("Main");
  const std::vector<int> sent(all.begin() + static_cast<std::ptrdiff_t>(before_recall), all.end());
  ASSERT_GE(sent.size(), 3u);
  EXPECT_EQ(sent.back(), sw::code::kProgramSelect);
  EXPECT_EQ(sent[sent.size() - 2], sw::code::kPreviewSelect);
  // Indexes 0, 3 and 10 carry names in the file, and index 5 held "NEW" in the record, so four
  // name commands go out.
  EXPECT_EQ(std::count(sent.begin(), sent.end(), sw::code::kCameraName), 4) << "three names and one cleared";
  EXPECT_EQ(report.applied.back(), "Program CAM 2");
  EXPECT_EQ(report.applied[report.applied.size() - 2], "Preview CAM 5");

  // The same file to the backup switcher, which the panel never met.
  auto backup = link_to(2);
  DeviceRecords backup_records;
  // Backup's record is empty, yet the recall alone brings it to Main's state at the save.
  EXPECT_TRUE(run_recall_steps(recall_steps(*backup, backup_records, changes, snapshot)).complete());
  EXPECT_EQ(state_of("Backup"), at_save);
}

TEST_F(Switchers, ACameraNameRefusedOrUnansweredStopsTheRecallBeforeTheBuses) {
  DeviceRecords source;
  // The source record is filled on Backup through a link kept only for this call.
  set_up_show(*link_to(2), source);
  // Taken straight from the record; no file is involved.
  const Snapshot snapshot = take_snapshot(source, device_type::kSwitcher, 1, "Evening", "t");

  struct Case {
    int switcher;
    const char* name;
    // Quiet never answers, yet its record keeps "WIDE"; Stern refuses, and its record keeps
    // nothing.
    bool name_kept;  // the record keeps a name the switcher did not refuse
  };
  for (const Case& c : {Case{3, "Stern", false}, Case{4, "Quiet", true}}) {
    SCOPED_TRACE(c.name);
    auto link = link_to(c.switcher);
    DeviceRecords records;
    const RecallReport report = run_recall_steps(recall_steps(*link, records, changes, snapshot));
    ASSERT_FALSE(report.complete());
    // The last step applied is the PIP window, so every setting went out before the first name
    // failed.
    EXPECT_EQ(report.applied.back(), "PIP window X 320, Y 180, width 640") << "every setting went before the names";
    // The recall stops at the first failed name, and that name and each step after it, buses
    // included, are listed as not applied.
    EXPECT_EQ(report.not_applied,
              (std::vector<std::string>{"Camera 1 name \"WIDE\"", "Camera 4 name \"Cam\u00e9ra 4\"",
                                        "MP 1 name \"\U0001F3AC MP\"", "Preview CAM 5", "Program CAM 2"}));
    const std::string state = state_of(c.name);
    // The buses are at 0, as on a switcher that was never pressed, while the PIP settings went
    // through.
    EXPECT_EQ(state.rfind("program=0 preview=0 ", 0), 0u) << state;
    EXPECT_NE(state.find("pip_x=320"), std::string::npos) << state;
    // The program in the record stays kNone, since the bus step never ran.
    EXPECT_EQ(records.switcher.program_source, bus_source::kNone);
    EXPECT_EQ(records.camera_names[0], c.name_kept ? u"WIDE" : u"");
    EXPECT_EQ(records.switcher.pip_width, 640);
  }
}

TEST_F(Switchers, ACommandThatCannotLeaveStopsTheRecallAndLeavesTheRecord) {
  DeviceRecords source;
  set_up_show(*link_to(2), source);
  const Snapshot snapshot = take_snapshot(source, device_type::kSwitcher, 1, "Evening", "t");
  const std::string before = state_of("Main");

  // No broadcast address is set, and prepare_command_socket is never called.
  LinkSettings settings;
  settings.device_port = device_port;
  settings.local_port = free_udp_port();
  LinkSession closed(settings);  // the page's socket is not open
  closed.use_single_device(device_entry(device_type::kSwitcher, 1, range.address(1)));
  DeviceRecords records;
  std::vector<RecordPart> heard;
  // Kept as a local, so the observer lives until the test ends.
  auto subscription = changes.observe([&](RecordPart part) { heard.push_back(part); });
  const RecallReport report = run_recall_steps(recall_steps(closed, records, changes, snapshot));
  EXPECT_TRUE(report.applied.empty());
  ASSERT_FALSE(report.not_applied.empty());
  // The wipe pattern is the first step, so nothing went ahead of it.
  EXPECT_EQ(report.not_applied.front(), "Wipe pattern 4");
  EXPECT_EQ(report.not_applied.back(), "Program CAM 2");
  // The record is still default-constructed, so no failed step wrote into it.
  EXPECT_TRUE(records.switcher == SwitcherState{});
  EXPECT_TRUE(heard.empty());
  EXPECT_EQ(state_of("Main"), before);
}

// ---- The switcher part of a file ----

Snapshot evening() {
  // Built by hand. Preview keeps its default, which is written as null. Name 10 is one character
  // of two UTF-16 units, a space and seven digits: ten units, the most a name may have.
  Snapshot snapshot;
  snapshot.name = "Evening";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kSwitcher;
  snapshot.id = 1;
  SwitcherSnapshot& s = snapshot.switcher;
  s.program = 2;
  s.transition_type = TransitionType::Wipe;
  s.wipe_pattern = 4;
  s.luma_key_source = 1;
  s.luma_key_colour = kLuma;
  s.chroma_key_source = 6;
  s.chroma_key_colours = {kChromaBlue, kChromaGreen};
  s.pip_source = 3;
  s.pip_border_enable = 1;
  s.pip_border_colour = 2;
  s.pip_border_width = 7;
  s.pip_x = 320;
  s.pip_y = 180;
  s.pip_width = 640;
  s.camera_names[0] = u"WIDE";
  s.camera_names[3] = u"Cam\u00e9ra \"4\"";
  s.camera_names[10] = u"\U0001F3AC 0123456";
  return snapshot;
}

TEST(SwitcherSnapshot, WritesItsPartAndReadsItBackExactly) {
  const std::string text = snapshot_to_json(evening());
  // Exact text: the transition as a lower-case word, the chroma type "blue", a border enable of 1
  // written as true, the border colour by name, and all eleven names with empty ones as "".
  EXPECT_EQ(
      text,
      "{\n"
      "  \"version\": 1,\n"
      "  \"name\": \"Evening\",\n"
      "  \"taken\": \"2026-12-13T01:02:03Z\",\n"
      "  \"device\": {\"type\": \"0xA5\", \"id\": 1},\n"
      "  \"switcher\": {\n"
      "    \"program\": 2,\n"
      "    \"preview\": null,\n"
      "    \"transition\": \"wipe\",\n"
      "    \"wipe_pattern\": 4,\n"
      "    \"luma_key\": {\"source\": 1, \"colour\": [10, 20, 30]},\n"
      "    \"chroma_key\": {\"source\": 6, \"type\": \"blue\", \"blue_colour\": [30, 40, 200], "
      "\"green_colour\": [40, 210, 30]},\n"
      "    \"pip\": {\"source\": 3, \"border\": true, \"border_colour\": \"blue\", \"border_width\": 7, "
      "\"x\": 320, \"y\": 180, \"width\": 640},\n"
      "    \"camera_names\": [\"WIDE\", \"\", \"\", \"Cam\u00e9ra \\\"4\\\"\", \"\", \"\", \"\", \"\", \"\", \"\", "
      "\"\U0001F3AC 0123456\"]\n"
      "  }\n"
      "}\n");
  std::string error;
  const auto back = snapshot_from_json(text, device_type::kSwitcher, error);
  ASSERT_TRUE(back) << error;
  // Read back, the snapshot equals the one built, field for field.
  EXPECT_EQ(*back, evening());
}

TEST(SwitcherSnapshot, RefusesAPartNotAsWrittenWithAReason) {
  const std::string good = snapshot_to_json(evening());
  // Replaces the first match only. A pattern that no longer matches fails an EXPECT, and the good
  // text is returned unchanged.
  const auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  };
  struct Case {
    const char* what;
    std::string text;
    const char* reason;
  };
  // Each case breaks one field. "\"source\": 1," matches only the luma key, since the chroma
  // source is 6 and the PIP source 3. The escaped pair plus nine digits is eleven units, one past
  // the limit of ten.
  const Case cases[] = {
      {"program 13", with("\"program\": 2", "\"program\": 13"),
       "\"program\" of the switcher is not a bus source 1..12 or null"},
      {"program 0", with("\"program\": 2", "\"program\": 0"), "not a bus source 1..12 or null"},
      {"program as text", with("\"program\": 2", "\"program\": \"2\""), "\"program\" of the switcher is not a number"},
      {"no preview", with("\"preview\": null,", ""), "no \"preview\" of the switcher"},
      {"transition cut", with("\"wipe\"", "\"cut\""),
       "\"transition\" of the switcher is not one of \"none\", \"mix\", \"dip\", \"wipe\""},
      {"wipe pattern 9", with("\"wipe_pattern\": 4", "\"wipe_pattern\": 9"),
       "\"wipe_pattern\" of the switcher is not a whole number from 0 to 8"},
      {"luma source 11", with("\"source\": 1,", "\"source\": 11,"),
       "\"source\" of the luma key is not a whole number from 0 to 10"},
      {"two channels", with("[10, 20, 30]", "[10, 20]"), "\"colour\" of the luma key is not three whole numbers"},
      {"channel 256", with("[10, 20, 30]", "[10, 256, 30]"), "not three whole numbers from 0 to 255"},
      {"channel as text", with("[10, 20, 30]", "[10, \"20\", 30]"), "not three whole numbers from 0 to 255"},
      {"luma key a list", with("{\"source\": 1, \"colour\": [10, 20, 30]}", "[]"),
       "\"luma_key\" of the switcher is not an object"},
      {"chroma type red", with("\"type\": \"blue\"", "\"type\": \"red\""),
       "\"type\" of the chroma key is not one of \"blue\", \"green\""},
      {"no green colour", with(", \"green_colour\": [40, 210, 30]", ""), "no \"green_colour\" of the chroma key"},
      {"border as 1", with("\"border\": true", "\"border\": 1"), "\"border\" of the PIP is not true or false"},
      {"border colour pink", with("\"border_colour\": \"blue\"", "\"border_colour\": \"pink\""),
       "\"border_colour\" of the PIP is not one of"},
      {"border width 16", with("\"border_width\": 7", "\"border_width\": 16"), "from 0 to 15"},
      {"x 1921", with("\"x\": 320", "\"x\": 1921"), "\"x\" of the PIP is not a whole number from 0 to 1920"},
      {"y 1081", with("\"y\": 180", "\"y\": 1081"), "\"y\" of the PIP is not a whole number from 0 to 1080"},
      {"no pip", with("\"pip\":", "\"picture\":"), "no \"pip\" of the switcher"},
      {"ten names", with("[\"WIDE\", \"\",", "[\"WIDE\","), "\"camera_names\" of the switcher has 10 names, not 11"},
      {"a name as a number", with("[\"WIDE\"", "[7"), "has a name 1 that is not UTF-8 text"},
      {"a name not UTF-8", with("\"WIDE\"", "\"W\xff\""), "has a name 1 that is not UTF-8 text"},
      {"an overlong form", with("\"WIDE\"", "\"\xc0\xaf\""), "has a name 1 that is not UTF-8 text"},
      {"an encoded surrogate", with("\"WIDE\"", "\"\xed\xa0\x80\""), "has a name 1 that is not UTF-8 text"},
      {"past U+10FFFF", with("\"WIDE\"", "\"\xf4\x90\x80\x80\""), "has a name 1 that is not UTF-8 text"},
      {"a cut character", with("\"WIDE\"", "\"\xe2\x82\""), "has a name 1 that is not UTF-8 text"},
      {"eleven units", with("\"WIDE\"", "\"ABCDEFGHIJK\""), "has a name 1 longer than 10 UTF-16 code units"},
      {"a pair past ten units", with("\"WIDE\"", "\"\\ud83c\\udfac012345678\""), "longer than 10"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(snapshot_from_json(c.text, device_type::kSwitcher, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
  std::string error;
  // Values at the limits are accepted: ten units for a name, and program 12.
  EXPECT_TRUE(snapshot_from_json(with("\"WIDE\"", "\"ABCDEFGHIJ\""), device_type::kSwitcher, error)) << error;
  EXPECT_TRUE(snapshot_from_json(with("\"program\": 2", "\"program\": 12"), device_type::kSwitcher, error)) << error;
}

TEST(SwitcherSnapshot, TakesTheNamesAsTheyWentOnTheWire) {
  DeviceRecords records;
  // Fourteen units in the record; the snapshot keeps only the first ten.
  records.camera_names[0] = u"ABCDEFGHIJKLMN";  // the switcher was sent ten units
  // A lone high surrogate becomes U+FFFD in the snapshot, so the file holds valid UTF-8.
  records.camera_names[1] = std::u16string{u'A', static_cast<char16_t>(0xD83C), u'B'};  // a lone surrogate
  const Snapshot snapshot = take_snapshot(records, device_type::kSwitcher, 1, "n", "t");
  EXPECT_EQ(snapshot.switcher.camera_names[0], u"ABCDEFGHIJ");
  EXPECT_EQ(snapshot.switcher.camera_names[1], u"A\uFFFDB");
  std::string error;
  // The cut and repaired names survive a write and a read unchanged.
  const auto back = snapshot_from_json(snapshot_to_json(snapshot), device_type::kSwitcher, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*back, snapshot);

  // The lever and a running transition are not part of a snapshot.
  records.switcher.transition_position = 64;
  records.switcher.transition_running = 1;
  EXPECT_EQ(take_snapshot(records, device_type::kSwitcher, 1, "n", "t"), snapshot);
}

}  // namespace
}  // namespace vela::test
