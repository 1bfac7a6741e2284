/*
 * Writes a Snapshot as JSON text and reads one back with checks. This file handles the common
 * fields (version, name, taken, device type and id). The device's own part goes to the
 * SnapshotFamily found for the type code, stored under that family's key. Reading checks the
 * fields in a fixed order and stops at the first failure, leaving one reason in `error`.
 * snapshot_device_type looks only at the type, so a listing can skip other devices' files before
 * reading them fully.
 */
#include "snapshot.h"

#include <cstdio>
#include <ctime>

#include "device_types.h"
#include "hex_text.h"
#include "json_value.h"
#include "snapshot_family.h"
#include "snapshot_json.h"

namespace vela {
namespace {

// Type codes are written as "0x" and two upper-case hex digits, so 129 becomes "0x81";
// read_type_text reads that form back.
std::string type_text(std::uint8_t type) {
  char text[8];
  std::snprintf(text, sizeof text, "0x%02X", type);
  return text;
}

// "0x81" (either case) as a type code.
std::optional<std::uint8_t> read_type_text(const std::string& text) {
  // Exactly four characters are required, which refuses "0x8" and "0x081". The size check on the
  // parsed bytes then makes the code a single byte.
  if (text.size() != 4 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) return std::nullopt;
  const auto bytes = try_parse_hex(text.substr(2));
  if (!bytes || bytes->size() != 1) return std::nullopt;
  return bytes->front();
}

// A family's part, its later lines indented to sit inside the file's object.
std::string indented(const std::string& part) {
  std::string out;
  for (char c : part) {
    out.push_back(c);
    // Puts two spaces after every newline, so a part written with no leading indentation sits one
    // level inside the top-level object. Its first line follows the key on the same line.
    if (c == '\n') out += "  ";
  }
  return out;
}

}  // namespace

bool snapshot_supported(std::uint8_t type) { return snapshot_family(type) != nullptr; }

std::string snapshot_time_now() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r gives UTC, which matches the trailing 'Z' in the format. The 20-character result fits
  // the 32-byte buffer.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

std::string snapshot_to_json(const Snapshot& snapshot) {
  const SnapshotFamily* family = snapshot_family(snapshot.type);
  // A type with no family writes no part. snapshot_from_json refuses such a file, because it finds
  // no family for the type.
  const std::string part = family ? ",\n  \"" + std::string(family->key) + "\": " + indented(family->to_json(snapshot)) : "";
  // The name and taken text go through utf8_json_string, so quotes or control characters in an
  // operator's name stay inside the JSON string.
  return "{\n  \"version\": " + std::to_string(kSnapshotVersion) + ",\n  \"name\": " + utf8_json_string(snapshot.name) +
         ",\n  \"taken\": " + utf8_json_string(snapshot.taken) + ",\n  \"device\": {\"type\": \"" +
         type_text(snapshot.type) + "\", \"id\": " + std::to_string(snapshot.id) +
         "}" + part + "\n}\n";
}

std::optional<std::uint8_t> snapshot_device_type(const std::string& text) {
  // Any parse failure, a missing device or type, or a type that is not a string gives nothing. The
  // rest of the file is not checked.
  const auto root = parse_json(text);
  const JsonValue* device = root ? root->member("device") : nullptr;
  const JsonValue* type = device ? device->member("type") : nullptr;
  if (!type || type->kind != JsonValue::Kind::String) return std::nullopt;
  return read_type_text(type->text);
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
  const JsonValue* version = snapshot_field(*root, "version", JsonValue::Kind::Number, "", error);
  if (!version) return std::nullopt;
  // Any version from 1 up to kSnapshotVersion is read with this same code. A larger one is refused
  // just below.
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
  // Each lookup runs only when the one before it succeeded. So `error` holds the reason of the
  // first missing or mistyped field, and a null id stands for every failure.
  const JsonValue* name = snapshot_field(*root, "name", JsonValue::Kind::String, "", error);
  const JsonValue* taken = name ? snapshot_field(*root, "taken", JsonValue::Kind::String, "", error) : nullptr;
  const JsonValue* device = taken ? snapshot_field(*root, "device", JsonValue::Kind::Object, "", error) : nullptr;
  const JsonValue* type = device ? snapshot_field(*device, "type", JsonValue::Kind::String, " of the device", error) : nullptr;
  const JsonValue* id = type ? snapshot_field(*device, "id", JsonValue::Kind::Number, " of the device", error) : nullptr;
  if (!id) return std::nullopt;
  snapshot.name = name->text;
  snapshot.taken = taken->text;
  const auto type_code = read_type_text(type->text);
  // The id must be a whole number from 0 to 255 so that it fits the uint8_t field.
  const auto id_number = id->whole_number(0, 255);
  if (!type_code || !id_number) {
    error = !type_code ? "the snapshot's device type \"" + type->text + "\" is not a type code like \"0x81\""
                       : std::string("the snapshot's device id is not a number from 0 to 255");
    return std::nullopt;
  }
  snapshot.type = *type_code;
  snapshot.id = static_cast<std::uint8_t>(*id_number);
  // The type is compared before the family part is read. A snapshot of another device type is
  // therefore refused for its type, not for a missing family member.
  if (expected_type && *expected_type != snapshot.type) {
    error = "the snapshot is of a device of type " + type_text(snapshot.type) + ", not " + type_text(*expected_type);
    return std::nullopt;
  }
  const SnapshotFamily* family = snapshot_family(snapshot.type);
  if (!family) {
    error = "no snapshot of a device of type " + type_text(snapshot.type) + " can be recalled";
    return std::nullopt;
  }
  // The family's part must be an object under the family's key. family->from_json then fills the
  // snapshot and may refuse with its own reason.
  const JsonValue* part = snapshot_field(*root, family->key, JsonValue::Kind::Object, "", error);
  if (!part || !family->from_json(*part, snapshot, error)) return std::nullopt;
  return snapshot;
}

}  // namespace vela
