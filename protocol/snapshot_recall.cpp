#include "snapshot_recall.h"

#include "device_records.h"
#include "snapshot_family.h"

namespace vela {

Snapshot take_snapshot(const DeviceRecords& records, std::uint8_t type, std::uint8_t id, std::string name,
                       std::string taken) {
  Snapshot snapshot;
  snapshot.name = std::move(name);
  snapshot.taken = std::move(taken);
  snapshot.type = type;
  snapshot.id = id;
  if (const SnapshotFamily* family = snapshot_family(type)) family->take(records, snapshot);
  return snapshot;
}

std::vector<std::string> snapshot_changes(const Snapshot& snapshot, const DeviceRecords& records) {
  const SnapshotFamily* family = snapshot_family(snapshot.type);
  return family ? family->changes(snapshot, records) : std::vector<std::string>{};
}

std::vector<RecallStep> recall_steps(LinkSession& link, DeviceRecords& records, RecordChanges& changes,
                                     const Snapshot& snapshot) {
  const SnapshotFamily* family = snapshot_family(snapshot.type);
  return family ? family->steps(link, records, changes, snapshot) : std::vector<RecallStep>{};
}

bool recall_needs_panel_record(const Snapshot& snapshot) {
  const SnapshotFamily* family = snapshot_family(snapshot.type);
  return family && family->needs_panel_record;
}

RecallReport run_recall_steps(const std::vector<RecallStep>& steps,
                              const std::function<void(std::size_t, std::size_t)>& progress) {
  RecallReport report;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!steps[i].send()) {
      for (std::size_t rest = i; rest < steps.size(); ++rest) report.not_applied.push_back(steps[rest].what);
      break;
    }
    report.applied.push_back(steps[i].what);
    if (progress) progress(i + 1, steps.size());
  }
  return report;
}

}  // namespace vela
