/*
 * Reads the rule file that maps switcher sources to multiviewer inputs and answers lookups against
 * it. Each line must hold two decimal numbers, checked through the rule_file helpers. The first
 * wrong line ends the read with no map and the error text from read_lines.
 */
#include "switcher_tally_map.h"

#include "rule_file_text.h"
#include "switcher_state.h"

namespace vela {

std::uint8_t SwitcherTallyMap::multiviewer_input(std::uint8_t source) const {
  if (source == bus_source::kNone) return 0;
  // With no file, each source is its own input, so source 5 is on input 5.
  if (!from_file) return source;
  const auto found = inputs.find(source);
  return found == inputs.end() ? 0 : found->second;
}

SwitcherTallyMapRead read_switcher_tally_map(std::string_view text) {
  // from_file is set even when the text has no rules, so an empty file maps every source to no
  // input.
  SwitcherTallyMap map{true, {}};
  const auto take = [&map](const std::vector<std::string>& words) -> std::optional<std::string> {
    if (words.size() != 2) return "wants SWITCHER_INPUT MULTIVIEWER_INPUT";
    const auto source = rule_file::number_of<std::uint8_t>(words[0], 10, 1, bus_source::kMp1);
    if (!source) return "switcher input " + words[0] + " is not 1 to 12";
    const auto input = rule_file::number_of<std::uint8_t>(words[1], 10, 1, 16);
    if (!input) return "multiviewer input " + words[1] + " is not 1 to 16";
    // emplace reports false for a source that is already in the map.
    if (!map.inputs.emplace(*source, *input).second) return "switcher input " + words[0] + " is named twice";
    return std::nullopt;
  };
  if (auto wrong = rule_file::read_lines(text, take)) return SwitcherTallyMapRead{std::nullopt, std::move(*wrong)};
  return SwitcherTallyMapRead{map, {}};
}

}  // namespace vela
