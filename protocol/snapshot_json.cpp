/*
 * Provides the two helpers that every snapshot part is written and read with. One writes a
 * std::string as a JSON string literal. The other fetches a member of a required JSON kind and, on
 * failure, sets an error that names the member.
 */
#include "snapshot_json.h"

#include <cstdio>

namespace vela {

std::string utf8_json_string(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out.push_back('\\');
      out.push_back(c);
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
      out += escape;
    } else {
      out.push_back(c);
    }
  }
  return out + "\"";
}

const JsonValue* snapshot_field(const JsonValue& object, const char* name, JsonValue::Kind kind, const char* where,
                                std::string& error) {
  const JsonValue* value = object.member(name);
  if (!value) {
    error = std::string("the snapshot has no \"") + name + "\"" + where;
    return nullptr;
  }
  if (value->kind != kind) {
    // Example: for ("mode", Number, " of the show") on a string value, the error reads: the
    // snapshot's "mode" of the show is not a number.
    error = std::string("the snapshot's \"") + name + "\"" + where + " is not " +
            (kind == JsonValue::Kind::String   ? "a text"
             : kind == JsonValue::Kind::Number ? "a number"
             : kind == JsonValue::Kind::Array  ? "a list"
             : kind == JsonValue::Kind::Bool   ? "true or false"
                                               : "an object");
    return nullptr;
  }
  return value;
}

}  // namespace vela
