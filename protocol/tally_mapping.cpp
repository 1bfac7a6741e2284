#include "tally_mapping.h"

#include <charconv>

namespace vela {

namespace {

bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The line's words; a word in double quotes may hold spaces. Nothing for a
// quote that is not closed.
std::optional<std::vector<std::string>> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (is_space(line[at])) {
      ++at;
    } else if (line[at] == '#') {
      break;
    } else if (line[at] == '"') {
      const std::size_t end = line.find('"', at + 1);
      if (end == std::string_view::npos) return std::nullopt;
      words.emplace_back(line.substr(at + 1, end - at - 1));
      at = end + 1;
    } else {
      const std::size_t start = at;
      while (at < line.size() && !is_space(line[at]) && line[at] != '#') ++at;
      words.emplace_back(line.substr(start, at - start));
    }
  }
  return words;
}

template <typename Number>
std::optional<Number> number_of(std::string_view text, int base, Number low, Number high) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return static_cast<Number>(value);
}

// "a1:3" names a type and an id; anything else is a list name.
MultiviewerName multiviewer_named(const std::string& word) {
  const std::size_t colon = word.find(':');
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
  if (type) return *type == target.type && id == target.id;
  return name == target.name;
}

TallyMappingRead read_tally_mapping(std::string_view text) {
  TallyMapping mapping;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto fail = [line_number](const std::string& why) {
      return TallyMappingRead{std::nullopt, "line " + std::to_string(line_number) + ": " + why};
    };
    const auto words = words_of(line);
    if (!words) return fail("a quote is not closed");
    if (words->empty()) continue;
    if ((*words)[0] == "default") {
      if (words->size() == 2 && (*words)[1] == "every") {
        mapping.default_every = true;
      } else if (words->size() == 2 && (*words)[1] == "off") {
        mapping.default_every = false;
      } else {
        return fail("wants \"default every\" or \"default off\"");
      }
      continue;
    }
    if (words->size() != 3) return fail("wants DISPLAY MULTIVIEWER WINDOW");
    const auto display = number_of<std::uint16_t>((*words)[0], 10, 0, 0xFFFE);
    if (!display) return fail("display " + (*words)[0] + " is not 0 to 65534");
    const auto window = number_of<std::uint8_t>((*words)[2], 10, 1, 16);
    if (!window) return fail("window " + (*words)[2] + " is not 1 to 16");
    if ((*words)[1].empty()) return fail("the multiviewer has no name");
    mapping.routes.push_back(TallyRoute{*display, multiviewer_named((*words)[1]), *window});
  }
  return TallyMappingRead{mapping, {}};
}

}  // namespace vela
