// The multiviewer's colour and settings tabs as the remote control sets
// them: the label and resolution box colours (one window or all), the
// output resolution, the display switches, the audio source, the border,
// the lock and the device's defaults, each through the same change as its
// control.
#include <algorithm>
#include <array>

#include "device_records.h"
#include "multiviewer_protocol.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_tables.h"
#include "remote_actions.h"

namespace vela::remote {
namespace {

namespace changes = multiviewer_settings_changes;
namespace mv = multiviewer;
using Arguments = std::vector<OscArgument>;

// "<list> <window> <colour>": window 0 is every window, as the tab's "All
// Channel"; the tab offers the windows of the layout shown.
template <changes::WindowColours kColours, std::uint8_t kCode>
ActionResult window_colour(RemoteTarget& target, const Arguments& arguments) {
  MultiviewerState& state = target.records.multiviewer;
  // A layout not read yet offers every window of the model.
  const int windows = state.m_layout_window_count != 0 ? std::min<int>(state.m_layout_window_count, mv::kWindowCount)
                                                       : model_window_count(target.type);
  const std::optional<std::uint8_t> window = byte_within(arguments, 0, 0, windows);
  if (!window) return ActionResult::wrong_arguments("a window is 0 (all) to the layout's window count");
  const std::optional<std::uint8_t> colour = byte_within(arguments, 1, 0, mv::kColourCount - 1);
  if (!colour) return ActionResult::wrong_arguments("a colour is its list position 0 to 15");
  return sent_or_not(changes::set_window_colour(target.link, state, target.changes, kColours, kCode, *window, *colour),
                     "the colour");
}

ActionResult output_resolution(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> position = byte_within(arguments, 0, 0, mv::kResolutionCount - 1);
  if (!position) return ActionResult::wrong_arguments("a resolution is its list position 0 to 8");
  return sent_or_not(changes::set_output_resolution(target.link, target.records.multiviewer, target.changes, *position),
                     "the resolution");
}

using Switch = bool (*)(LinkSession&, MultiviewerState&, RecordChanges&, std::uint8_t);

// An Off/On list of the settings or labels tab: 0 off, 1 on.
template <Switch kSwitch>
ActionResult on_off(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> value = byte_within(arguments, 0, 0, 1);
  if (!value) return ActionResult::wrong_arguments("0 (off) or 1 (on)");
  return sent_or_not(kSwitch(target.link, target.records.multiviewer, target.changes, *value), "the setting");
}

ActionResult audio_source(RemoteTarget& target, const Arguments& arguments) {
  const std::optional<std::uint8_t> window = byte_within(arguments, 0, 1, model_window_count(target.type));
  if (!window) return ActionResult::wrong_arguments("no such window on this multiviewer");
  return sent_or_not(changes::set_audio_source(target.link, target.records.multiviewer, target.changes, *window),
                     "the audio source");
}

ActionResult restore_defaults(RemoteTarget& target, const Arguments&) {
  return sent_or_not(changes::restore_defaults(target.link, target.records.multiviewer, target.changes,
                                               model_window_count(target.type)),
                     "the defaults");
}

using Settings = MultiviewerSettings;
constexpr std::array kActions{
    Action{"multiviewer", "label_colour", "ii",
           window_colour<&Settings::label_text_colour, mv::code::kLabelTextColour>},
    Action{"multiviewer", "label_background", "ii",
           window_colour<&Settings::label_back_colour, mv::code::kLabelBackColour>},
    Action{"multiviewer", "resolution_colour", "ii",
           window_colour<&Settings::resolution_text_colour, mv::code::kResolutionTextColour>},
    Action{"multiviewer", "resolution_background", "ii",
           window_colour<&Settings::resolution_back_colour, mv::code::kResolutionBackColour>},
    Action{"multiviewer", "resolution", "i", output_resolution},
    Action{"multiviewer", "resolution_labels", "i", on_off<changes::set_resolution_labels>},
    Action{"multiviewer", "meters", "i", on_off<changes::set_meters>},
    Action{"multiviewer", "labels", "i", on_off<changes::switch_labels>},
    Action{"multiviewer", "border", "i", on_off<changes::set_border>},
    Action{"multiviewer", "lock", "i", on_off<changes::set_lock>},
    Action{"multiviewer", "audio", "i", audio_source},
    Action{"multiviewer", "defaults", "", restore_defaults},
};

}  // namespace

std::span<const Action> multiviewer_settings_actions() { return kActions; }

}  // namespace vela::remote
