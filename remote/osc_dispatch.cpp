/*
 * Turns one incoming OSC message into one answer. It parses the address, finds the action in the
 * families' tables, checks the type tags, finds the device and checks its family, then runs the
 * handler through RemoteDeviceAccess::drive. Each failing step answers with the request's address
 * and a reason, and only a Done result gives the ok message. The file also holds the shared
 * helpers for source numbering and tag patterns.
 */
#include "osc_dispatch.h"

#include <array>

#include "osc_address.h"
#include "remote_actions.h"
#include "switcher_state.h"

namespace vela {
namespace {

OscMessage error(const OscMessage& message, const std::string& reason) {
  return {kOscErrorAddress, {message.address, reason}};
}

const remote::Action* find_action(const OscAddress& address) {
  // Tables are searched in this order and the first match on family and name wins. The device part
  // of the address plays no role in finding the action.
  const std::array families{
      remote::switcher_actions(),    remote::switcher_settings_actions(),    remote::matrix_actions(),
      remote::multiviewer_actions(), remote::multiviewer_settings_actions(), remote::show_actions()};
  for (const std::span<const remote::Action> actions : families) {
    for (const remote::Action& action : actions) {
      if (address.family == action.family && address.action == action.name) return &action;
    }
  }
  return nullptr;
}

std::string expected_arguments(const remote::Action& action) {
  const std::string_view tags = action.type_tags;
  // For "ii" this gives "type tags ,ii".
  return tags.empty() ? "no arguments" : "type tags ," + std::string(tags);
}

std::string result_reason(const remote::ActionResult& result) {
  using Kind = remote::ActionResult::Kind;
  switch (result.kind) {
    case Kind::WrongArguments:
      return "wrong arguments: " + result.reason;
    case Kind::Refused:
      return "refused: " + result.reason;
    case Kind::NotSent:
      return "not sent: " + result.reason;
    case Kind::NoAnswer:
      return "no answer: " + result.reason;
    case Kind::Done:
      break;
  }
  // Done has no reason. dispatch_osc only calls this for results other than Done.
  return {};
}

}  // namespace

OscMessage dispatch_osc(const OscMessage& message, RemoteDeviceAccess& access) {
  const std::optional<OscAddress> address = parse_osc_address(message.address);
  const remote::Action* action = address ? find_action(*address) : nullptr;
  if (action == nullptr) return error(message, "unknown address");
  // Handlers std::get their arguments without testing, relying on this check.
  if (!remote::type_tags_fit(action->type_tags, osc_type_tags(message))) {
    return error(message, "wrong arguments: " + expected_arguments(*action));
  }
  const std::optional<RemoteDevice> device = find_remote_device(access.devices(), address->device);
  if (!device || !family_has_type(address->family, device->entry.type)) {
    return error(message, "device not found: no " + address->family + " \"" + address->device + "\" in the list");
  }
  // The result starts as a failure, so if drive never runs the lambda the answer still reports
  // "not sent" rather than ok.
  remote::ActionResult result = remote::ActionResult::not_sent("the device could not be reached");
  access.drive(*device, [&](RemoteTarget& target) { result = action->handler(target, message.arguments); });
  if (result.kind != remote::ActionResult::Kind::Done) return error(message, result_reason(result));
  return {kOscOkAddress, {message.address}};
}

namespace remote {

std::optional<std::uint8_t> source_list_index(std::int32_t source) {
  // Sources 1..10 become list indices 0..9 (3 gives 2), and kMp1 gives the MP entry. Any other
  // value, such as 0, gives nothing.
  if (source >= 1 && source <= 10) return static_cast<std::uint8_t>(source - 1);
  if (source == bus_source::kMp1) return source_list::kMp;
  return std::nullopt;
}

// Walks the pattern once against the tags, and a '+' swallows every further copy of the tag before
// it. With "ii+", "iiii" fits: two i's match and '+' takes the last two. "i" alone fails on the
// second 'i'.
bool type_tags_fit(std::string_view pattern, std::string_view tags) {
  std::size_t at = 0;
  for (std::size_t p = 0; p < pattern.size(); ++p) {
    if (pattern[p] == '+') {
      while (at < tags.size() && tags[at] == pattern[p - 1]) ++at;
      continue;
    }
    if (at >= tags.size() || tags[at] != pattern[p]) return false;
    ++at;
  }
  // Leftover tags make the fit fail, so "ii" does not fit "iii".
  return at == tags.size();
}

}  // namespace remote
}  // namespace vela
