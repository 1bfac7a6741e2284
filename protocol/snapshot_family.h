#pragma once
// What each device family gives the snapshots: the part of the file that is
// its own, how it is taken from the family's record, what recalling it would
// change, and the steps that send it. The snapshot file, the panel's save
// and recall and vela-ctl reach a family only through this table, so a new
// family is one more entry.
#include <cstdint>
#include <string>
#include <vector>

#include "snapshot.h"
#include "snapshot_recall.h"

namespace vela {

struct JsonValue;

struct SnapshotFamily {
  // The member of the snapshot file that holds the family's part
  // ("matrix", "multiviewer", ...).
  const char* key;
  bool (*handles)(std::uint8_t type);
  // The JSON value of the family's part, on one or more lines, with no
  // leading indentation.
  std::string (*to_json)(const Snapshot& snapshot);
  // Reads the family's part; false with the reason in `error` when it is
  // not as written.
  bool (*from_json)(const JsonValue& part, Snapshot& snapshot, std::string& error);
  // Fills the family's part from the record of one device.
  void (*take)(const DeviceRecords& records, Snapshot& snapshot);
  // One line per thing the recall would change against the record.
  std::vector<std::string> (*changes)(const Snapshot& snapshot, const DeviceRecords& records);
  // The steps that give the device the snapshot's state, in a safe order.
  std::vector<RecallStep> (*steps)(LinkSession& link, DeviceRecords& records, RecordChanges& changes,
                                   const Snapshot& snapshot);
  // Whether its recall builds on what the panel's record holds (vela-ctl,
  // which keeps no record, refuses such snapshots).
  bool needs_panel_record;
};

// The family of a device type; nothing for a type without snapshots.
const SnapshotFamily* snapshot_family(std::uint8_t type);

const SnapshotFamily& matrix_snapshot_family();
const SnapshotFamily& multiviewer_snapshot_family();
const SnapshotFamily& show_mode_snapshot_family();
const SnapshotFamily& switcher_snapshot_family();

}  // namespace vela
