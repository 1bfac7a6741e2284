#pragma once
// The pieces every part of a snapshot file is written and read with: JSON
// strings of UTF-8 text, and a member of an expected kind, refused with a
// reason that names it.
#include <string>

#include "json_value.h"

namespace vela {

// A JSON string literal of UTF-8 text: an operator's letters are kept;
// quotes, backslashes and control characters are escaped.
std::string utf8_json_string(const std::string& text);

// The member `name` of `object` when it is of `kind`; otherwise nothing,
// with the reason in `error`. `where` follows the name in the reason
// (" of the matrix").
const JsonValue* snapshot_field(const JsonValue& object, const char* name, JsonValue::Kind kind, const char* where,
                                std::string& error);

}  // namespace vela
