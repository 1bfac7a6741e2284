#pragma once
// The remote control's actions, family by family: each names its action,
// the OSC type tags it takes, and the handler that does what the page's own
// handler does for the same press, on the target's link and records.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "osc_message.h"
#include "remote_devices.h"

namespace vela::remote {

struct ActionResult {
  enum class Kind { Done, WrongArguments, Refused, NotSent, NoAnswer };
  Kind kind = Kind::Done;
  std::string reason;  // why, for all but Done

  static ActionResult done() { return {}; }
  static ActionResult wrong_arguments(std::string why) { return {Kind::WrongArguments, std::move(why)}; }
  static ActionResult refused(std::string why) { return {Kind::Refused, std::move(why)}; }
  static ActionResult not_sent(std::string why) { return {Kind::NotSent, std::move(why)}; }
  // Sent, and the device that answers it did not in time.
  static ActionResult no_answer(std::string why) { return {Kind::NoAnswer, std::move(why)}; }
};

using Handler = ActionResult (*)(RemoteTarget& target, const std::vector<OscArgument>& arguments);

struct Action {
  const char* family;
  const char* name;
  // The type tags taken, one per argument; a '+' repeats the tag before it
  // one or more times ("ii+": an int, then one or more ints).
  const char* type_tags;
  Handler handler;
};

// Whether `tags` fits the pattern of an action's type tags.
bool type_tags_fit(std::string_view pattern, std::string_view tags);

std::span<const Action> switcher_actions();
std::span<const Action> switcher_settings_actions();
std::span<const Action> matrix_actions();
std::span<const Action> multiviewer_actions();
std::span<const Action> multiviewer_settings_actions();
std::span<const Action> show_actions();

// The int32 at `index` (the type tags were checked).
inline std::int32_t int_at(const std::vector<OscArgument>& arguments, std::size_t index) {
  return std::get<std::int32_t>(arguments[index]);
}

// The int32 at `index` when it lies in lowest..highest, as a byte.
inline std::optional<std::uint8_t> byte_within(const std::vector<OscArgument>& arguments, std::size_t index,
                                               std::int32_t lowest, std::int32_t highest) {
  const std::int32_t value = int_at(arguments, index);
  if (value < lowest || value > highest || value < 0 || value > 255) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

// A switcher source as the remote control names it everywhere: cameras 1 to
// 10 as on the bus keys, 12 for MP1; as a source list index (0..9, 10 MP).
inline constexpr const char* kSourceValues = "a source is 1 to 10, or 12 for MP1";
std::optional<std::uint8_t> source_list_index(std::int32_t source);

inline ActionResult sent_or_not(bool left, const char* what) {
  return left ? ActionResult::done() : ActionResult::not_sent(std::string(what) + " did not leave");
}

}  // namespace vela::remote
