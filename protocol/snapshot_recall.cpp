/*
 * Passes taking, comparing and recalling a snapshot to the family of its type, and runs the recall
 * steps one at a time. A type with no family gives no changes and no steps, and take_snapshot
 * fills only the common fields. RecallCursor takes its position from the count of applied steps,
 * so it needs no separate index.
 */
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

bool RecallCursor::run_next() {
  if (m_finished) return false;
  // The next step's index is the number applied so far. This holds because a step is added to
  // `applied` only when it left.
  const std::size_t next = m_report.applied.size();
  if (next == m_steps.size()) {
    m_finished = true;
    return false;
  }
  if (!m_steps[next].send()) {
    // The failed step and every step after it are recorded as not applied, and the cursor
    // finishes. Later calls return false at once.
    for (std::size_t rest = next; rest < m_steps.size(); ++rest) m_report.not_applied.push_back(m_steps[rest].what);
    m_finished = true;
    return false;
  }
  m_report.applied.push_back(m_steps[next].what);
  return true;
}

RecallReport run_recall_steps(std::vector<RecallStep> steps,
                              const std::function<void(std::size_t, std::size_t)>& progress) {
  RecallCursor cursor(std::move(steps));
  while (cursor.run_next()) {
    // Progress is reported only after a step that left. It is not called for a failed step, nor at
    // all when there are no steps.
    if (progress) progress(cursor.done(), cursor.total());
  }
  return cursor.report();
}

}  // namespace vela
