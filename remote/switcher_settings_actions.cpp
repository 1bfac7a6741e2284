// The switcher's settings as the remote control sets them: the transition
// sub-page's wipe pattern, the luma and chroma keyers, the PIP window and
// the configuration dialog's resolution, slider rates and window inputs,
// each through the same change as its control.
#include <array>

#include "device_records.h"
#include "remote_actions.h"
#include "switcher_settings_changes.h"
#include "switcher_tables.h"

namespace vela::remote {
namespace {

namespace changes = switcher_settings_changes;
using Arguments = std::vector<OscArgument>;

constexpr int kWipePatterns = 9;
constexpr int kColourMaximum = 255;  // the keyers' colour bars
constexpr int kWindows = 8;          // the configuration dialog's window inputs
constexpr int kFewestTenths = 1, kMostTenths = 99;

// Wipe patterns are numbered from 0, so the highest accepted index is kWipePatterns - 1, which is
// 8, as the message says.
ActionResult wipe_pattern(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> pattern = byte_within(arguments, 0, 0, kWipePatterns - 1);
  if (!pattern) return ActionResult::wrong_arguments("a wipe pattern is 0 to 8");
  SwitcherState& state = target.records.switcher;
  // The lit pattern's key sends nothing.
  if (*pattern == state.wipe_pattern) return ActionResult::done();
  return sent_or_not(changes::set_wipe_pattern(target.link, state, target.changes, *pattern), "the wipe pattern");
}

// One instance per keyer. The source number goes through source_list_index, and a value outside
// the accepted sources is answered with kSourceValues.
template <changes::Keyer kKeyer>
ActionResult keyer_source(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> source = source_list_index(int_at(arguments, 0));
  if (!source) return ActionResult::wrong_arguments(kSourceValues);
  return sent_or_not(changes::set_keyer_source(target.link, target.records.switcher, target.changes, kKeyer, *source),
                     "the key source");
}

// kChannel is 0, 1 or 2 for red, green or blue, as the table binds them; "chroma_green" with 200,
// for example, becomes set_chroma_colour with channel 1 and value 200.
template <changes::Keyer kKeyer, int kChannel>
ActionResult key_colour(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> value = byte_within(arguments, 0, 0, kColourMaximum);
  if (!value) return ActionResult::wrong_arguments("a key colour is 0 to 255");
  SwitcherState& state = target.records.switcher;
  // kKeyer is a template constant, so each instance always calls the same one of the two setters.
  const bool left = kKeyer == changes::Keyer::Luma
                        ? changes::set_luma_colour(target.link, state, target.changes, kChannel, *value)
                        : changes::set_chroma_colour(target.link, state, target.changes, kChannel, *value);
  return sent_or_not(left, "the key colour");
}

ActionResult chroma_type(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> type = byte_within(arguments, 0, 0, switcher::kChromaKeyTypeCount - 1);
  if (!type) return ActionResult::wrong_arguments("the chroma key type is 0 (blue) or 1 (green)");
  return sent_or_not(changes::set_chroma_type(target.link, target.records.switcher, target.changes, *type),
                     "the chroma key type");
}

// The source is item index of PIP list 0; the border settings use lists 1 to 3 through pip_border.
ActionResult pip_source(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> source = source_list_index(int_at(arguments, 0));
  if (!source) return ActionResult::wrong_arguments(kSourceValues);
  return sent_or_not(changes::set_pip_list(target.link, target.records.switcher, target.changes, 0, *source),
                     "the PIP source");
}

// PIP lists 1 to 3: border enable, colour and width, each an item of its list.
template <int kList, int kItems>
ActionResult pip_border(RemoteTarget& target, const Arguments& arguments) {
  // Indexed by kList; entry 0 is empty because list 0 is the source, which pip_source handles and
  // which no pip_border instance uses.
  static constexpr std::array kValues{"", "the PIP border is 0 (off) or 1 (on)",
                                      "a PIP border colour is 0 white, 1 red, 2 blue or 3 green",
                                      "a PIP border width is 0 to 15"};
  // The accepted items are 0 to kItems - 1; pip_border_colour, which is pip_border<2, 4>, takes 0
  // to 3 and otherwise answers with kValues[2].
  const std::optional<std::uint8_t> item = byte_within(arguments, 0, 0, kItems - 1);
  if (!item) return ActionResult::wrong_arguments(kValues[kList]);
  return sent_or_not(changes::set_pip_list(target.link, target.records.switcher, target.changes, kList, *item),
                     "the PIP border");
}

// The PIP window's X, Y and width as the sub-page's bars give them: 0 to
// 120, sent in pixels (x16 for X and width, x9 for Y).
template <int kValueIndex>
ActionResult pip_window(RemoteTarget& target, const Arguments& arguments) {
  // kValueIndex is 0 for X, 1 for Y and 2 for width; an X bar position of 60, for example, goes
  // out as 60 x 16 = 960 pixels.
  const std::optional<std::uint8_t> position = byte_within(arguments, 0, 0, switcher::kPipBarMaximum);
  if (!position) return ActionResult::wrong_arguments("a PIP window value is its bar position 0 to 120");
  return sent_or_not(
      changes::set_pip_window(target.link, target.records.switcher, target.changes, kValueIndex, *position),
      "the PIP window value");
}

// Resolutions are list positions counted from 0, up to kResolutionCount - 1.
ActionResult resolution(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> index = byte_within(arguments, 0, 0, switcher::kResolutionCount - 1);
  if (!index) return ActionResult::wrong_arguments("a resolution is its list position 0 to 8");
  return sent_or_not(changes::set_output_resolution(target.link, target.records.switcher, target.changes, *index),
                     "the resolution");
}

// Both arguments are checked before either is refused, so one message covers both. Rates count
// from 1: "rate 2 15" sets rate 2 to 15 tenths, and a zero time is refused.
ActionResult slider_rate(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> rate = byte_within(arguments, 0, 1, switcher::kRateCount);
  const std::optional<std::uint8_t> tenths = byte_within(arguments, 1, kFewestTenths, kMostTenths);
  if (!rate || !tenths) return ActionResult::wrong_arguments("a slider rate is 1 to 3, its time 1 to 99 tenths");
  return sent_or_not(changes::set_slider_rate(target.link, target.records.switcher, target.changes, *rate, *tenths),
                     "the slider rate");
}

// Windows count from 1 to kWindows; both the window and the source must be valid before the change
// is made.
ActionResult window_input(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> window = byte_within(arguments, 0, 1, kWindows);
  const std::optional<std::uint8_t> source = source_list_index(int_at(arguments, 1));
  if (!window || !source) return ActionResult::wrong_arguments("a window is 1 to 8, a source 1 to 10 or 12 for MP1");
  return sent_or_not(changes::set_window_input(target.link, target.records.switcher, target.changes, *window, *source),
                     "the window input");
}

using changes::Keyer;
// The third field gives the argument types, "i" for one integer and "ii" for two. The template
// arguments fix the keyer, colour channel, PIP list or window value for each entry.
constexpr std::array kActions{
    Action{"switcher", "wipe_pattern", "i", wipe_pattern},
    Action{"switcher", "luma_source", "i", keyer_source<Keyer::Luma>},
    Action{"switcher", "luma_red", "i", key_colour<Keyer::Luma, 0>},
    Action{"switcher", "luma_green", "i", key_colour<Keyer::Luma, 1>},
    Action{"switcher", "luma_blue", "i", key_colour<Keyer::Luma, 2>},
    Action{"switcher", "chroma_source", "i", keyer_source<Keyer::Chroma>},
    Action{"switcher", "chroma_type", "i", chroma_type},
    Action{"switcher", "chroma_red", "i", key_colour<Keyer::Chroma, 0>},
    Action{"switcher", "chroma_green", "i", key_colour<Keyer::Chroma, 1>},
    Action{"switcher", "chroma_blue", "i", key_colour<Keyer::Chroma, 2>},
    Action{"switcher", "pip_source", "i", pip_source},
    Action{"switcher", "pip_border", "i", pip_border<1, 2>},
    Action{"switcher", "pip_border_colour", "i", pip_border<2, 4>},
    Action{"switcher", "pip_border_width", "i", pip_border<3, switcher::kBorderWidthCount>},
    Action{"switcher", "pip_x", "i", pip_window<0>},
    Action{"switcher", "pip_y", "i", pip_window<1>},
    Action{"switcher", "pip_width", "i", pip_window<2>},
    Action{"switcher", "resolution", "i", resolution},
    Action{"switcher", "rate", "ii", slider_rate},
    Action{"switcher", "window_input", "ii", window_input},
};

}  // namespace

// The table is a namespace-scope constexpr array with static storage, so the returned span stays
// valid for the whole program.
std::span<const Action> switcher_settings_actions() { return kActions; }

}  // namespace vela::remote
