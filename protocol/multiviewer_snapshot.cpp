// The multiviewer family of the snapshots: taken from the record, compared
// with it, and recalled through the same settings and window changes the
// pages make for the operator's clicks, so the record and every view follow
// a recall as they follow the pages. A recall sends every part the snapshot
// holds, so that a device of the same type that the panel never touched
// gets the whole of it.
#include "multiviewer_snapshot.h"

#include <algorithm>

#include "device_records.h"
#include "device_types.h"
#include "multiviewer_protocol.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_snapshot_parts.h"
#include "multiviewer_window_changes.h"
#include "snapshot_family.h"
#include "utf16_text.h"

namespace vela {

namespace multiviewer_snapshot_parts {

namespace settings = multiviewer_settings_changes;

// Four colour lists. Each ties a key text and a readable name to the snapshot's per-window field,
// the settings array and the command code. changes and steps both walk this array, so its order is
// the order of both the change lines and the recall steps.
const std::array<ColourList, 4> kColourLists = {{
    {"label_text_colour", "label text colour", &MultiviewerWindowSnapshot::label_text_colour,
     &MultiviewerSettings::label_text_colour, multiviewer::code::kLabelTextColour},
    {"label_back_colour", "label background colour", &MultiviewerWindowSnapshot::label_back_colour,
     &MultiviewerSettings::label_back_colour, multiviewer::code::kLabelBackColour},
    {"resolution_text_colour", "resolution text colour", &MultiviewerWindowSnapshot::resolution_text_colour,
     &MultiviewerSettings::resolution_text_colour, multiviewer::code::kResolutionTextColour},
    {"resolution_back_colour", "resolution background colour", &MultiviewerWindowSnapshot::resolution_back_colour,
     &MultiviewerSettings::resolution_back_colour, multiviewer::code::kResolutionBackColour},
}};

// Five on/off settings. Each ties the snapshot member and the settings byte to the change function
// that sends it. steps walks these last and in this order, so the lock is always the final step of
// a recall.
const std::array<Switch, 5> kSwitches = {{
    {"resolution_display", "resolution display", &MultiviewerSnapshot::resolution_display,
     &MultiviewerSettings::resolution_enable, settings::set_resolution_labels},
    {"label_display", "label display", &MultiviewerSnapshot::label_display, &MultiviewerSettings::label_enable,
     settings::switch_labels},
    {"meter_display", "meter display", &MultiviewerSnapshot::meter_display, &MultiviewerSettings::audio_meter_enable,
     settings::set_meters},
    {"border", "border", &MultiviewerSnapshot::border, &MultiviewerSettings::border_enable, settings::set_border},
    {"lock", "lock", &MultiviewerSnapshot::lock, &MultiviewerSettings::lock_state, settings::set_lock},
}};

}  // namespace multiviewer_snapshot_parts

namespace {

namespace mv = multiviewer;
namespace parts = multiviewer_snapshot_parts;
namespace settings = multiviewer_settings_changes;
namespace windows = multiviewer_window_changes;

using Value = std::optional<std::uint8_t>;

// Any value at or above `limit` becomes "not held". For example, below(9, 9) gives nullopt, while
// below(8, 9) gives 8.
Value below(std::uint8_t value, int limit) { return value < limit ? Value(value) : std::nullopt; }

// The label as a file can hold it: the units a slot keeps, half a pair made
// U+FFFD.
std::u16string storable_label(const std::u16string& label) {
  // The label is cut first and cleaned after, so a surrogate pair split by the cut is also caught.
  return without_lone_surrogates(std::u16string_view(label).substr(0, MultiviewerSnapshot::kMaxLabelUnits));
}

// What the operator reads of each value.
std::string layout_text(std::uint8_t index) {
  // kLayouts is indexed without a check, so `index` must be below kLayoutCount. The count shown is
  // the entry's code; for example, a code of 1 reads "1 window".
  const int count = mv::kLayouts[index].code;
  return std::to_string(count) + (count == 1 ? " window" : " windows");
}
// These lookups, like layout_text, index their tables unchecked and rely on values that passed
// `below` or equal checks.
std::string resolution_text(std::uint8_t position) { return mv::kResolutions[position].text; }
std::string colour_text(std::uint8_t index) { return mv::kColours[index].text; }
std::string input_text(std::uint8_t input) { return "SDI " + std::to_string(input); }
// Window 0 means no audio; otherwise, for example, 3 reads "window 3".
std::string audio_text(std::uint8_t window) { return window == 0 ? "none" : "window " + std::to_string(window); }
std::string on_off(bool on) { return on ? "on" : "off"; }
std::string label_text(const std::u16string& label) { return "\"" + utf8_from_utf16(label) + "\""; }
// A zero-based index is shown one-based, so index 0 reads "window 1".
std::string window_text(std::size_t index) { return "window " + std::to_string(index + 1); }

std::string capitalised(std::string text) {
  // Only a lowercase ASCII first byte is raised. Any other start, such as a digit or a multibyte
  // UTF-8 character, stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

bool handles(std::uint8_t type) { return type == device_type::kMultiviewer16 || type == device_type::kMultiviewer10; }

std::string to_json(const Snapshot& snapshot) { return multiviewer_snapshot_to_json(snapshot.multiviewer); }

bool from_json(const JsonValue& json, Snapshot& snapshot, std::string& error) {
  return multiviewer_snapshot_from_json(json, snapshot.multiviewer, error);
}

void take(const DeviceRecords& records, Snapshot& snapshot) {
  snapshot.multiviewer = multiviewer_snapshot_of(records.multiviewer);
}

template <typename T>
std::optional<T> as_optional(const std::optional<T>& value) {
  return value;
}
template <typename T>
std::optional<T> as_optional(const T& value) {
  return value;
}

// One line per part the snapshot holds that the record does not hold the
// same: "What: now \u2192 wanted". A record that is not known (never read
// or sent, or its read went unanswered) holds no value of the device's, so
// every part reads "not known" there.
std::vector<std::string> changes(const Snapshot& snapshot, const DeviceRecords& records) {
  // The settings origin alone decides whether the record is known, and that also covers window
  // sources and labels.
  const bool known = records.multiviewer.settings_origin.known();
  const MultiviewerSnapshot now = multiviewer_snapshot_of(records.multiviewer);
  const MultiviewerSnapshot& wanted = snapshot.multiviewer;
  std::vector<std::string> lines;
  const auto note = [&](const std::string& what, const auto& now_value, const auto& wanted_value, auto text) {
    // When the record is not known, every `before` is empty. Every part the snapshot holds then
    // gives a line, even where the values happen to match.
    const auto before = known ? as_optional(now_value) : std::nullopt;
    const auto after = as_optional(wanted_value);
    // A part the snapshot does not hold gives no line, and neither does one the record already
    // holds with the same value.
    if (!after || before == after) return;
    lines.push_back(capitalised(what) + ": " + (before ? text(*before) : std::string("not known")) + " \u2192 " +
                    text(*after));
  };
  note("layout", now.layout, wanted.layout, layout_text);
  for (std::size_t w = 0; w < wanted.windows.size(); ++w)
    note(window_text(w) + " source", now.windows[w].source, wanted.windows[w].source, input_text);
  for (std::size_t w = 0; w < wanted.windows.size(); ++w)
    note(window_text(w) + " label", now.windows[w].label, wanted.windows[w].label, label_text);
  for (const parts::ColourList& list : parts::kColourLists) {
    for (std::size_t w = 0; w < wanted.windows.size(); ++w)
      note(window_text(w) + " " + list.name, now.windows[w].*list.colour, wanted.windows[w].*list.colour, colour_text);
  }
  note("output resolution", now.output_resolution, wanted.output_resolution, resolution_text);
  note("audio source", now.audio_source, wanted.audio_source, audio_text);
  // Switches are plain bools that are always held, so each switch that differs, or any switch at
  // all when the record is unknown, gives a line.
  for (const parts::Switch& setting : parts::kSwitches)
    note(setting.name, now.*setting.value, wanted.*setting.value, on_off);
  return lines;
}

// One colour list: a single command for every window when they share a
// colour, else one per window the snapshot holds a colour for.
template <typename Add>
void add_colour_steps(const MultiviewerSnapshot& part, const parts::ColourList& list, Add add) {
  // Window 0 is read first. If it has no colour, `shared` is false and each window is handled
  // alone.
  const Value first = part.windows[0].*list.colour;
  // The windows are compared as optionals, so a single window without a colour breaks the sharing.
  // For example, all windows at colour 2 give one step.
  const bool shared = first && std::all_of(part.windows.begin(), part.windows.end(),
                                           [&](const auto& window) { return window.*list.colour == first; });
  // `send` builds a change that takes the link, state and notices. `list` refers into
  // kColourLists, which lives for the whole run.
  const auto send = [&list](std::uint8_t channel, std::uint8_t colour) {
    return [&list, channel, colour](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
      return settings::set_window_colour(l, s, n, list.record, list.command_code, channel, colour);
    };
  };
  if (shared) {
    // Channel 0 makes set_window_colour fill every window with one frame.
    add(std::string(list.name) + " " + colour_text(*first) + ", all windows", send(0, *first));
    return;
  }
  for (std::size_t w = 0; w < part.windows.size(); ++w) {
    // Windows without a colour get no step. Channels are one-based, so window index 0 is sent as
    // channel 1.
    if (const Value colour = part.windows[w].*list.colour)
      add(window_text(w) + " " + list.name + " " + colour_text(*colour),
          send(static_cast<std::uint8_t>(w + 1), *colour));
  }
}

// The layout first, as it decides which windows the device shows; then the
// windows' sources, labels and colours; the output settings; the lock last.
std::vector<RecallStep> steps(LinkSession& link, DeviceRecords& records, RecordChanges& notices,
                              const Snapshot& snapshot) {
  MultiviewerState& state = records.multiviewer;
  const MultiviewerSnapshot& part = snapshot.multiviewer;
  std::vector<RecallStep> list;
  // Each step captures link, state and notices by reference, so they must outlive the returned
  // list. The change itself is copied into the step.
  const auto add = [&](std::string what, auto change) {
    list.push_back({std::move(what), [&link, &state, &notices, change] { return change(link, state, notices); }});
  };
  if (const Value layout = part.layout) {
    // The index is captured by value, so the step does not depend on the snapshot still existing.
    add("layout " + layout_text(*layout), [index = *layout](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
      return settings::send_layout(l, s, n, index);
    });
  }
  for (std::size_t w = 0; w < part.windows.size(); ++w) {
    const auto window = static_cast<std::uint8_t>(w + 1);
    // A window whose source is not held gets no source step, so the device keeps its current input
    // for that window.
    if (const Value input = part.windows[w].source) {
      add(window_text(w) + " source " + input_text(*input),
          [window, input = *input](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
            return windows::set_source(l, s, n, window, input);
          });
    }
  }
  for (std::size_t w = 0; w < part.windows.size(); ++w) {
    const auto window = static_cast<std::uint8_t>(w + 1);
    // Every window's label is sent, empty ones included, because the snapshot always holds a
    // label.
    const std::u16string& label = part.windows[w].label;
    add(window_text(w) + " label " + label_text(label),
        [window, label](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
          return windows::set_label(l, s, n, window, label);
        });
  }
  // Colour steps use the same `add`, which places them after the labels and before the output
  // settings.
  for (const parts::ColourList& colours : parts::kColourLists) add_colour_steps(part, colours, add);
  if (const Value position = part.output_resolution) {
    add("output resolution " + resolution_text(*position),
        [position = *position](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
          return settings::set_output_resolution(l, s, n, position);
        });
  }
  if (const Value window = part.audio_source) {
    add("audio source " + audio_text(*window),
        [window = *window](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
          return settings::set_audio_source(l, s, n, window);
        });
  }
  for (const parts::Switch& setting : parts::kSwitches) {
    // Every switch is sent, on or off, because the snapshot always holds it.
    const bool on = part.*setting.value;
    add(std::string(setting.name) + " " + on_off(on),
        [&setting, on](LinkSession& l, MultiviewerState& s, RecordChanges& n) {
          return setting.send(l, s, n, on ? 1 : 0);
        });
  }
  return list;
}

}  // namespace

MultiviewerSnapshot multiviewer_snapshot_of(const MultiviewerState& state) {
  const MultiviewerSettings& record = state.m_settings;
  MultiviewerSnapshot part;
  // A byte outside a table's range becomes an unheld part rather than an index. For example, a
  // mode_type equal to kLayoutCount gives no layout.
  part.layout = below(record.mode_type, mv::kLayoutCount);
  part.output_resolution = below(record.resolution_type, mv::kResolutionCount);
  // The audio source runs from 0 (none) up to kWindowCount, hence the +1: kWindowCount is kept,
  // and kWindowCount + 1 is dropped.
  part.audio_source = below(record.audio_source_channel, mv::kWindowCount + 1);
  // Each switch becomes a bool, so any nonzero byte reads as on.
  for (const parts::Switch& setting : parts::kSwitches) part.*setting.value = record.*setting.record != 0;
  for (std::size_t w = 0; w < part.windows.size(); ++w) {
    MultiviewerWindowSnapshot& window = part.windows[w];
    const std::uint8_t input = state.m_window_source[w];
    // Only sources from 1 to kWindowCount are held, and 0 or anything above is left unheld. The
    // upper bound is the window count.
    window.source = input >= 1 && input <= mv::kWindowCount ? Value(input) : std::nullopt;
    window.label = storable_label(state.m_window_label[w]);
    for (const parts::ColourList& list : parts::kColourLists)
      window.*list.colour = below((record.*list.record)[w], mv::kColourCount);
  }
  return part;
}

const SnapshotFamily& multiviewer_snapshot_family() {
  static const SnapshotFamily family{"multiviewer", handles, to_json, from_json, take, changes, steps, false};
  return family;
}

}  // namespace vela
