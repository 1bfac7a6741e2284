#include "snapshot.h"

#include <cstdio>
#include <ctime>

#include "device_types.h"
#include "hex_text.h"
#include "json_value.h"

namespace vela {
namespace {

// A JSON string literal of UTF-8 text: the name an operator typed keeps its
// letters (quotes, backslashes and control characters escaped).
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

std::string type_text(std::uint8_t type) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", type);
  return text;
}

// "0x81" (either case) as a type code.
std::optional<std::uint8_t> read_type_text(const std::string& text) {
  if (text.size() != 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  const auto bytes = try_parse_hex(text.substr(2));
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return bytes->front();
}

const JsonValue* field(const JsonValue& object, const char* name, JsonValue::Kind kind, const char* where,
                       std::string& error) {
  const JsonValue* value = object.member(name);
  if (!value) {
    error = std::string("the snapshot has no \"") + name + "\"" + where;
    return nullptr;
  }
  if (value->kind != kind) {
    error = std::string("the snapshot's \"") + name + "\"" + where + " is not " +
            (kind == JsonValue::Kind::String   ? "a text"
             : kind == JsonValue::Kind::Number ? "a number"
             : kind == JsonValue::Kind::Array  ? "a list"
                                               : "an object");
    return nullptr;
  }
  return value;
}

bool read_matrix_routes(const JsonValue& root, MatrixRoutes& routes, std::string& error) {
  const JsonValue* matrix = field(root, "matrix", JsonValue::Kind::Object, "", error);
  if (!matrix) return false;
  const JsonValue* list = field(*matrix, "routes", JsonValue::Kind::Array, " of the matrix", error);
  if (!list) return false;
  if (list->items.size() != routes.size()) {
    error = "the matrix snapshot has " + std::to_string(list->items.size()) + " routes, not " +
            std::to_string(routes.size());
    return false;
  }
  for (std::size_t j = 0; j < routes.size(); ++j) {
    const JsonValue& entry = list->items[j];
    if (entry.kind == JsonValue::Kind::Null) {
      routes[j] = 0;
      continue;
    }
    const auto input = entry.whole_number(1, matrix::kInputCount);
    if (!input) {
      error = "the route of output " + std::to_string(j + 1) + " is not an input 1..8 or null";
      return false;
    }
    routes[j] = static_cast<std::uint8_t>(*input);
  }
  return true;
}

}  // namespace

bool snapshot_supported(std::uint8_t type) { return type == device_type::kMatrix || type == device_type::kMatrixB; }

Snapshot take_matrix_snapshot(const MatrixState& state, std::uint8_t type, std::uint8_t id, std::string name,
                              std::string taken) {
  Snapshot snapshot;
  snapshot.name = std::move(name);
  snapshot.taken = std::move(taken);
  snapshot.type = type;
  snapshot.id = id;
  snapshot.matrix_routes = state.m_sent_routes;
  return snapshot;
}

std::string snapshot_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string snapshot_to_json(const Snapshot& snapshot) {
  std::string routes;
  for (std::uint8_t input : snapshot.matrix_routes) {
    if (!routes.empty()) routes += ", ";
    routes += input == 0 ? "null" : std::to_string(input);
  }
  return "{\n  \"version\": " + std::to_string(kSnapshotVersion) + ",\n  \"name\": " + utf8_json_string(snapshot.name) +
         ",\n  \"taken\": " + utf8_json_string(snapshot.taken) + ",\n  \"device\": {\"type\": \"" +
         type_text(snapshot.type) + "\", \"id\": " + std::to_string(snapshot.id) +
         "},\n  \"matrix\": {\"routes\": [" + routes + "]}\n}\n";
}

std::optional<Snapshot> snapshot_from_json(const std::string& text, std::optional<std::uint8_t> expected_type,
                                           std::string& error) {
  std::string why;
  const auto root = parse_json(text, &why);
  if (!root) {
    error = "the snapshot is not valid JSON: " + why;
    return std::nullopt;
  }
  if (root->kind != JsonValue::Kind::Object) {
    error = "the snapshot is not a JSON object";
    return std::nullopt;
  }
  const JsonValue* version = field(*root, "version", JsonValue::Kind::Number, "", error);
  if (!version) return std::nullopt;
  const auto version_number = version->whole_number(1, 1000000);
  if (!version_number) {
    error = "the snapshot's version is not a whole number from 1";
    return std::nullopt;
  }
  if (*version_number > kSnapshotVersion) {
    error = "the snapshot is of version " + std::to_string(*version_number) + ", newer than this panel reads (" +
            std::to_string(kSnapshotVersion) + ")";
    return std::nullopt;
  }
  Snapshot snapshot;
  const JsonValue* name = field(*root, "name", JsonValue::Kind::String, "", error);
  const JsonValue* taken = name ? field(*root, "taken", JsonValue::Kind::String, "", error) : nullptr;
  const JsonValue* device = taken ? field(*root, "device", JsonValue::Kind::Object, "", error) : nullptr;
  const JsonValue* type = device ? field(*device, "type", JsonValue::Kind::String, " of the device", error) : nullptr;
  const JsonValue* id = type ? field(*device, "id", JsonValue::Kind::Number, " of the device", error) : nullptr;
  if (!id) return std::nullopt;
  snapshot.name = name->text;
  snapshot.taken = taken->text;
  const auto type_code = read_type_text(type->text);
  const auto id_number = id->whole_number(0, 255);
  if (!type_code || !id_number) {
    error = !type_code ? "the snapshot's device type \"" + type->text + "\" is not a type code like \"0x81\""
                       : std::string("the snapshot's device id is not a number from 0 to 255");
    return std::nullopt;
  }
  snapshot.type = *type_code;
  snapshot.id = static_cast<std::uint8_t>(*id_number);
  if (expected_type && *expected_type != snapshot.type) {
    error = "the snapshot is of a device of type " + type_text(snapshot.type) + ", not " + type_text(*expected_type);
    return std::nullopt;
  }
  if (!snapshot_supported(snapshot.type)) {
    error = "no snapshot of a device of type " + type_text(snapshot.type) + " can be recalled";
    return std::nullopt;
  }
  if (!read_matrix_routes(*root, snapshot.matrix_routes, error)) return std::nullopt;
  return snapshot;
}

}  // namespace vela
