/*
 * Splits rule-file text into lines and each line into words. read_lines cuts the text at newlines,
 * counts lines from 1, and gets each line's words from words_of. It skips lines that have no
 * words, hands the rest to take, and stops at the first reason given.
 */
#include "rule_file_text.h"

namespace vela::rule_file {

namespace {

// \r counts as a space, so a line ending in CRLF leaves no stray word.
bool is_space(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

std::optional<std::vector<std::string>> words_of(std::string_view line) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at < line.size()) {
    if (is_space(line[at])) {
      ++at;
    } else if (line[at] == '#') {
      break;
    } else if (line[at] == '"') {
      // A quoted word ends at the next quote and has no escapes; "" gives an empty word.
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

std::optional<std::string> read_lines(
    std::string_view text, const std::function<std::optional<std::string>(const std::vector<std::string>&)>& take) {
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline is still read, and a trailing newline adds no empty line.
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    const auto words = words_of(line);
    std::optional<std::string> wrong;
    if (!words) {
      wrong = "a quote is not closed";
    } else if (!words->empty()) {
      wrong = take(*words);
    }
    if (wrong) return "line " + std::to_string(line_number) + ": " + *wrong;
  }
  return std::nullopt;
}

}  // namespace vela::rule_file
