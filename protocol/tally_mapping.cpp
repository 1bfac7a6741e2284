/*
 * Parses the tally mapping file into a TallyMapping. "default" lines set default_every; every
 * other line becomes a TallyRoute, kept in file order. A multiviewer word becomes a hex type:id
 * pair when both halves parse, otherwise a list name, and MultiviewerName::names later matches a
 * device either by type and id or by name. Reading stops at the first wrong line and returns no
 * mapping.
 */
#include "tally_mapping.h"

#include "rule_file_text.h"

namespace vela {

namespace {

using rule_file::number_of;

// "a1:3" names a type and an id; anything else is a list name.
MultiviewerName multiviewer_named(const std::string& word) {
  const std::size_t colon = word.find(':');
  // "a1:3" gives type 0xA1 and id 3. If either half fails to parse, as in "a1:zz", the whole word
  // becomes a list name.
  if (colon != std::string::npos) {
    const std::string_view text(word);
    const auto type = number_of<std::uint8_t>(text.substr(0, colon), 16, 0, 0xFF);
    const auto id = number_of<std::uint8_t>(text.substr(colon + 1), 16, 0, 0xFF);
    if (type && id) return MultiviewerName{type, *id, {}};
  }
  return MultiviewerName{std::nullopt, 0, word};
}

}  // namespace

bool MultiviewerName::names(const MultiviewerTarget& target) const {
  // When a type was given, the name is ignored, even if it is non-empty.
  if (type) return *type == target.type && id == target.id;
  return name == target.name;
}

TallyMappingRead read_tally_mapping(std::string_view text) {
  TallyMapping mapping;
  const auto take = [&mapping](const std::vector<std::string>& words) -> std::optional<std::string> {
    // A later "default" line overrides an earlier one. "default" with no word or more than one is
    // an error.
    if (words[0] == "default") {
      if (words.size() == 2 && words[1] == "every") {
        mapping.default_every = true;
      } else if (words.size() == 2 && words[1] == "off") {
        mapping.default_every = false;
      } else {
        return "wants \"default every\" or \"default off\"";
      }
      return std::nullopt;
    }
    if (words.size() != 3) return "wants DISPLAY MULTIVIEWER WINDOW";
    // The display is checked first, then the window, then the name, so a line with several faults
    // reports the first of these.
    const auto display = number_of<std::uint16_t>(words[0], 10, 0, 0xFFFE);
    if (!display) return "display " + words[0] + " is not 0 to 65534";
    const auto window = number_of<std::uint8_t>(words[2], 10, 1, 16);
    if (!window) return "window " + words[2] + " is not 1 to 16";
    if (words[1].empty()) return "the multiviewer has no name";
    mapping.routes.push_back(TallyRoute{*display, multiviewer_named(words[1]), *window});
    return std::nullopt;
  };
  if (auto wrong = rule_file::read_lines(text, take)) return TallyMappingRead{std::nullopt, std::move(*wrong)};
  return TallyMappingRead{mapping, {}};
}

}  // namespace vela
