// The production switcher's part of a snapshot: buses, transition, keyers,
// PIP and camera names. Recalled through the page's own exchanges in a safe
// order: the settings and the camera names first, then the preview, the
// on-air program last.
#include "switcher_snapshot.h"

#include <array>
#include <functional>

#include "device_records.h"
#include "device_types.h"
#include "record_changes.h"
#include "snapshot_family.h"
#include "snapshot_json.h"
#include "switcher_exchanges.h"
#include "utf16_text.h"

namespace vela {
namespace {

namespace sw = switcher;

// JSON names indexed by the stored value. Reading maps a name back to its position, so the order
// of each table ties its text to TransitionType, the chroma type byte and the border colour byte.
constexpr std::array<const char*, 4> kTransitionNames{"none", "mix", "dip", "wipe"};
constexpr std::array<const char*, sw::kChromaKeyTypeCount> kChromaTypeNames{"blue", "green"};
constexpr std::array<const char*, 4> kBorderColourNames{"white", "red", "blue", "green"};
// Upper bounds handed to whole_number when reading, so a wipe pattern of 9 is refused.
constexpr long kLastWipePattern = 8;
constexpr long kLastBorderWidth = sw::kBorderWidthCount - 1;
// Limits in pixels for X, Y and width, in the order of the PIP window value indices used by
// from_json.
constexpr std::array<long, sw::kPipWindowValues> kPipWindowLimits{1920, 1080, 1920};

// Claims only records whose device type is the switcher's.
bool handles(std::uint8_t type) { return type == device_type::kSwitcher; }

// ---- Writing ----

std::string bus_json(std::uint8_t source) { return source == bus_source::kNone ? "null" : std::to_string(source); }

// Written in red, green, blue order as a three-number JSON array, which is the order colour()
// reads back.
std::string colour_json(const sw::KeyColour& colour) {
  return "[" + std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue) +
         "]";
}

std::string quoted(const char* text) { return "\"" + std::string(text) + "\""; }

// Builds the part by string concatenation. Bus sources go out as a number, or as null for kNone.
// The transition, chroma type and border colour go out as names from the tables above, which
// from_json maps back to their indices.
std::string to_json(const Snapshot& snapshot) {
  const SwitcherSnapshot& s = snapshot.switcher;
  std::string names;
  for (const std::u16string& name : s.camera_names) {
    // A separator goes before every name except the first, so n names get n - 1 commas.
    if (!names.empty()) names += ", ";
    names += utf8_json_string(utf8_from_utf16(name));
  }
  return "{\n  \"program\": " + bus_json(s.program) + ",\n  \"preview\": " + bus_json(s.preview) +
         ",\n  \"transition\": " + quoted(kTransitionNames[static_cast<std::size_t>(s.transition_type)]) +
         ",\n  \"wipe_pattern\": " + std::to_string(s.wipe_pattern) +
         ",\n  \"luma_key\": {\"source\": " + std::to_string(s.luma_key_source) +
         ", \"colour\": " + colour_json(s.luma_key_colour) + "}" +
         ",\n  \"chroma_key\": {\"source\": " + std::to_string(s.chroma_key_source) +
         ", \"type\": " + quoted(kChromaTypeNames[s.chroma_key_type]) +
         ", \"blue_colour\": " + colour_json(s.chroma_key_colours[0]) +
         ", \"green_colour\": " + colour_json(s.chroma_key_colours[1]) + "}" +
         ",\n  \"pip\": {\"source\": " + std::to_string(s.pip_source) +
         ", \"border\": " + (s.pip_border_enable ? "true" : "false") +
         ", \"border_colour\": " + quoted(kBorderColourNames[s.pip_border_colour]) +
         ", \"border_width\": " + std::to_string(s.pip_border_width) + ", \"x\": " + std::to_string(s.pip_x) +
         ", \"y\": " + std::to_string(s.pip_y) + ", \"width\": " + std::to_string(s.pip_width) + "}" +
         ",\n  \"camera_names\": [" + names + "]\n}";
}

// ---- Reading ----

// Reads the members of one object of the switcher's part; the first member
// that is not as written stops it, with the reason in `error`.
class PartReader {
 public:
  // The error string is held by reference and shared with every reader created from this one, so
  // the caller sees the first failure from any of them.
  PartReader(const JsonValue* object, std::string where, std::string& error)
      : m_object(object), m_where(std::move(where)), m_error(error) {}

  // A reader stays ok until one member is missing or wrong. After that every method returns at
  // once, leaving later outputs untouched and the first error in place.
  bool ok() const { return m_object != nullptr; }

  // The object member `name`, read by a reader of its own.
  PartReader object(const char* name, const char* where) {
    // The child shares the error string. If the member is missing or is not an object, field stops
    // this reader and the child starts stopped as well.
    return PartReader(field(name, JsonValue::Kind::Object), where, m_error);
  }

  template <class T>
  void number(const char* name, long last, T& out) {
    const JsonValue* value = field(name, JsonValue::Kind::Number);
    if (!value) return;
    // Only a whole number in 0..last passes; with wipe_pattern and last 8, the value 9 fails. The
    // value is cast to T only after the range check.
    const auto number = value->whole_number(0, last);
    if (!number) return fail(name, "is not a whole number from 0 to " + std::to_string(last));
    out = static_cast<T>(*number);
  }

  // A bus source: 1..12, or null for none.
  void bus(const char* name, std::uint8_t& out) {
    if (!ok()) return;
    const JsonValue* value = m_object->member(name);
    // Null is checked before field, which demands a number, so that null is accepted as none
    // instead of failing on its kind. An absent member falls through to field, which reports it.
    if (value && value->kind == JsonValue::Kind::Null) {
      out = bus_source::kNone;
      return;
    }
    value = field(name, JsonValue::Kind::Number);
    if (!value) return;
    // The range starts at 1, so a value of 0 is refused.
    const auto number = value->whole_number(1, bus_source::kMp1);
    if (!number) return fail(name, "is not a bus source 1..12 or null");
    out = static_cast<std::uint8_t>(*number);
  }

  template <std::size_t N>
  void named(const char* name, const std::array<const char*, N>& names, std::uint8_t& out) {
    const JsonValue* value = field(name, JsonValue::Kind::String);
    if (!value) return;
    // An exact string match stores the name's index; "dip" in kTransitionNames gives 2.
    for (std::size_t i = 0; i < N; ++i) {
      if (value->text == names[i]) {
        out = static_cast<std::uint8_t>(i);
        return;
      }
    }
    std::string choices;
    // The first choice gets only an opening quote, and each later one a comma before it, giving
    // "none", "mix", "dip", "wipe".
    for (const char* choice : names) choices += (choices.empty() ? "\"" : ", \"") + std::string(choice) + "\"";
    fail(name, "is not one of " + choices);
  }

  void flag(const char* name, std::uint8_t& out) {
    // Stores true as 1 and false as 0. A missing or non-Bool member leaves out unchanged and stops
    // the reader.
    if (const JsonValue* value = field(name, JsonValue::Kind::Bool)) out = value->boolean ? 1 : 0;
  }

  void colour(const char* name, sw::KeyColour& out) {
    const JsonValue* value = field(name, JsonValue::Kind::Array);
    if (!value) return;
    std::array<std::uint8_t, sw::kColourChannels> channels{};
    // Requires exactly three items, each a whole number from 0 to 255. The loop stops at the first
    // bad item, and out is written only when all three passed, so a bad colour leaves out as it
    // was.
    bool whole = value->items.size() == channels.size();
    for (std::size_t c = 0; whole && c < channels.size(); ++c) {
      const auto number = value->items[c].whole_number(0, 255);
      whole = number.has_value();
      if (whole) channels[c] = static_cast<std::uint8_t>(*number);
    }
    if (!whole) return fail(name, "is not three whole numbers from 0 to 255 (red, green, blue)");
    out = {channels[0], channels[1], channels[2]};
  }

  void camera_names(const char* name, CameraNames& out) {
    const JsonValue* value = field(name, JsonValue::Kind::Array);
    if (!value) return;
    // The count must equal the record's name count exactly; a shorter or longer array fails before
    // any name is read.
    if (value->items.size() != out.size())
      return fail(name, "has " + std::to_string(value->items.size()) + " names, not " + std::to_string(out.size()));
    for (std::size_t i = 0; i < out.size(); ++i) {
      const JsonValue& item = value->items[i];
      const auto units =
          item.kind == JsonValue::Kind::String ? utf16_from_utf8(item.text) : std::optional<std::u16string>{};
      // Error messages count names from 1, so index 0 is reported as "name 1".
      const std::string which = "name " + std::to_string(i + 1);
      if (!units) return fail(name, "has a " + which + " that is not UTF-8 text");
      if (units->size() > sw::camera_name::kMaxUnits)
        return fail(name, "has a " + which + " longer than " + std::to_string(sw::camera_name::kMaxUnits) +
                              " UTF-16 code units");
      // Names before a failing one are already written into out, but from_json then discards its
      // local copy.
      out[i] = *units;
    }
  }

 private:
  const JsonValue* field(const char* name, JsonValue::Kind kind) {
    // Every typed read passes through here. snapshot_field receives the location text and the
    // error string, and when it yields null the reader drops its object, which stops every later
    // read.
    if (!ok()) return nullptr;
    const JsonValue* value = snapshot_field(*m_object, name, kind, m_where.c_str(), m_error);
    if (!value) m_object = nullptr;
    return value;
  }

  void fail(const char* name, const std::string& why) {
    // For example: the snapshot's "x" of the PIP is not a whole number from 0 to 1920.
    m_error = "the snapshot's \"" + std::string(name) + "\"" + m_where + " " + why;
    m_object = nullptr;
  }

  // Null means stopped. A reader built with null is stopped from the start.
  const JsonValue* m_object;
  std::string m_where;
  std::string& m_error;
};

bool from_json(const JsonValue& part, Snapshot& snapshot, std::string& error) {
  // Reads into a local copy that reaches the snapshot only if every read succeeded, so a failed
  // read leaves the snapshot's switcher part unchanged.
  SwitcherSnapshot s;
  PartReader top(&part, " of the switcher", error);
  top.bus("program", s.program);
  top.bus("preview", s.preview);
  // Read as a byte because named writes a uint8_t, then cast to TransitionType. The value can only
  // be an index into the four-name table.
  std::uint8_t transition = 0;
  top.named("transition", kTransitionNames, transition);
  s.transition_type = static_cast<TransitionType>(transition);
  top.number("wipe_pattern", kLastWipePattern, s.wipe_pattern);

  PartReader luma = top.object("luma_key", " of the luma key");
  luma.number("source", source_list::kMp, s.luma_key_source);
  luma.colour("colour", s.luma_key_colour);

  // Each sub-object is opened only if the one before it read cleanly; otherwise a stopped reader
  // stands in and its reads do nothing. Without this, a later failure in another object would
  // overwrite the first error message.
  PartReader chroma = luma.ok() ? top.object("chroma_key", " of the chroma key") : PartReader(nullptr, "", error);
  chroma.number("source", source_list::kMp, s.chroma_key_source);
  chroma.named("type", kChromaTypeNames, s.chroma_key_type);
  chroma.colour("blue_colour", s.chroma_key_colours[0]);
  chroma.colour("green_colour", s.chroma_key_colours[1]);

  PartReader pip = chroma.ok() ? top.object("pip", " of the PIP") : PartReader(nullptr, "", error);
  pip.number("source", source_list::kMp, s.pip_source);
  pip.flag("border", s.pip_border_enable);
  pip.named("border_colour", kBorderColourNames, s.pip_border_colour);
  pip.number("border_width", kLastBorderWidth, s.pip_border_width);
  pip.number("x", kPipWindowLimits[0], s.pip_x);
  pip.number("y", kPipWindowLimits[1], s.pip_y);
  pip.number("width", kPipWindowLimits[2], s.pip_width);

  // Camera names are read only after a clean PIP read, for the same reason. The final check needs
  // both pip and top, because a sub-reader's failure does not stop top.
  if (pip.ok()) top.camera_names("camera_names", s.camera_names);
  if (!pip.ok() || !top.ok()) return false;
  snapshot.switcher = s;
  return true;
}

// ---- Taking ----

void take(const DeviceRecords& records, Snapshot& snapshot) {
  const SwitcherState& state = records.switcher;
  SwitcherSnapshot& s = snapshot.switcher;
  s.program = state.program_source;
  s.preview = state.preview_source;
  s.transition_type = state.transition_type;
  s.wipe_pattern = state.wipe_pattern;
  s.luma_key_source = state.luma_key_source;
  // The record holds the luma colour as three separate channel fields, and they are gathered into
  // one KeyColour here.
  s.luma_key_colour = {state.luma_key_red, state.luma_key_green, state.luma_key_blue};
  s.chroma_key_source = state.chroma_key_source;
  s.chroma_key_type = state.chroma_key_type;
  // Both chroma colours are taken, one per type, whichever type is chosen, because the recall
  // sends both.
  for (int type = 0; type < sw::kChromaKeyTypeCount; ++type)
    s.chroma_key_colours[static_cast<std::size_t>(type)] = sw::chroma_colour(state, type);
  s.pip_source = state.pip_source;
  s.pip_border_enable = state.pip_border_enable;
  s.pip_border_colour = state.pip_border_colour;
  s.pip_border_width = state.pip_border_width;
  s.pip_x = state.pip_x;
  s.pip_y = state.pip_y;
  s.pip_width = state.pip_width;
  // What went on the wire: the first ten code units, written as UTF-8 can.
  for (std::size_t i = 0; i < s.camera_names.size(); ++i) {
    // Cuts each name to kMaxUnits code units, then drops lone surrogates, such as half of a pair
    // split by the cut, before the name is written as UTF-8.
    s.camera_names[i] =
        without_lone_surrogates(std::u16string_view(records.camera_names[i]).substr(0, sw::camera_name::kMaxUnits));
  }
}

// The snapshot's part as a switcher record would hold it, for comparing.
SwitcherSnapshot recorded(const DeviceRecords& records) {
  // Built through take, so comparisons see the record with the same truncation and surrogate
  // removal that a snapshot gets.
  Snapshot now;
  take(records, now);
  return now.switcher;
}

// ---- What a recall changes ----

std::string bus_text(std::uint8_t source) {
  // kNone, kBlack and kMp1 have their own labels. Any other value shows as a camera number, so 3
  // becomes "CAM 3".
  if (source == bus_source::kNone) return "none";
  if (source == bus_source::kBlack) return "BLK";
  if (source == bus_source::kMp1) return "MP1";
  return "CAM " + std::to_string(source);
}

std::string transition_text(TransitionType type) {
  // Display labels, in upper case and separate from the JSON names, indexed by the enum's value.
  static constexpr std::array<const char*, 4> kTexts{"none", "MIX", "DIP", "WIPE"};
  return kTexts[static_cast<std::size_t>(type)];
}

std::string source_text(std::uint8_t index) { return sw::source_list_text(index, sw::SourceListStyle::spaced); }

std::string colour_text(const sw::KeyColour& colour) {
  return std::to_string(colour.red) + ", " + std::to_string(colour.green) + ", " + std::to_string(colour.blue);
}

std::string chroma_type_text(std::uint8_t type) { return sw::kChromaKeyTypeNames[type]; }

// The last name slot, kCameraNameCount - 1, is labelled MP 1. The others are cameras numbered from
// 1, so index 0 is "Camera 1".
std::string camera_text(std::size_t index) {
  return index + 1 == static_cast<std::size_t>(kCameraNameCount) ? "MP 1" : "Camera " + std::to_string(index + 1);
}

std::string name_text(const std::u16string& name) { return "\"" + utf8_from_utf16(name) + "\""; }

// Whether the recall sends camera `index`'s name: a name the snapshot has,
// or an empty one where the record holds a name the panel sent since.
bool sends_name(const SwitcherSnapshot& s, const CameraNames& record, std::size_t index) {
  // An empty snapshot name is sent only to clear a name the record holds. When both are empty, the
  // name adds no step.
  return !s.camera_names[index].empty() || !record[index].empty();
}

class ChangeLines {
 public:
  void add(const std::string& what, const std::string& now, const std::string& wanted) {
    // Only differing values give a line, of the form "what: now → wanted". Equal values add
    // nothing.
    if (now != wanted) m_lines.push_back(what + ": " + now + " \u2192 " + wanted);
  }
  std::vector<std::string> take() { return std::move(m_lines); }

 private:
  std::vector<std::string> m_lines;
};

// Compares the record, as take would capture it, with the snapshot, and lists one line per value
// the recall would change. A None transition and a kNone bus are never recalled, so they give no
// line. Preview and program come last, as in the steps.
std::vector<std::string> changes(const Snapshot& snapshot, const DeviceRecords& records) {
  const SwitcherSnapshot& s = snapshot.switcher;
  const SwitcherSnapshot now = recorded(records);
  ChangeLines lines;
  if (s.transition_type != TransitionType::None)
    lines.add("Transition", transition_text(now.transition_type), transition_text(s.transition_type));
  lines.add("Wipe pattern", std::to_string(now.wipe_pattern), std::to_string(s.wipe_pattern));
  lines.add("Luma key source", source_text(now.luma_key_source), source_text(s.luma_key_source));
  lines.add("Luma key colour", colour_text(now.luma_key_colour), colour_text(s.luma_key_colour));
  lines.add("Chroma key source", source_text(now.chroma_key_source), source_text(s.chroma_key_source));
  lines.add("Chroma key type", chroma_type_text(now.chroma_key_type), chroma_type_text(s.chroma_key_type));
  // Both types' colours are compared, since the recall sends a colour for each type.
  for (std::uint8_t type = 0; type < sw::kChromaKeyTypeCount; ++type) {
    lines.add(chroma_type_text(type) + " colour", colour_text(now.chroma_key_colours[type]),
              colour_text(s.chroma_key_colours[type]));
  }
  lines.add("PIP source", source_text(now.pip_source), source_text(s.pip_source));
  lines.add("PIP border", sw::kBorderEnableNames[now.pip_border_enable], sw::kBorderEnableNames[s.pip_border_enable]);
  lines.add("PIP border colour", sw::kBorderColourNames[now.pip_border_colour],
            sw::kBorderColourNames[s.pip_border_colour]);
  lines.add("PIP border width", std::to_string(now.pip_border_width), std::to_string(s.pip_border_width));
  lines.add("PIP X", std::to_string(now.pip_x), std::to_string(s.pip_x));
  lines.add("PIP Y", std::to_string(now.pip_y), std::to_string(s.pip_y));
  lines.add("PIP width", std::to_string(now.pip_width), std::to_string(s.pip_width));
  for (std::size_t i = 0; i < s.camera_names.size(); ++i)
    lines.add(camera_text(i) + " name", name_text(now.camera_names[i]), name_text(s.camera_names[i]));
  if (s.preview != bus_source::kNone) lines.add("Preview", bus_text(now.preview), bus_text(s.preview));
  if (s.program != bus_source::kNone) lines.add("Program", bus_text(now.program), bus_text(s.program));
  return lines.take();
}

// ---- Recall steps ----

// Builds the steps of one recall, each changing the record as the page's
// own action does once its commands left. The steps outlive the list.
class StepList {
 public:
  // Only references are kept. The steps capture the referenced link, records and changes rather
  // than this list, so those three must outlive the steps.
  StepList(LinkSession& link, DeviceRecords& records, RecordChanges& changes)
      : m_link(link), m_records(records), m_changes(changes) {}

  // A step of settings commands; the record changes and the settings'
  // observers (the keys show none of them) hear of it once all of them left.
  void settings(std::string what, std::function<bool(LinkSession&)> send, std::function<void(SwitcherState&)> record) {
    // send and record are moved into the step. The captured references point at the session
    // objects, not at this StepList, which is why the steps stay valid after take.
    m_steps.push_back({std::move(what), [&link = m_link, &records = m_records, &changes = m_changes,
                                         send = std::move(send), record = std::move(record)] {
                         // If any command fails to leave, the step is false, the record is
                         // untouched and nobody is told.
                         if (!send(link)) return false;
                         record(records.switcher);
                         changes.changed(RecordPart::SwitcherSettings);
                         return true;
                       }});
  }

  // A one-byte setting the record keeps in `field`.
  void setting(std::string what, std::uint8_t code, std::uint8_t value, std::uint8_t SwitcherState::*field) {
    // The record side writes through a member pointer such as &SwitcherState::wipe_pattern, so one
    // helper serves every one-byte field the record keeps directly.
    settings(
        std::move(what),
        [code, value](LinkSession& link) { return switcher_exchanges::send_setting(link, code, value); },
        [field, value](SwitcherState& state) { state.*field = value; });
  }

  // A key press on the page (a bus key, a transition key).
  void press(std::string what, switcher_bus::Press press, std::uint8_t source = bus_source::kNone) {
    m_steps.push_back({std::move(what), [&link = m_link, &records = m_records, &changes = m_changes, press, source] {
                         // press_if_left changes the record and tells observers only once the
                         // command left. It is false for a refused press too, so a refused press
                         // fails the step.
                         return switcher_exchanges::press_if_left(link, records.switcher, changes, press, source);
                       }});
  }

  // A camera name set as the camera names dialog sets it. A name the
  // switcher refuses stops the recall; so does one it leaves unanswered:
  // the name is the one command the switcher answers, so no answer means
  // the recall has no sign the switcher hears it, and the program change
  // that comes last is not sent blind.
  void camera_name(std::size_t index, std::u16string name) {
    std::string what = camera_text(index) + " name " + name_text(name);
    m_steps.push_back(
        {std::move(what), [&link = m_link, &records = m_records, &changes = m_changes, index, name = std::move(name)] {
           // Only Accepted makes the step true; Refused and NoAnswer both make it false.
           return switcher_exchanges::name_camera(link, records.camera_names, changes, static_cast<int>(index), name) ==
                  switcher_exchanges::CameraNameOutcome::Accepted;
         }});
  }

  std::vector<RecallStep> take() { return std::move(m_steps); }

 private:
  LinkSession& m_link;
  DeviceRecords& m_records;
  RecordChanges& m_changes;
  std::vector<RecallStep> m_steps;
};

// Sends red, green and blue in turn and stops at the first send that fails. Channels sent before
// the failure stay sent.
bool send_colour(LinkSession& link, const sw::KeyColour& colour) {
  for (int c = 0; c < sw::kColourChannels; ++c)
    if (!switcher_exchanges::send_key_colour(link, c, colour.channel(c))) return false;
  return true;
}

// The luma key: its source, then its colour, which the switcher takes for
// the keyer last set.
void luma_key_steps(StepList& steps, const SwitcherSnapshot& s) {
  // The source is a plain one-byte setting. The colour is a single step of three commands, and its
  // record side sets each luma channel.
  steps.setting("Luma key source " + source_text(s.luma_key_source), sw::code::kLumaKeySource, s.luma_key_source,
                &SwitcherState::luma_key_source);
  steps.settings(
      "Luma key colour " + colour_text(s.luma_key_colour),
      [colour = s.luma_key_colour](LinkSession& link) { return send_colour(link, colour); },
      [colour = s.luma_key_colour](SwitcherState& state) {
        for (int c = 0; c < sw::kColourChannels; ++c) sw::set_luma_channel(state, c, colour.channel(c));
      });
}

// The chroma key: its source, then each type with its colour, the
// snapshot's type last so that it is the one left chosen.
void chroma_key_steps(StepList& steps, const SwitcherSnapshot& s) {
  steps.setting("Chroma key source " + source_text(s.chroma_key_source), sw::code::kChromaKeySource,
                s.chroma_key_source, &SwitcherState::chroma_key_source);
  const std::uint8_t kept = s.chroma_key_type;
  // Sends the other type first and the kept type second: kept 1 gives the order 0, 1, and kept 0
  // gives 1, 0. This assumes exactly two types, which the two-name table in from_json guarantees
  // for read snapshots.
  for (const std::uint8_t type : {static_cast<std::uint8_t>(1 - kept), kept}) {
    const sw::KeyColour colour = s.chroma_key_colours[type];
    steps.settings(
        "Chroma key " + chroma_type_text(type) + " " + colour_text(colour),
        [type, colour](LinkSession& link) {
          // The type command goes first because send_key_colour carries no type. && skips the
          // colour when the type command did not leave.
          return switcher_exchanges::send_setting(link, sw::code::kChromaKeyType, type) && send_colour(link, colour);
        },
        [type, colour](SwitcherState& state) {
          // Mirrors the switcher: the record's chosen type becomes this type, and this type's
          // colour is set.
          state.chroma_key_type = type;
          for (int c = 0; c < sw::kColourChannels; ++c) sw::set_chroma_channel(state, type, c, colour.channel(c));
        });
  }
}

void pip_steps(StepList& steps, const SwitcherSnapshot& s) {
  // Values and labels follow PIP list order (source, border enable, border colour, border width),
  // the same indexing that kPipListCodes and pip_list_field use.
  const std::array<std::uint8_t, sw::kPipListCount> lists{s.pip_source, s.pip_border_enable, s.pip_border_colour,
                                                          s.pip_border_width};
  const std::array<std::string, sw::kPipListCount> texts{
      "PIP source " + source_text(s.pip_source),
      std::string("PIP border ") + sw::kBorderEnableNames[s.pip_border_enable],
      std::string("PIP border colour ") + sw::kBorderColourNames[s.pip_border_colour],
      "PIP border width " + std::to_string(s.pip_border_width)};
  for (int list = 0; list < sw::kPipListCount; ++list) {
    const std::uint8_t value = lists[static_cast<std::size_t>(list)];
    steps.settings(
        texts[static_cast<std::size_t>(list)],
        [list, value](LinkSession& link) {
          return switcher_exchanges::send_setting(link, sw::kPipListCodes[static_cast<std::size_t>(list)], value);
        },
        [list, value](SwitcherState& state) { sw::pip_list_field(state, list) = value; });
  }
  const std::array<std::uint16_t, sw::kPipWindowValues> window{s.pip_x, s.pip_y, s.pip_width};
  // X, Y and width form a single step, sent in that order; the record takes all three only once
  // every send left.
  steps.settings(
      "PIP window X " + std::to_string(s.pip_x) + ", Y " + std::to_string(s.pip_y) + ", width " +
          std::to_string(s.pip_width),
      [window](LinkSession& link) {
        for (int v = 0; v < sw::kPipWindowValues; ++v)
          if (!switcher_exchanges::send_pip_window_value(link, v, window[static_cast<std::size_t>(v)])) return false;
        return true;
      },
      [window](SwitcherState& state) {
        for (int v = 0; v < sw::kPipWindowValues; ++v)
          sw::pip_window_field(state, v) = window[static_cast<std::size_t>(v)];
      });
}

switcher_bus::Press transition_press(TransitionType type) {
  // Dip and Wipe have their own keys, and any other type gives Mix. steps never passes None here.
  return type == TransitionType::Dip    ? switcher_bus::Press::Dip
         : type == TransitionType::Wipe ? switcher_bus::Press::Wipe
                                        : switcher_bus::Press::Mix;
}

std::vector<RecallStep> steps(LinkSession& link, DeviceRecords& records, RecordChanges& record_changes,
                              const Snapshot& snapshot) {
  // Builds the steps in sending order: wipe pattern, transition key, luma key, chroma key, PIP,
  // camera names, preview, and program last. A None transition and kNone buses add no step.
  const SwitcherSnapshot& s = snapshot.switcher;
  StepList steps(link, records, record_changes);
  steps.setting("Wipe pattern " + std::to_string(s.wipe_pattern), sw::code::kWipePattern, s.wipe_pattern,
                &SwitcherState::wipe_pattern);
  if (s.transition_type != TransitionType::None)
    steps.press("Transition " + transition_text(s.transition_type), transition_press(s.transition_type));
  luma_key_steps(steps, s);
  chroma_key_steps(steps, s);
  pip_steps(steps, s);
  for (std::size_t i = 0; i < s.camera_names.size(); ++i)
    if (sends_name(s, records.camera_names, i)) steps.camera_name(i, s.camera_names[i]);
  if (s.preview != bus_source::kNone)
    steps.press("Preview " + bus_text(s.preview), switcher_bus::Press::Preview, s.preview);
  if (s.program != bus_source::kNone)
    steps.press("Program " + bus_text(s.program), switcher_bus::Press::Program, s.program);
  return steps.take();
}

}  // namespace

const SnapshotFamily& switcher_snapshot_family() {
  // A function-local static, built once on the first call, and the same object is returned
  // afterwards. It binds the functions above under the name "switcher".
  static const SnapshotFamily family{"switcher", handles, to_json, from_json, take, changes, steps, true};
  return family;
}

}  // namespace vela
