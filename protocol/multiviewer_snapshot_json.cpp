// The multiviewer's part of a snapshot file: the settings by name (the
// layout by its window count, the resolution and colours by the names of
// their lists), then one line per window. A part the snapshot leaves out is
// null.
#include <string>

#include "multiviewer_snapshot.h"
#include "multiviewer_snapshot_parts.h"
#include "snapshot_json.h"
#include "utf16_text.h"

namespace vela {
namespace {

namespace mv = multiviewer;
namespace parts = multiviewer_snapshot_parts;

using Value = std::optional<std::uint8_t>;

// Writes a present value as its decimal number and an absent one as the JSON literal null;
// std::to_string takes the byte as a number, so 7 gives "7", not a character.
std::string number_or_null(const Value& value) { return value ? std::to_string(*value) : "null"; }

template <typename Table>
std::string name_or_null(const Table& table, const Value& value) {
  // The value is used directly as a position in the table, so it must lie inside it; the entry's
  // text is written between quotes as it stands.
  return value ? "\"" + std::string(table[*value].text) + "\"" : "null";
}

std::string window_json(int number, const MultiviewerWindowSnapshot& window) {
  // One window on one line: its 1-based number, its source, then its label turned from UTF-16 into
  // UTF-8 and written as a JSON string.
  std::string line = "{\"window\": " + std::to_string(number) + ", \"source\": " + number_or_null(window.source) +
                     ", \"label\": " + utf8_json_string(utf8_from_utf16(window.label));
  // window.*list.colour picks the optional field that this list names, so the four colour members
  // come out in kColourLists order without naming each one.
  for (const parts::ColourList& list : parts::kColourLists)
    line += ", \"" + std::string(list.key) + "\": " + name_or_null(mv::kColours, window.*list.colour);
  return line + "}";
}

// "a, b, c": what a table's texts may be, for a refusal.
template <typename Table, typename Text>
std::string listed(const Table& table, Text text) {
  std::string out;
  // The separator goes in only once out holds something, so texts "1", "4" and "9" give "1, 4, 9".
  for (const auto& entry : table) out += (out.empty() ? "" : ", ") + text(entry);
  return out;
}

// The position of the entry whose text is the value's.
template <typename Table>
Value position_of_name(const Table& table, const JsonValue& value) {
  // Anything other than a JSON string matches no entry, so a number is refused here rather than
  // taken as a position.
  if (value.kind != JsonValue::Kind::String) return std::nullopt;
  // The index of the first entry whose text is equal becomes the stored value.
  for (std::size_t i = 0; i < table.size(); ++i)
    if (value.text == table[i].text) return static_cast<std::uint8_t>(i);
  return std::nullopt;
}

Value whole_number(const JsonValue& value, long low, long high) {
  const auto number = value.whole_number(low, high);
  // The bounds callers pass lie within 0 to 255, so the narrowing cast keeps the value.
  return number ? Value(static_cast<std::uint8_t>(*number)) : std::nullopt;
}

// The file gives a layout by its window count; layout_of_code maps that count back to a table
// entry, and a count that no layout has gives nothing.
Value layout_of_windows(const JsonValue& value) {
  const Value count = whole_number(value, 1, 255);
  const auto layout = count ? mv::layout_of_code(*count) : std::nullopt;
  // The stored value is the layout's index, the reverse of kLayouts[index].code used when writing.
  return layout ? Value(layout->index) : std::nullopt;
}

// The member `name` (" of `where`"), null for nothing or read by `read`;
// false, with the reason, when it is missing or `read` finds nothing in it.
template <typename Read>
bool read_nullable(const JsonValue& object, const char* name, const std::string& where, const std::string& expected,
                   Read read, Value& into, std::string& error) {
  const JsonValue* value = object.member(name);
  // A missing member is an error, unlike an explicit null, which clears the value; so every
  // nullable member must be present even when it is empty.
  if (!value) {
    error = std::string("the snapshot has no \"") + name + "\"" + where;
    return false;
  }
  if (value->kind == JsonValue::Kind::Null) {
    into.reset();
    return true;
  }
  // When read finds nothing, into is left empty as well, and the reason names the form that was
  // expected.
  into = read(*value);
  if (!into) error = std::string("the \"") + name + "\"" + where + " is not " + expected + " or null";
  return into.has_value();
}

bool read_label(const JsonValue& window, const std::string& where, std::u16string& into, std::string& error) {
  const JsonValue* text = snapshot_field(window, "label", JsonValue::Kind::String, where.c_str(), error);
  if (!text) return false;
  // Fails for bytes that are not UTF-8.
  auto label = utf16_from_utf8(text->text);
  if (!label) {
    error = "the \"label\"" + where + " is not UTF-8 text";
    return false;
  }
  // Counted in UTF-16 units, not characters: nine characters outside the basic plane take 18 units
  // and are refused. A long label is refused here, not cut.
  if (label->size() > MultiviewerSnapshot::kMaxLabelUnits) {
    error = "the \"label\"" + where + " is longer than the " + std::to_string(MultiviewerSnapshot::kMaxLabelUnits) +
            " UTF-16 units a window label holds";
    return false;
  }
  into = std::move(*label);
  return true;
}

bool read_window(const JsonValue& json, int number, MultiviewerWindowSnapshot& window, std::string& error) {
  const std::string where = " of window " + std::to_string(number);
  if (json.kind != JsonValue::Kind::Object) {
    error = "window " + std::to_string(number) + " of the multiviewer is not an object";
    return false;
  }
  const JsonValue* written = snapshot_field(json, "window", JsonValue::Kind::Number, where.c_str(), error);
  if (!written) return false;
  // Only exactly `number` passes, so the third item of the array must say 3.
  if (written->whole_number(number, number) != number) {
    error = "the \"window\"" + where + " is not " + std::to_string(number) + ": the windows are listed in order";
    return false;
  }
  // A window's source runs from 1, while the audio source also allows 0.
  const auto input = [](const JsonValue& value) { return whole_number(value, 1, mv::kWindowCount); };
  if (!read_nullable(json, "source", where, "an input 1..16", input, window.source, error)) return false;
  if (!read_label(json, where, window.label, error)) return false;
  // Built once, on the first window read, because the colour table does not change.
  static const std::string colours =
      "a colour of the list (" + listed(mv::kColours, [](const mv::ColourEntry& e) { return std::string(e.text); }) +
      ")";
  const auto colour = [](const JsonValue& value) { return position_of_name(mv::kColours, value); };
  // The first colour that fails ends the read; the colours before it are already stored in the
  // window.
  for (const parts::ColourList& list : parts::kColourLists)
    if (!read_nullable(json, list.key, where, colours, colour, window.*list.colour, error)) return false;
  return true;
}

}  // namespace

std::string multiviewer_snapshot_to_json(const MultiviewerSnapshot& part) {
  // The layout is written as its window count, not as its index.
  const Value windows = part.layout ? Value(mv::kLayouts[*part.layout].code) : std::nullopt;
  std::string out = "{\n  \"layout_windows\": " + number_or_null(windows) +
                    ",\n  \"output_resolution\": " + name_or_null(mv::kResolutions, part.output_resolution) +
                    ",\n  \"audio_source\": " + number_or_null(part.audio_source);
  // The switches are plain bools, written as true or false and never null, in kSwitches order.
  for (const parts::Switch& setting : parts::kSwitches)
    out += ",\n  \"" + std::string(setting.key) + "\": " + (part.*setting.value ? "true" : "false");
  out += ",\n  \"windows\": [";
  for (std::size_t w = 0; w < part.windows.size(); ++w)
    out += (w == 0 ? "\n    " : ",\n    ") + window_json(static_cast<int>(w + 1), part.windows[w]);
  return out + "\n  ]\n}";
}

// Reads the members in a fixed order and stops at the first failure; everything read before it is
// already stored, so after a false return part mixes new and old values.
bool multiviewer_snapshot_from_json(const JsonValue& json, MultiviewerSnapshot& part, std::string& error) {
  const std::string where = " of the multiviewer";
  static const std::string layouts =
      "the window count of a layout (" +
      listed(mv::kLayouts, [](const mv::LayoutEntry& e) { return std::to_string(e.code); }) + ")";
  static const std::string resolutions =
      "a resolution of the list (" +
      listed(mv::kResolutions, [](const mv::ResolutionEntry& e) { return std::string(e.text); }) + ")";
  const auto resolution = [](const JsonValue& value) { return position_of_name(mv::kResolutions, value); };
  const auto audio = [](const JsonValue& value) { return whole_number(value, 0, mv::kWindowCount); };
  // || stops at the first member that fails, so error keeps that member's reason.
  if (!read_nullable(json, "layout_windows", where, layouts, layout_of_windows, part.layout, error) ||
      !read_nullable(json, "output_resolution", where, resolutions, resolution, part.output_resolution, error) ||
      !read_nullable(json, "audio_source", where, "a window 0..16 (0: none)", audio, part.audio_source, error))
    return false;
  for (const parts::Switch& setting : parts::kSwitches) {
    // A switch that is missing or is not a bool fails; null is not allowed here.
    const JsonValue* value = snapshot_field(json, setting.key, JsonValue::Kind::Bool, where.c_str(), error);
    if (!value) return false;
    part.*setting.value = value->boolean;
  }
  const JsonValue* windows = snapshot_field(json, "windows", JsonValue::Kind::Array, where.c_str(), error);
  if (!windows) return false;
  // The array must hold exactly one item per window; one item too few is refused with both counts
  // named.
  if (windows->items.size() != part.windows.size()) {
    error = "the multiviewer snapshot has " + std::to_string(windows->items.size()) + " windows, not " +
            std::to_string(part.windows.size());
    return false;
  }
  for (std::size_t w = 0; w < part.windows.size(); ++w)
    if (!read_window(windows->items[w], static_cast<int>(w + 1), part.windows[w], error)) return false;
  return true;
}

}  // namespace vela
