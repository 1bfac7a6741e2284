// The multiviewer's part of a snapshot file: the JSON it is written as,
// read back exactly (labels beyond ASCII and with quotes included), what a
// file may not hold refused with a reason naming the member, what a take
// makes of a record the file could not hold, and the lines that say what a
// recall would change.
#include <gtest/gtest.h>

#include <string>

#include "device_records.h"
#include "device_types.h"
#include "snapshot.h"
#include "snapshot_recall.h"

namespace vela::test {
namespace {

namespace mv = multiviewer;

// Window 1 and 2 distinct, the others alike.
Snapshot evening() {
  // Checks the multiviewer part of a snapshot. snapshot_to_json writes a fixed JSON text, and
  // snapshot_from_json reads it back to an equal part or fails with an error naming the member.
  // multiviewer_snapshot_of takes a part from a live MultiviewerState, and snapshot_changes lists
  // one line for each difference a recall would make against DeviceRecords. evening() is the
  // shared sample: windows 1 and 2 carry nulls, quotes and labels beyond ASCII, and windows 3 to
  // 16 follow one pattern. The refusal test edits evening()'s written text by search and replace,
  // so its search strings rely on that exact output.
  Snapshot snapshot;
  snapshot.name = "Evening";
  snapshot.taken = "2026-12-13T01:02:03Z";
  snapshot.type = device_type::kMultiviewer16;
  snapshot.id = 3;
  MultiviewerSnapshot& part = snapshot.multiviewer;
  // These are stored as table positions and written as names and counts: layout 4 becomes
  // "layout_windows": 9 and resolution 3 becomes "1080i50".
  part.layout = 4;
  part.output_resolution = 3;
  part.audio_source = 5;
  part.resolution_display = true;
  part.lock = true;
  for (int w = 0; w < mv::kWindowCount; ++w) {
    MultiviewerWindowSnapshot& window = part.windows[w];
    // Window w + 1 takes input w + 1 and colour 0 in all four colour places, written as Black.
    window.source = static_cast<std::uint8_t>(w + 1);
    window.label_text_colour = window.label_back_colour = window.resolution_text_colour =
        window.resolution_back_colour = 0;
  }
  // Members are in JSON order: source, label, label text, label back, resolution text and
  // resolution back colour; a nullopt is written as null.
  part.windows[0] = {16, u"Tor \"1\"", 7, 2, 4, std::nullopt};
  // The last character lies outside the BMP and takes two UTF-16 units in the label; the writer
  // puts it out as raw UTF-8 rather than as an escape.
  part.windows[1] = {std::nullopt, u"Cam\u00e9ra \U0001F3AC", 15, std::nullopt, 14, 9};
  return snapshot;
}

TEST(MultiviewerSnapshotFile, WritesTheFormatAndReadsItBack) {
  // Windows 3 to 16 differ only in number and source, so their expected lines are built in a loop.
  std::string windows;
  for (int w = 3; w <= mv::kWindowCount; ++w) {
    windows += ",\n      {\"window\": " + std::to_string(w) + ", \"source\": " + std::to_string(w) +
               ", \"label\": \"\", \"label_text_colour\": \"Black\", \"label_back_colour\": \"Black\", "
               "\"resolution_text_colour\": \"Black\", \"resolution_back_colour\": \"Black\"}";
  }
  const std::string text = snapshot_to_json(evening());
  // The text is fixed byte for byte: two-space indents, one line per window, quotes in labels
  // escaped and a closing newline.
  EXPECT_EQ(
      text,
      "{\n"
      "  \"version\": 1,\n"
      "  \"name\": \"Evening\",\n"
      "  \"taken\": \"2026-12-13T01:02:03Z\",\n"
      "  \"device\": {\"type\": \"0xA1\", \"id\": 3},\n"
      "  \"multiviewer\": {\n"
      "    \"layout_windows\": 9,\n"
      "    \"output_resolution\": \"1080i50\",\n"
      "    \"audio_source\": 5,\n"
      "    \"resolution_display\": true,\n"
      "    \"label_display\": false,\n"
      "    \"meter_display\": false,\n"
      "    \"border\": false,\n"
      "    \"lock\": true,\n"
      "    \"windows\": [\n"
      "      {\"window\": 1, \"source\": 16, \"label\": \"Tor \\\"1\\\"\", \"label_text_colour\": \"White\", "
      "\"label_back_colour\": \"Red\", \"resolution_text_colour\": \"Green\", \"resolution_back_colour\": null},\n"
      "      {\"window\": 2, \"source\": null, \"label\": \"Cam\u00e9ra \U0001F3AC\", \"label_text_colour\": "
      "\"HalfTrans\", \"label_back_colour\": null, \"resolution_text_colour\": \"Trans\", "
      "\"resolution_back_colour\": \"VioletRed\"}" +
          windows +
          "\n"
          "    ]\n"
          "  }\n"
          "}\n");
  std::string error;
  const auto back = snapshot_from_json(text, device_type::kMultiviewer16, error);
  ASSERT_TRUE(back) << error;
  // Equality covers every window member, nulls included, so a value dropped or defaulted on
  // reading shows.
  EXPECT_EQ(back->multiviewer, evening().multiviewer);
  EXPECT_EQ(back->id, 3);
}

TEST(MultiviewerSnapshotFile, LabelsOfEveryKindReadBackUnitForUnit) {
  // Each label fits the 16-unit slot, the eight surrogate pairs exactly; the quotes, backslash and
  // control characters test the escaping both ways.
  const std::u16string labels[] = {
      u"",
      u"Tor \"1\"",
      u"back\\slash/",
      u"tab\tnew\nline\u0001",
      u"\u6444\u50cf\u673a\u4e09",
      u"\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC",  // 16 units
      u"sixteen units ok",
      u"\u007f\u00a0\uffef",
  };
  Snapshot snapshot = evening();
  // Under the 10-window type the part still holds and reads back all 16 windows; the labels go to
  // windows 5 to 12.
  snapshot.type = device_type::kMultiviewer10;
  for (std::size_t i = 0; i < std::size(labels); ++i) snapshot.multiviewer.windows[i + 4].label = labels[i];
  std::string error;
  const std::string text = snapshot_to_json(snapshot);
  const auto back = snapshot_from_json(text, device_type::kMultiviewer10, error);
  ASSERT_TRUE(back) << error;
  for (std::size_t i = 0; i < std::size(labels); ++i) EXPECT_EQ(back->multiviewer.windows[i + 4].label, labels[i]) << i;
  EXPECT_EQ(back->multiviewer, snapshot.multiviewer);
  EXPECT_EQ(snapshot_to_json(*back), text) << "written again, the same text";
}

struct RefusedCase {
  const char* what;
  std::string from;
  std::string to;
  const char* reason;  // a part of the message
};

TEST(MultiviewerSnapshotFile, RefusesAPartOutOfRangeOrMistypedNamingIt) {
  const std::string good = snapshot_to_json(evening());
  // A window's line from its start to its closing brace.
  const auto window_line = [&good](const std::string& start) {
    const std::size_t at = good.find(start);
    return good.substr(at, good.find('}', at) + 1 - at);
  };
  const std::string window_one = window_line("{\"window\": 1,");
  // The leading comma and newline are taken with window 16, so removing the line leaves valid JSON
  // with 15 windows.
  const std::string last_window = window_line(",\n      {\"window\": 16,");
  // Each case replaces the first match of `from` with `to`, and the reason need only appear inside
  // the error. Types are checked strictly: a number as text, a colour as an index or in lower
  // case, and 0 for false are all refused.
  const RefusedCase cases[] = {
      {"no part", "\"multiviewer\":", "\"matrix\":", "no \"multiviewer\""},
      {"part a number", "\"multiviewer\": {", "\"multiviewer\": 1, \"x\": {",
       "the snapshot's \"multiviewer\" is not an object"},
      {"layout of 7", "\"layout_windows\": 9", "\"layout_windows\": 7",
       "the \"layout_windows\" of the multiviewer is not the window count of a layout (1, 4, 6, 8, 9, 10, 16) or null"},
      {"layout as text", "\"layout_windows\": 9", "\"layout_windows\": \"9\"",
       "\"layout_windows\" of the multiviewer is not the window count"},
      {"resolution unknown", "\"1080i50\"", "\"4K\"",
       "the \"output_resolution\" of the multiviewer is not a resolution of the list (1080p60, 1080p50, 1080i60, "
       "1080i50, 1080p30, 1080p25, 1080p24, 720p60, 720p50) or null"},
      {"resolution as position", "\"1080i50\"", "3", "\"output_resolution\" of the multiviewer is not a resolution"},
      {"audio of window 17", "\"audio_source\": 5", "\"audio_source\": 17",
       "the \"audio_source\" of the multiviewer is not a window 0..16 (0: none) or null"},
      {"audio below 0", "\"audio_source\": 5", "\"audio_source\": -1", "\"audio_source\" of the multiviewer"},
      {"border as number", "\"border\": false", "\"border\": 0", "\"border\" of the multiviewer is not true or false"},
      {"lock as text", "\"lock\": true", "\"lock\": \"on\"", "\"lock\" of the multiviewer is not true or false"},
      {"no lock", ",\n    \"lock\": true", "", "no \"lock\" of the multiviewer"},
      {"no meter display", "\"meter_display\": false,", "", "no \"meter_display\" of the multiviewer"},
      {"windows a number", "\"windows\": [", "\"windows\": 16, \"list\": [",
       "the snapshot's \"windows\" of the multiviewer is not a list"},
      {"fifteen windows", last_window, "", "the multiviewer snapshot has 15 windows, not 16"},
      {"no windows", "\"windows\":", "\"window_list\":", "no \"windows\" of the multiviewer"},
      {"windows out of order", "{\"window\": 2,", "{\"window\": 3,",
       "the \"window\" of window 2 is not 2: the windows are listed in order"},
      {"window without its number", "{\"window\": 2, ", "{", "no \"window\" of window 2"},
      {"window a number", window_one, "1", "window 1 of the multiviewer is not an object"},
      {"source 0", "\"source\": 16", "\"source\": 0", "the \"source\" of window 1 is not an input 1..16 or null"},
      {"source 17", "\"source\": 16", "\"source\": 17", "\"source\" of window 1 is not an input 1..16 or null"},
      {"half a source", "\"source\": 16", "\"source\": 2.5", "\"source\" of window 1 is not an input 1..16"},
      {"no source", "\"source\": 16, ", "", "no \"source\" of window 1"},
      {"label of 17 letters", "\"Tor \\\"1\\\"\"", "\"seventeen letters\"",
       "the \"label\" of window 1 is longer than the 16 UTF-16 units a window label holds"},
      {"label of 9 pictures, 18 units", "\"Tor \\\"1\\\"\"",
       "\"\\ud83c\\udfac\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\U0001F3AC\"",
       "\"label\" of window 1 is longer than the 16 UTF-16 units"},
      {"label not UTF-8", "\"Tor \\\"1\\\"\"", "\"Tor \xff\"", "the \"label\" of window 1 is not UTF-8 text"},
      {"label cut inside a letter", "\"Tor \\\"1\\\"\"", "\"Tor \xc3\"", "\"label\" of window 1 is not UTF-8 text"},
      {"label null", "\"Tor \\\"1\\\"\"", "null", "the snapshot's \"label\" of window 1 is not a text"},
      {"colour unknown", "\"label_back_colour\": \"Red\"", "\"label_back_colour\": \"Pink\"",
       "the \"label_back_colour\" of window 1 is not a colour of the list (Black, Blue, Red, Magenta, Green, Cyan, "
       "Yellow, White, Gray, VioletRed, LightBlue, LightGreen, LightCyan, LightYellow, Trans, HalfTrans) or null"},
      {"colour in lower case", "\"label_back_colour\": \"Red\"", "\"label_back_colour\": \"red\"",
       "\"label_back_colour\" of window 1 is not a colour"},
      {"colour as index", "\"label_text_colour\": \"White\"", "\"label_text_colour\": 7",
       "\"label_text_colour\" of window 1 is not a colour"},
      {"no colour", ", \"resolution_back_colour\": \"VioletRed\"", "", "no \"resolution_back_colour\" of window 2"},
  };
  for (const RefusedCase& c : cases) {
    std::string text = good;
    const std::size_t at = text.find(c.from);
    // A search string missing from the good text would leave the case testing nothing.
    ASSERT_NE(at, std::string::npos) << c.what;
    text.replace(at, c.from.size(), c.to);
    std::string error;
    EXPECT_FALSE(snapshot_from_json(text, device_type::kMultiviewer16, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MultiviewerSnapshotFile, ATakeLeavesOutWhatTheTablesDoNotHoldAndKeepsWhatALabelSlotKeeps) {
  MultiviewerState record;
  record.reset_labels();
  MultiviewerSettings& settings = record.m_settings;
  // Each value lies past what the file can name: layout 7, resolution 9, audio 17 and colour 16
  // come out null, while border 2 is nonzero and taken as true.
  settings.mode_type = 7;
  settings.resolution_type = 9;
  settings.audio_source_channel = 17;
  settings.border_enable = 2;
  settings.label_text_colour[0] = 16;
  // Colour 15, the last of the 16 names, is kept.
  settings.label_back_colour[1] = 15;
  // Sources 0 and 17 lie outside 1..16 and become null; 16 and 1 are kept.
  record.m_window_source = {0, 17, 16, 1};
  record.m_window_label[0] = u"seventeen letters";
  record.m_window_label[1] = u"fifteen letters\U0001F3AC";  // the slot ends inside the pair
  record.m_window_label[2] = std::u16string(u"lone ") + char16_t(0xDC00) + u" low";
  const MultiviewerSnapshot part = multiviewer_snapshot_of(record);

  EXPECT_EQ(part.layout, std::nullopt);
  EXPECT_EQ(part.output_resolution, std::nullopt);
  EXPECT_EQ(part.audio_source, std::nullopt);
  EXPECT_TRUE(part.border);
  EXPECT_FALSE(part.lock);
  EXPECT_EQ(part.windows[0].label_text_colour, std::nullopt);
  EXPECT_EQ(part.windows[1].label_back_colour, 15);
  EXPECT_EQ(part.windows[0].source, std::nullopt);
  EXPECT_EQ(part.windows[1].source, std::nullopt);
  EXPECT_EQ(part.windows[2].source, 16);
  EXPECT_EQ(part.windows[3].source, 1);
  // A label over 16 units is cut to 16, so "seventeen letters" loses its last letter.
  EXPECT_EQ(part.windows[0].label, u"seventeen letter");
  // Cut at 16 units, the pair loses its low half, and the lone high half becomes U+FFFD.
  EXPECT_EQ(part.windows[1].label, u"fifteen letters\uFFFD");
  // A lone low surrogate is replaced the same way, so the label holds no unpaired half.
  EXPECT_EQ(part.windows[2].label, u"lone \uFFFD low");
  // Window 5's label, untouched after reset_labels, comes out as one space.
  EXPECT_EQ(part.windows[4].label, u" ");

  // What a take makes is what a file holds exactly.
  Snapshot snapshot;
  snapshot.type = device_type::kMultiviewer16;
  snapshot.multiviewer = part;
  std::string error;
  // Read with no expected type; equality shows that every value a take keeps is one the reader
  // accepts.
  const auto back = snapshot_from_json(snapshot_to_json(snapshot), std::nullopt, error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->multiviewer, part);
}

TEST(MultiviewerSnapshotFile, SaysWhatARecallWouldChangeOneLineADifference) {
  DeviceRecords records;
  MultiviewerState& record = records.multiviewer;
  record.reset_labels();
  record.m_settings.mode_type = 6;
  record.m_settings.lock_state = 1;
  record.m_window_source.fill(1);
  record.m_window_label[2] = u"CAM 1";
  record.m_window_source[4] = 0;  // never read
  // confirm() marks the settings as the device's; went_unanswered() below undoes that, and the old
  // values then read as not known.
  record.settings_origin.confirm();
  Snapshot snapshot;
  snapshot.type = device_type::kMultiviewer10;
  snapshot.multiviewer = multiviewer_snapshot_of(record);
  EXPECT_EQ(snapshot_changes(snapshot, records), std::vector<std::string>{}) << "a snapshot of the record itself";

  MultiviewerSnapshot& part = snapshot.multiviewer;
  // Layout 4 prints as 9 windows, against mode 6 in the record, which prints as 16.
  part.layout = 4;
  part.windows[1].source = 12;
  part.windows[4].source = 4;
  part.windows[2].label = u"GOAL \u00e9";
  part.windows[4].label_back_colour = 6;
  // A null in the snapshot leaves that member out, so neither the output resolution nor window 8's
  // resolution text gives a line.
  part.output_resolution = std::nullopt;  // left as the device has it
  part.windows[7].resolution_text_colour = std::nullopt;
  part.audio_source = 3;
  part.lock = false;
  // Lines are grouped by kind in a fixed order (layout, sources, labels, colours, audio,
  // switches), with windows ascending within each; window 5's source of 0 reads "not known".
  EXPECT_EQ(snapshot_changes(snapshot, records), (std::vector<std::string>{
                                                     "Layout: 16 windows \u2192 9 windows",
                                                     "Window 2 source: SDI 1 \u2192 SDI 12",
                                                     "Window 5 source: not known \u2192 SDI 4",
                                                     "Window 3 label: \"CAM 1\" \u2192 \"GOAL \u00e9\"",
                                                     "Window 5 label background colour: Black \u2192 Yellow",
                                                     "Audio source: none \u2192 window 3",
                                                     "Lock: on \u2192 off",
                                                 }));

  // A record whose read went unanswered holds no value of the device's.
  record.settings_origin.went_unanswered();
  const std::vector<std::string> lines = snapshot_changes(snapshot, records);
  ASSERT_FALSE(lines.empty());
  // Every old value is unknown now, so each member the snapshot holds gives a line, the layout
  // first and the lock last.
  EXPECT_EQ(lines.front(), "Layout: not known \u2192 9 windows");
  EXPECT_EQ(lines.back(), "Lock: not known \u2192 off");
  // Every part the snapshot holds: the layout, 16 sources, 16 labels, 63
  // colours (not window 8's resolution text), the audio source and five
  // switches (not the output resolution).
  EXPECT_EQ(lines.size(), 1u + 16 + 16 + 63 + 1 + 5);
}

}  // namespace
}  // namespace vela::test
