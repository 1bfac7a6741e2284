// The switcher's remote actions: the bus keys, the transition and layer keys,
// Cut, Auto, FTB, the lever and the camera names, through the same rules as
// the page's keys and the camera names dialog.
#include <array>
#include <cmath>

#include "device_records.h"
#include "lever_link.h"
#include "lever_rules.h"
#include "lever_worker.h"
#include "record_changes.h"
#include "remote_actions.h"
#include "switcher_exchanges.h"
#include "switcher_protocol.h"
#include "utf16_text.h"

namespace vela::remote {
namespace {

using switcher_bus::Press;

ActionResult pressed(RemoteTarget& target, Press press, std::uint8_t source = bus_source::kNone) {
  const switcher_bus::Outcome outcome =
      switcher_exchanges::press(target.link, target.records.switcher, target.changes, press, source);
  if (outcome.refused) return ActionResult::refused("the switcher's rules refuse this press");
  return ActionResult::done();
}

// The bus keys carry sources 1 to 8 and MP1.
ActionResult bus_press(RemoteTarget& target, const std::vector<OscArgument>& arguments, Press press) {
  const std::int32_t source = int_at(arguments, 0);
  if ((source < 1 || source > 8) && source != bus_source::kMp1) {
    return ActionResult::wrong_arguments("a bus source is 1 to 8, or 12 for MP1");
  }
  return pressed(target, press, static_cast<std::uint8_t>(source));
}

template <Press kPress>
ActionResult key_press(RemoteTarget& target, const std::vector<OscArgument>&) {
  return pressed(target, kPress);
}

// 0 is the lever's start end, 1 its far end, whichever way it points; each
// position goes out as the lever panel's worker sends it, and the
// transition it starts, ends or takes back is applied to the record.
ActionResult move_lever(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const float where = std::get<float>(arguments[0]);
  if (!(where >= 0.0F && where <= 1.0F)) return ActionResult::wrong_arguments("the lever runs from 0 to 1");
  SwitcherState& state = target.records.switcher;
  const std::uint8_t direction = state.transition_direction;
  const int start = lever::start_end(direction);
  const int position = start + static_cast<int>(std::lround(where * (lever::completing_end(direction) - start)));
  const LeverStep step = lever_step(position, direction, state.transition_running != 0);
  const std::array<std::uint8_t, 2> payload{direction, step.value};
  const bool left = switcher_exchanges::send(target.link, switcher::code::kTransitionPosition, payload);
  state.transition_position = static_cast<std::uint8_t>(position);
  if (step.event) apply_lever_event(state, target.changes, *step.event);
  // The page's lever follows a position it did not make.
  target.changes.changed(RecordPart::SwitcherLever);
  return left ? ActionResult::done() : ActionResult::not_sent("the lever position did not leave");
}

// Auto runs the lever on the switcher's page; a switcher elsewhere has no
// lever to run.
ActionResult press_auto(RemoteTarget& target, const std::vector<OscArgument>&) {
  if (!target.press_auto) return ActionResult::refused("Auto runs the lever of the switcher's page; open its page");
  if (!target.press_auto()) return ActionResult::refused("the lever is held on the page");
  return ActionResult::done();
}

// The camera names dialog takes at most this many characters in a name.
constexpr std::size_t kCameraNameLimit = 10;

// "camera_name <source> <name>": the name of bus source 1 to 10, or 12 for
// MP1, as the dialog's Set sends it; kept unless the switcher refuses it.
ActionResult camera_name(RemoteTarget& target, const std::vector<OscArgument>& arguments) {
  const std::optional<std::uint8_t> camera = source_list_index(int_at(arguments, 0));
  if (!camera) return ActionResult::wrong_arguments(kSourceValues);
  const std::optional<std::u16string> name = utf16_from_utf8(std::get<std::string>(arguments[1]));
  if (!name) return ActionResult::wrong_arguments("the name is not UTF-8");
  if (name->size() > kCameraNameLimit)
    return ActionResult::wrong_arguments("a camera name holds at most 10 characters");
  using Outcome = switcher_exchanges::CameraNameOutcome;
  switch (switcher_exchanges::name_camera(target.link, target.records.camera_names, target.changes, *camera, *name)) {
    case Outcome::Accepted:
      return ActionResult::done();
    case Outcome::Refused:
      return ActionResult::refused("the switcher refused the name");
    case Outcome::NoAnswer:
      break;
  }
  return ActionResult::no_answer("the switcher did not acknowledge the name; it is kept, as the dialog keeps it");
}

constexpr std::array kActions{
    Action{"switcher", "program", "i",
           [](RemoteTarget& t, const std::vector<OscArgument>& a) { return bus_press(t, a, Press::Program); }},
    Action{"switcher", "preview", "i",
           [](RemoteTarget& t, const std::vector<OscArgument>& a) { return bus_press(t, a, Press::Preview); }},
    Action{"switcher", "cut", "", key_press<Press::Cut>},
    Action{"switcher", "auto", "", press_auto},
    Action{"switcher", "mix", "", key_press<Press::Mix>},
    Action{"switcher", "dip", "", key_press<Press::Dip>},
    Action{"switcher", "wipe", "", key_press<Press::Wipe>},
    Action{"switcher", "ftb", "", key_press<Press::FadeToBlack>},
    Action{"switcher", "pip", "", key_press<Press::Pip>},
    Action{"switcher", "key1", "", key_press<Press::Key1>},
    Action{"switcher", "key2", "", key_press<Press::Key2>},
    Action{"switcher", "background", "", key_press<Press::Background>},
    Action{"switcher", "onair", "", key_press<Press::OnAir>},
    Action{"switcher", "lever", "f", move_lever},
    Action{"switcher", "camera_name", "is", camera_name},
};

}  // namespace

std::span<const Action> switcher_actions() { return kActions; }

}  // namespace vela::remote
