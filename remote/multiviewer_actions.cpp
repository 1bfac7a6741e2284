// The multiviewer's remote actions: the layout (by its window count), a
// window's label and a window's input, through the same changes as the
// layout and labels tabs.
#include <array>

#include "device_records.h"
#include "multiviewer_settings_changes.h"
#include "multiviewer_tables.h"
#include "multiviewer_window_changes.h"
#include "remote_actions.h"
#include "utf16_text.h"

namespace vela::remote {
namespace {

// The labels tab takes at most this many characters typed into a label.
constexpr std::size_t kLabelLimit = 10;

// Window numbers are 1-based. Only 1 up to the model's window count passes, so 0 and negative
// numbers fail. source() also uses this range for inputs.
bool is_window(const RemoteTarget& target, std::int32_t window) {
  return window >= 1 && window <= model_window_count(target.type);
}

// The argument is the window count itself, not a list position. layout_of_code turns it into a
// layout entry, and send_layout sends that entry's index.
ActionResult layout(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t windows = int_at(arguments, 0);
  const std::optional<multiviewer::LayoutEntry> entry =
      windows < 0 || windows > 255 ? std::nullopt : multiviewer::layout_of_code(static_cast<std::uint8_t>(windows));
  if (!entry) return ActionResult::wrong_arguments("a layout is its window count: 1, 4, 6, 8, 9, 10 or 16");
  return sent_or_not(
      multiviewer_settings_changes::send_layout(target.link, target.records.multiviewer, target.changes, entry->index),
      "the layout");
}

ActionResult label(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t window = int_at(arguments, 0);
  if (!is_window(target, window)) return ActionResult::wrong_arguments("no such window on this multiviewer");
  // The dispatcher has already checked the "is" type tags, so arguments[1] is known to be a string
  // here.
  const std::optional<std::u16string> text = utf16_from_utf8(std::get<std::string>(arguments[1]));
  if (!text) return ActionResult::wrong_arguments("the label is not UTF-8");
  // The limit counts UTF-16 units after conversion, not UTF-8 bytes. "ÄÄÄ" is 6 bytes but 3 units,
  // so it passes.
  if (text->size() > kLabelLimit) return ActionResult::wrong_arguments("a label holds at most 10 characters");
  return sent_or_not(multiviewer_window_changes::set_label(target.link, target.records.multiviewer, target.changes,
                                                           static_cast<std::uint8_t>(window), *text),
                     "the label");
}

ActionResult source(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::int32_t window = int_at(arguments, 0);
  const std::int32_t input = int_at(arguments, 1);
  // An input must lie in the same 1..window-count range as a window, so a 10-window model takes
  // inputs 1 to 10.
  if (!is_window(target, window) || !is_window(target, input)) {
    return ActionResult::wrong_arguments("no such window or input on this multiviewer");
  }
  return sent_or_not(
      multiviewer_window_changes::set_source(target.link, target.records.multiviewer, target.changes,
                                             static_cast<std::uint8_t>(window), static_cast<std::uint8_t>(input)),
      "the source");
}

// dispatch_osc finds each entry by its family and name. The tag pattern is checked against the
// message before the handler runs.
constexpr std::array kActions{
    Action{"multiviewer", "layout", "i", layout},
    Action{"multiviewer", "label", "is", label},
    Action{"multiviewer", "source", "ii", source},
};

}  // namespace

std::span<const Action> multiviewer_actions() { return kActions; }

}  // namespace vela::remote
