#pragma once
// The small text files the panel reads its rules from: one rule a line,
// words apart by spaces or tabs, a word in double quotes may hold spaces,
// `#` starts a comment, blank lines are skipped.
#include <charconv>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela::rule_file {

// The line's words; nothing for a quote that is not closed.
std::optional<std::vector<std::string>> words_of(std::string_view line);

// `text` as a number in `base` from `low` to `high`; nothing for anything else.
template <typename Number>
std::optional<Number> number_of(std::string_view text, int base, Number low, Number high) {
  unsigned value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < low || value > high) return std::nullopt;
  return static_cast<Number>(value);
}

// Hands each line's words to `take`, which gives the reason a line is wrong
// or nothing. The first wrong line's "line N: reason", or nothing when every
// line was taken.
std::optional<std::string> read_lines(
    std::string_view text, const std::function<std::optional<std::string>(const std::vector<std::string>&)>& take);

}  // namespace vela::rule_file
