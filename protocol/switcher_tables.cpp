/*
 * Holds the switcher's lookup tables and the helpers that read and write the keyer, PIP and
 * slider-rate values of a SwitcherState. A resolution list index maps through kResolutions to its
 * wire code, and a source list index becomes a "Cam NN" or "MP" text. Key colours are picked by
 * channel 0..2 and, for chroma, also by key type 0..1, which indexes the record's per-type arrays.
 * Rate texts are scanned as "%d.%d" into tenths, stepped one tenth at a time and written back as
 * "w.t". The PIP helpers return references into the record, so a caller picks a field by its index
 * and writes through it.
 */
#include "switcher_tables.h"

#include <charconv>
#include <cstdio>

namespace vela::switcher {

const std::array<ResolutionEntry, kResolutionCount> kResolutions = {{
    {"1080p60", 0x07},
    {"1080p50", 0x0B},
    {"1080i60", 0x09},
    {"1080i50", 0x01},
    {"1080p30", 0x03},
    {"1080p25", 0x0D},
    {"1080p24", 0x05},
    {"720p60", 0x0E},
    {"720p50", 0x06},
}};

std::uint8_t resolution_code(int index) {
  // An index outside 0..8 gives 0 instead of reading past the table, so -1 and 9 both give 0.
  if (index < 0 || index >= kResolutionCount) return 0;
  return kResolutions[static_cast<std::size_t>(index)].code;
}

std::string source_list_text(int index, SourceListStyle style) {
  if (index == source_list::kMp) return "MP";
  char text[16];
  // The list index is shown counted from 1 with two digits: index 0 gives "Cam 01" or "Cam_01",
  // and index 9 gives "Cam 10".
  std::snprintf(text, sizeof text, style == SourceListStyle::spaced ? "Cam %02d" : "Cam_%02d", index + 1);
  return text;
}

// Adds the channel to the red code, so green is kKeyRed + 1 and blue is kKeyRed + 2.
std::uint8_t key_colour_code(int channel) { return static_cast<std::uint8_t>(code::kKeyRed + channel); }

const std::array<const char*, kChromaKeyTypeCount> kChromaKeyTypeNames = {"Key Light Blue", "Key Light Green"};
const std::array<KeyColour, kChromaKeyTypeCount> kChromaPresets = {{{32, 32, 220}, {32, 220, 32}}};

void write_chroma_presets(SwitcherState& state) {
  // Type 0 gets {32, 32, 220} and type 1 gets {32, 220, 32}, one channel array at a time.
  for (std::size_t t = 0; t < kChromaPresets.size(); ++t) {
    state.chroma_key_red[t] = kChromaPresets[t].red;
    state.chroma_key_green[t] = kChromaPresets[t].green;
    state.chroma_key_blue[t] = kChromaPresets[t].blue;
  }
}

KeyColour chroma_colour(const SwitcherState& state, int type) {
  const auto t = static_cast<std::size_t>(type);
  // at() throws std::out_of_range for a type outside 0..1 rather than reading another field.
  return {state.chroma_key_red.at(t), state.chroma_key_green.at(t), state.chroma_key_blue.at(t)};
}

void set_chroma_channel(SwitcherState& state, int type, int channel, std::uint8_t value) {
  const auto t = static_cast<std::size_t>(type);
  // Any channel other than 0 or 1 selects blue.
  std::array<std::uint8_t, 2>& field = channel == 0   ? state.chroma_key_red
                                       : channel == 1 ? state.chroma_key_green
                                                      : state.chroma_key_blue;
  field.at(t) = value;
}

KeyColour luma_colour(const SwitcherState& state) {
  return {state.luma_key_red, state.luma_key_green, state.luma_key_blue};
}

void set_luma_channel(SwitcherState& state, int channel, std::uint8_t value) {
  // As with chroma, any channel other than 0 or 1 writes blue.
  std::uint8_t& field = channel == 0 ? state.luma_key_red : channel == 1 ? state.luma_key_green : state.luma_key_blue;
  field = value;
}

const std::array<const char*, 2> kBorderEnableNames = {"Disable", "Enable"};
const std::array<const char*, 4> kBorderColourNames = {"White", "Red", "Blue", "Green"};

namespace {

// One "%d" of a scan: the number at the front of `text`, if there is one.
std::optional<int> leading_number(std::string_view& text) {
  int value = 0;
  // from_chars takes no leading '+' or space, which is why rate_parts strips those first. On
  // failure the view is left as it was.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

struct RateParts {
  int whole = 0;
  int tenths = 0;
};

// Traces: "1.5" gives 1 and 5, "2" gives 2 and 0, ".5" gives 0 and 0 because the whole part fails,
// and "1.x" gives 1 and 0.
RateParts rate_parts(std::string_view text) {
  RateParts parts;
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  if (text.starts_with('+')) text.remove_prefix(1);
  const std::optional<int> whole = leading_number(text);
  if (!whole || !text.starts_with('.')) {
    parts.whole = whole.value_or(0);
    return parts;
  }
  text.remove_prefix(1);
  parts.whole = *whole;
  parts.tenths = leading_number(text).value_or(0);
  return parts;
}

}  // namespace

int rate_tenths(std::string_view text) {
  const RateParts parts = rate_parts(text);
  // For example, "1.5" gives 15.
  return parts.whole * 10 + parts.tenths;
}

std::optional<int> stepped_rate(std::string_view text, bool up) {
  const RateParts parts = rate_parts(text);
  // Stops at the ends of the 0.1 s to 9.9 s range: "-" on "0.1" and "+" on "9.9" give nothing, and
  // "+" on "2.0" gives 21.
  if (!up && parts.whole == 0 && parts.tenths == 1) return std::nullopt;
  if (up && parts.whole == 9 && parts.tenths == 9) return std::nullopt;
  return parts.whole * 10 + parts.tenths + (up ? 1 : -1);
}

// 15 gives "1.5"; 99 gives "9.9".
std::string rate_text(int tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

std::uint16_t& pip_window_field(SwitcherState& state, int value_index) {
  // Any index other than 0 or 1 returns the width.
  return value_index == 0 ? state.pip_x : value_index == 1 ? state.pip_y : state.pip_width;
}

std::uint8_t& pip_list_field(SwitcherState& state, int list) {
  // The case order follows kPipListCodes. The default case also catches any list number above 3.
  switch (list) {
    case 0:
      return state.pip_source;
    case 1:
      return state.pip_border_enable;
    case 2:
      return state.pip_border_colour;
    default:
      return state.pip_border_width;
  }
}

}  // namespace vela::switcher
