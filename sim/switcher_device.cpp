/*
 * Keeps a simulated switcher's record and changes it one command at a time. handle passes search
 * and set-address to the base Device and camera names to answer_camera_name. It sends every other
 * command to apply, which produces no reply, only a note. apply checks that the command is known
 * and long enough, then looks its code up in four tables before a switch covers the rest.
 * state_text writes the whole record as name=value pairs for the control channel's state line.
 */
#include "switcher_device.h"

#include <utility>

#include "json_text.h"
#include "switcher_protocol.h"
#include "switcher_state.h"
#include "utf16_text.h"

namespace vela::sim {
namespace {

namespace sw = switcher;
using State = SwitcherDeviceState;

// Commands that set one byte of the record to their payload byte, within
// [low, high].
struct ByteSetting {
  std::uint8_t code;
  // Member pointer to the record byte the command writes.
  std::uint8_t State::*field;
  // Inclusive bounds checked against payload[0] before the write; a value outside them leaves the
  // record unchanged.
  std::uint8_t low;
  std::uint8_t high;
};
// Source list indexes run from 0 up to the MP entry.
constexpr std::uint8_t kLastSourceIndex = source_list::kMp;
// Program and preview start at 1, so no command can set them back to 0 (none).
constexpr ByteSetting kByteSettings[] = {
    {sw::code::kProgramSelect, &State::program, 1, bus_source::kMp1},
    {sw::code::kPreviewSelect, &State::preview, 1, bus_source::kMp1},
    {sw::code::kWipePattern, &State::wipe_pattern, 0, 8},
    {sw::code::kLumaKeySource, &State::luma_key_source, 0, kLastSourceIndex},
    {sw::code::kChromaKeySource, &State::chroma_key_source, 0, kLastSourceIndex},
    {sw::code::kChromaKeyType, &State::chroma_key_type, 0, 1},
    {sw::code::kPipSource, &State::pip_source, 0, kLastSourceIndex},
    {sw::code::kPipBorderEnable, &State::pip_border_enable, 0, 1},
    {sw::code::kPipBorderColour, &State::pip_border_colour, 0, 3},
    {sw::code::kPipBorderWidth, &State::pip_border_width, 0, 15},
    {sw::code::kOutputResolution, &State::output_resolution, 0, 0xFF},
};

// Toggles whose payload is the panel's flag before the press: the switcher
// takes the other value.
struct ToggleSetting {
  std::uint8_t code;
  std::uint8_t State::*field;
};
constexpr ToggleSetting kToggles[] = {
    {sw::code::kOnAirToggle, &State::on_air},
    {sw::code::kBackgroundToggle, &State::background},
    {sw::code::kKey1Toggle, &State::key1},
    {sw::code::kKey2Toggle, &State::key2},
};

// Commands carrying a 16-bit value, low byte first, at the start of the payload, accepted from 0
// up to high.
struct WordSetting {
  std::uint8_t code;
  std::uint16_t State::*field;
  std::uint16_t high;
};
constexpr WordSetting kWordSettings[] = {
    {sw::code::kPipX, &State::pip_x, 1920},
    {sw::code::kPipY, &State::pip_y, 1080},
    {sw::code::kPipWidth, &State::pip_width, 1920},
};

// Commands that only choose the transition type; nothing in their payload is read.
struct TypeSelect {
  std::uint8_t code;
  TransitionType type;
};
constexpr TypeSelect kTypeSelects[] = {
    {sw::code::kMixSelect, TransitionType::Mix},
    {sw::code::kDipSelect, TransitionType::Dip},
    {sw::code::kWipeSelect, TransitionType::Wipe},
};

// For example range_note("window", 9, 1, 8) gives "ignored: window 9 outside 1..8".
std::string range_note(const char* what, int value, int low, int high) {
  return std::string("ignored: ") + what + " " + std::to_string(value) + " outside " + std::to_string(low) + ".." +
         std::to_string(high);
}

// Low byte first: bytes 0x80, 0x07 give 0x0780 = 1920. The caller must have checked that both
// bytes exist.
std::uint16_t word_at(ByteView payload, std::size_t at) {
  return static_cast<std::uint16_t>(payload[at] | (payload[at + 1] << 8));
}

}  // namespace

std::string SwitcherDevice::command_name(std::uint8_t command) const {
  // Search and set-address keep the names shared by every device.
  if (command == vela::code::kSearch || command == vela::code::kSetAddress) return common_command_name(command);
  return sw::command_name(command);
}

Answer SwitcherDevice::handle(const Frame& request) {
  switch (request.code()) {
    case vela::code::kSearch:
    case vela::code::kSetAddress:
      return Device::handle(request);
    case sw::code::kCameraName:
      return answer_camera_name(request);
    default:
      // Every other command gets no reply, only the note from apply, which is empty when the
      // record changed.
      return {std::nullopt, apply(request.code(), request.payload())};
  }
}

std::string SwitcherDevice::apply(std::uint8_t code, ByteView payload) {
  const sw::CommandInfo* info = sw::command_info(code);
  if (info == nullptr) return "ignored: not a switcher command";
  // The later unchecked reads of payload[0], [1] and [2] rely on this check against the command's
  // declared payload length.
  if (std::string note = short_payload_note(payload, info->payload_length); !note.empty()) return note;
  for (const ByteSetting& setting : kByteSettings) {
    if (setting.code != code) continue;
    // For example a program select with payload 0 is refused with the range 1 to the MP1 bus
    // source.
    if (payload[0] < setting.low || payload[0] > setting.high)
      return range_note(info->name, payload[0], setting.low, setting.high);
    state_.*setting.field = payload[0];
    // Source and toggle commands also choose which keyer the later key colour commands reach.
    address_keyer(code);
    return {};
  }
  for (const ToggleSetting& toggle : kToggles) {
    if (toggle.code != code) continue;
    // The payload is the panel's flag before the press: 0 becomes 1, and any non-zero value
    // becomes 0.
    state_.*toggle.field = payload[0] == 0 ? 1 : 0;
    address_keyer(code);
    return {};
  }
  for (const WordSetting& setting : kWordSettings) {
    if (setting.code != code) continue;
    const std::uint16_t value = word_at(payload, 0);
    if (value > setting.high) return range_note(info->name, value, 0, setting.high);
    state_.*setting.field = value;
    return {};
  }
  for (const TypeSelect& select : kTypeSelects) {
    if (select.code != code) continue;
    // Stored as the enum's byte value, which the record reads as 1 mix, 2 dip, 3 wipe.
    state_.transition_type = static_cast<std::uint8_t>(select.type);
    return {};
  }
  switch (code) {
    // Cut and auto both finish at once by swapping program and preview; no timed transition is
    // simulated.
    case sw::code::kCut:
    case sw::code::kAutoTransition:
      complete_transition();
      return {};
    case sw::code::kFadeToBlack:
      // Flips between 0 and 1 whatever the payload holds; the same goes for pip below.
      state_.fade_to_black ^= 1;
      return {};
    case sw::code::kPipToggle:
      state_.pip ^= 1;
      return {};
    case sw::code::kKeyRed:
    case sw::code::kKeyGreen:
    case sw::code::kKeyBlue: {
      // Channels 0, 1 and 2 come from the red, green and blue codes being consecutive.
      const std::size_t channel = code - sw::code::kKeyRed;
      // key_colour always keeps the byte as sent. The copy goes to the luma colour when
      // colour_keyer is 0, else to the chroma colours of the current chroma key type: with
      // colour_keyer 1 and chroma_key_type 1, green 200 lands in chroma_key_colours[1][1].
      state_.key_colour[channel] = payload[0];
      (state_.colour_keyer == 0 ? state_.luma_key_colour : state_.chroma_key_colours[state_.chroma_key_type])[channel] =
          payload[0];
      return {};
    }
    case sw::code::kTransitionPosition:
      return apply_transition_position(payload);
    case sw::code::kWindowInput:
      return apply_window_input(payload);
    case sw::code::kSliderRate:
      return apply_slider_rate(payload);
    default:
      return "ignored: not a switcher command";
  }
}

std::string SwitcherDevice::apply_transition_position(ByteView payload) {
  // Byte 0 is the direction, byte 1 the lever value; both are checked before either is stored.
  const std::uint8_t value = payload[1];
  if (payload[0] > 1) return range_note("transition direction", payload[0], 0, 1);
  if (value < 1 || value > 128) return range_note("transition value", value, 1, 128);
  state_.transition_direction = payload[0];
  state_.transition_value = value;
  // Reaching 128 completes the transition like a cut: 127 then 128 swaps the buses once, and 128
  // sent twice swaps them back.
  if (value == 128) complete_transition();
  return {};
}

std::string SwitcherDevice::apply_window_input(ByteView payload) {
  const std::uint8_t window = payload[0];
  // Windows are numbered from 1: window 8 writes window_inputs[7], and 0 is refused.
  if (window < 1 || window > state_.window_inputs.size())
    return range_note("window", window, 1, static_cast<int>(state_.window_inputs.size()));
  if (payload[1] > kLastSourceIndex) return range_note("source", payload[1], 0, kLastSourceIndex);
  state_.window_inputs[window - 1] = payload[1];
  return {};
}

std::string SwitcherDevice::apply_slider_rate(ByteView payload) {
  const std::uint8_t rate = payload[0];
  // Byte 0 is the rate number, bytes 1 and 2 its milliseconds, low byte first.
  const std::uint16_t milliseconds = word_at(payload, 1);
  if (rate < 1 || rate > state_.slider_rates_ms.size())
    return range_note("rate", rate, 1, static_cast<int>(state_.slider_rates_ms.size()));
  // For example bytes 0x88, 0x13 give 5000 ms and are stored; 50 ms is refused.
  if (milliseconds < 100 || milliseconds > 9900) return range_note("rate milliseconds", milliseconds, 100, 9900);
  state_.slider_rates_ms[rate - 1] = milliseconds;
  return {};
}

Answer SwitcherDevice::answer_camera_name(const Frame& request) {
  const std::optional<sw::CameraNameCommand> command = sw::read_camera_name_payload(request.payload());
  if (!command) {
    return {std::nullopt,
            "ignored: camera name payload of " + std::to_string(request.payload().size()) + " bytes is malformed"};
  }
  // Cameras are numbered from 1 up to the size of camera_names, so camera 1 is stored at index 0.
  if (command->number < 1 || command->number > state_.camera_names.size())
    return {std::nullopt, range_note("camera", command->number, 1, static_cast<int>(state_.camera_names.size()))};
  const NameAnswer answer = config().names;
  // A refusal still replies, with the refused code, and leaves the stored name unchanged.
  if (answer == NameAnswer::refuse)
    return {make_reply(request, sw::code::kCameraName, Bytes{sw::camera_name::kRefused}), "refused: names=refuse"};
  state_.camera_names[command->number - 1] = command->name;
  // A silent switcher stores the name but sends nothing.
  if (answer == NameAnswer::silent) return {std::nullopt, "not answered: names=silent"};
  return {make_reply(request, sw::code::kCameraName, Bytes{sw::camera_name::kAccepted}), {}};
}

void SwitcherDevice::address_keyer(std::uint8_t code) {
  // Luma source or key 1 selects the luma keyer; chroma source, chroma key type or key 2 select
  // the chroma keyer; any other code leaves colour_keyer as it was.
  if (code == sw::code::kLumaKeySource || code == sw::code::kKey1Toggle) state_.colour_keyer = 0;
  if (code == sw::code::kChromaKeySource || code == sw::code::kChromaKeyType || code == sw::code::kKey2Toggle)
    state_.colour_keyer = 1;
}

namespace {

template <class Values>
std::string list_text(const Values& values) {
  std::string text;
  // Joins with commas, so {1,2,3} gives "1,2,3" and an empty container gives "".
  for (const auto value : values) text += (text.empty() ? "" : ",") + std::to_string(value);
  return text;
}

}  // namespace

std::optional<std::string> SwitcherDevice::state_text() const {
  const State& s = state_;
  std::string names;
  // Each name becomes a JSON string in UTF-8; the comma-joined list is wrapped in brackets below.
  for (const std::u16string& name : s.camera_names)
    names += (names.empty() ? "" : ",") + json_string(utf8_from_utf16(name));
  // Fixed order; the two chroma colour lists are split by "/", as in "0,0,0/0,255,0".
  const std::pair<const char*, std::string> fields[] = {
      {"program", std::to_string(s.program)},
      {"preview", std::to_string(s.preview)},
      {"transition_direction", std::to_string(s.transition_direction)},
      {"transition_value", std::to_string(s.transition_value)},
      {"transitions_completed", std::to_string(s.transitions_completed)},
      {"fade_to_black", std::to_string(s.fade_to_black)},
      {"pip", std::to_string(s.pip)},
      {"on_air", std::to_string(s.on_air)},
      {"background", std::to_string(s.background)},
      {"key1", std::to_string(s.key1)},
      {"key2", std::to_string(s.key2)},
      {"transition_type", std::to_string(s.transition_type)},
      {"wipe_pattern", std::to_string(s.wipe_pattern)},
      {"luma_key_source", std::to_string(s.luma_key_source)},
      {"luma_key_colour", list_text(s.luma_key_colour)},
      {"chroma_key_source", std::to_string(s.chroma_key_source)},
      {"chroma_key_type", std::to_string(s.chroma_key_type)},
      {"chroma_key_colours", list_text(s.chroma_key_colours[0]) + "/" + list_text(s.chroma_key_colours[1])},
      {"key_colour", list_text(s.key_colour)},
      {"colour_keyer", std::to_string(s.colour_keyer)},
      {"pip_source", std::to_string(s.pip_source)},
      {"pip_border_enable", std::to_string(s.pip_border_enable)},
      {"pip_border_colour", std::to_string(s.pip_border_colour)},
      {"pip_border_width", std::to_string(s.pip_border_width)},
      {"pip_x", std::to_string(s.pip_x)},
      {"pip_y", std::to_string(s.pip_y)},
      {"pip_width", std::to_string(s.pip_width)},
      {"output_resolution", std::to_string(s.output_resolution)},
      {"window_inputs", list_text(s.window_inputs)},
      {"slider_rates_ms", list_text(s.slider_rates_ms)},
      {"camera_names", "[" + names + "]"},
  };
  std::string text;
  // Pairs are separated by single spaces, with no leading space.
  for (const auto& [name, value] : fields) text += (text.empty() ? "" : " ") + std::string(name) + "=" + value;
  return text;
}

void SwitcherDevice::complete_transition() {
  // The swap, and not a copy, lets a second cut bring the old program back.
  std::swap(state_.program, state_.preview);
  ++state_.transitions_completed;
}

}  // namespace vela::sim
