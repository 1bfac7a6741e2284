#pragma once
// A small JSON reader for the files the panel writes itself (snapshots):
// objects, arrays, strings, numbers, true, false and null. Strict: one
// value, nothing but white space after it, no comments or trailing commas.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela {

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;                 // String
  std::vector<JsonValue> items;     // Array elements, or Object member values
  std::vector<std::string> names;   // Object member names, one per item

  // The value of an object's member, or nothing (also for a non-object).
  const JsonValue* member(std::string_view name) const;
  // The number when it is a whole number within [low, high].
  std::optional<long> whole_number(long low, long high) const;
};

// Parses the whole text; on failure `error` says what and where (when given).
std::optional<JsonValue> parse_json(std::string_view text, std::string* error = nullptr);

}  // namespace vela
