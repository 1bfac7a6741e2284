#pragma once
// The remote control's actions, family by family: each names its action,
// the OSC type tags it takes, and the handler that does what the page's own
// handler does for the same press, on the target's link and records.
#include <span>
#include <string>
#include <vector>

#include "osc_message.h"
#include "remote_devices.h"

namespace vela::remote {

struct ActionResult {
  enum class Kind { Done, WrongArguments, Refused, NotSent };
  Kind kind = Kind::Done;
  std::string reason;  // why, for all but Done

  static ActionResult done() { return {}; }
  static ActionResult wrong_arguments(std::string why) { return {Kind::WrongArguments, std::move(why)}; }
  static ActionResult refused(std::string why) { return {Kind::Refused, std::move(why)}; }
  static ActionResult not_sent(std::string why) { return {Kind::NotSent, std::move(why)}; }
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
std::span<const Action> matrix_actions();
std::span<const Action> multiviewer_actions();
std::span<const Action> show_actions();

// The int32 or float32 at `index` (the type tags were checked).
inline std::int32_t int_at(const std::vector<OscArgument>& arguments, std::size_t index) {
  return std::get<std::int32_t>(arguments[index]);
}

}  // namespace vela::remote
