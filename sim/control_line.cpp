/*
 * Turns one control-channel line into the ControlLine variant, and gives back the device that any
 * parsed line names. A "state " line is matched first and takes everything after the keyword as
 * the name. Every other form is cut at its first and last space: the keyword is the first word,
 * the value is the last word, and the device name is everything between them, spaces included. Any
 * other shape throws UsageError with the list of accepted forms.
 */
#include "control_line.h"

#include "errors.h"

namespace vela::sim {
namespace {

constexpr const char* kForms = "expected 'signal NAME WINDOWS', 'silent NAME on|off', 'line NAME cut' or 'state NAME'";
constexpr const char* kStateKeyword = "state ";

}  // namespace

ControlLine parse_control_line(const std::string& line) {
  // The keyword includes its trailing space, so "stateX" does not match, and a bare "state " falls
  // through to the split, where its single space throws kForms.
  if (line.rfind(kStateKeyword, 0) == 0 && line.size() > std::string(kStateKeyword).size())
    return StateLine{line.substr(std::string(kStateKeyword).size())};
  const std::size_t first_space = line.find(' ');
  const std::size_t last_space = line.rfind(' ');
  if (first_space == std::string::npos || last_space == first_space) throw UsageError(kForms);
  const std::string keyword = line.substr(0, first_space);
  const std::string device = line.substr(first_space + 1, last_space - first_space - 1);
  const std::string value = line.substr(last_space + 1);
  if (keyword == "signal") return SignalLine{device, parse_window_set(value)};
  if (keyword == "silent") {
    if (value != "on" && value != "off") throw UsageError("silent " + device + " " + value + ": expected on or off");
    return SilentLine{device, value == "on"};
  }
  if (keyword == "line") {
    if (value != "cut") throw UsageError("line " + device + " " + value + ": expected cut");
    return CutLine{device};
  }
  throw UsageError(kForms);
}

const std::string& device_of(const ControlLine& line) {
  return std::visit([](const auto& l) -> const std::string& { return l.device; }, line);
}

}  // namespace vela::sim
