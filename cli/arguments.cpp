/*
 * Reads option and value pairs from `argv`, starting at index `first`, and keeps each value under
 * its option's name. Parsing stops at the first problem and records it as the error. Callers then
 * look values up as text, or as numbers checked against a range; a number out of range also sets
 * the error.
 */
#include "arguments.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace vela::cli {

Arguments::Arguments(int argc, char** argv, int first, const std::vector<std::string>& known) {
  for (int i = first; i < argc; ++i) {
    const std::string name = argv[i];
    if (std::find(known.begin(), known.end(), name) == known.end()) {
      error_ = "unknown option " + name;
      return;
    }
    // An option that is the last argument has no value, so it is an error.
    if (i + 1 >= argc) {
      error_ = "option " + name + " needs a value";
      return;
    }
    // The `++i` steps over the value. A repeated option keeps only its last value.
    values_[name] = argv[++i];
  }
}

std::string Arguments::text(const std::string& name, const std::string& fallback) const {
  const auto it = values_.find(name);
  return it == values_.end() ? fallback : it->second;
}

std::optional<long> Arguments::number(const std::string& name, long fallback, long low, long high) {
  const auto it = values_.find(name);
  // An absent option yields the fallback without any range check.
  if (it == values_.end()) return fallback;
  const std::optional<long> value = read_number(it->second);
  if (!value || *value < low || *value > high) {
    error_ = "option " + name + " wants a number from " + std::to_string(low) + " to " + std::to_string(high);
    return std::nullopt;
  }
  return *value;
}

std::optional<long> read_number(const std::string& text) {
  // Decimal unless it starts with 0x: a leading zero is no octal prefix.
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  const std::string digits = hex ? text.substr(2) : text;
  const auto is_digit = [hex](char c) {
    return hex ? std::isxdigit(static_cast<unsigned char>(c)) != 0 : (c >= '0' && c <= '9');
  };
  // A sign, spaces or a bare "0x" fail this check, so negative numbers are never read. For
  // example, "010" reads as 10 and "0x1F" as 31.
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), is_digit)) return std::nullopt;
  errno = 0;
  const long value = std::strtol(digits.c_str(), nullptr, hex ? 16 : 10);
  // Digits that overflow a long are rejected rather than clamped.
  if (errno == ERANGE) return std::nullopt;
  return value;
}

}  // namespace vela::cli
