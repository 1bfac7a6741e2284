// The show-mode devices' part of a snapshot (the RK2207 and the LM5530):
// the show mode the record holds, recalled in one show-mode set.
#include "device_records.h"
#include "device_types.h"
#include "lm5530_exchanges.h"
#include "lm5530_protocol.h"
#include "record_changes.h"
#include "rk2207_exchanges.h"
#include "rk2207_show_modes.h"
#include "snapshot_family.h"
#include "snapshot_json.h"

namespace vela {
namespace {

// Claims both show-mode device types, so one family serves the two. Every function below uses
// is_rk2207 to pick what differs between them.
bool handles(std::uint8_t type) { return type == device_type::kRk2207 || type == device_type::kLm5530; }

bool is_rk2207(const Snapshot& snapshot) { return snapshot.type == device_type::kRk2207; }

// The highest show mode accepted: the RK2207's stacked mode, or for the LM5530 one below its mode
// count. from_json refuses any larger number.
int last_mode(const Snapshot& snapshot) { return is_rk2207(snapshot) ? rk2207::kStackedMode : lm5530::kModeCount - 1; }

// The part is a single line, e.g. {"mode": 3} for show mode 3, so indented() in snapshot.cpp has
// nothing to change.
std::string to_json(const Snapshot& snapshot) { return "{\"mode\": " + std::to_string(snapshot.show_mode) + "}"; }

bool from_json(const JsonValue& part, Snapshot& snapshot, std::string& error) {
  const JsonValue* mode = snapshot_field(part, "mode", JsonValue::Kind::Number, " of the show", error);
  if (!mode) return false;
  // The bound depends on snapshot.type, so the type must already be set when from_json runs, as
  // snapshot_from_json does.
  const auto number = mode->whole_number(0, last_mode(snapshot));
  if (!number) {
    error = "the show mode is not a whole number from 0 to " + std::to_string(last_mode(snapshot));
    return false;
  }
  snapshot.show_mode = static_cast<std::uint8_t>(*number);
  return true;
}

// The record's show mode and what the panel knows of it.
struct RecordedMode {
  std::uint8_t mode;
  bool known;
};

// Picks the RK2207 or LM5530 record by the snapshot's type. `known` comes from the record's
// show-mode origin, so changes() can tell a matching mode from an unknown one.
RecordedMode recorded_mode(const Snapshot& snapshot, const DeviceRecords& records) {
  if (is_rk2207(snapshot)) return {records.rk2207.show_mode, records.rk2207.show_mode_origin.known()};
  return {records.lm5530.show_mode, records.lm5530.show_mode_origin.known()};
}

void take(const DeviceRecords& records, Snapshot& snapshot) {
  snapshot.show_mode = recorded_mode(snapshot, records).mode;
}

std::vector<std::string> changes(const Snapshot& snapshot, const DeviceRecords& records) {
  const RecordedMode now = recorded_mode(snapshot, records);
  // Setting a mode that is already recorded as known changes nothing. An unknown recorded mode is
  // always listed, e.g. "Show mode: not known → 4".
  if (now.known && now.mode == snapshot.show_mode) return {};
  const std::string before = now.known ? std::to_string(now.mode) : std::string("not known");
  return {"Show mode: " + before + " \u2192 " + std::to_string(snapshot.show_mode)};
}

// The RK2207 page's key press: the mode, its picture-in-picture rule and
// the preview's windows, once the set left.
bool send_rk2207_mode(LinkSession& link, DeviceRecords& records, std::uint8_t mode) {
  // The record is changed only after the send left. A failed send leaves the recorded mode,
  // picture-in-picture settings and window slots as they were.
  if (!rk2207_exchanges::send_show_mode(link, mode)) return false;
  records.rk2207.show_mode = mode;
  rk2207::apply_pip_rule(records.rk2207, mode);
  records.rk2207.show_mode_origin.mark_sent();
  records.rk2207_window_slots = rk2207::show_mode_slots(mode);
  return true;
}

// The LM5530 page's key press, once the set left.
bool send_lm5530_mode(LinkSession& link, DeviceRecords& records, std::uint8_t mode) {
  // As for the RK2207, the LM5530 record and its window slots are updated only once the set left.
  if (!lm5530_exchanges::send_show_mode(link, mode)) return false;
  records.lm5530.show_mode = mode;
  records.lm5530.window_slots = lm5530::show_mode_slots(mode);
  records.lm5530.show_mode_origin.mark_sent();
  return true;
}

std::vector<RecallStep> steps(LinkSession& link, DeviceRecords& records, RecordChanges& record_changes,
                              const Snapshot& snapshot) {
  const std::uint8_t mode = snapshot.show_mode;
  // Both send functions have the same signature, so the choice is a plain function pointer that
  // the step copies.
  const auto send = is_rk2207(snapshot) ? send_rk2207_mode : send_lm5530_mode;
  // Returns a single step. The lambda keeps link, records and record_changes by reference, so they
  // must outlive the step until it runs. ShowMode is marked changed only when the send left.
  return {{"Show mode " + std::to_string(mode), [&link, &records, &record_changes, send, mode] {
             if (!send(link, records, mode)) return false;
             record_changes.changed(RecordPart::ShowMode);
             return true;
           }}};
}

}  // namespace

const SnapshotFamily& show_mode_snapshot_family() {
  static const SnapshotFamily family{"show", handles, to_json, from_json, take, changes, steps, false};
  return family;
}

}  // namespace vela
