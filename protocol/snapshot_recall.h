#pragma once
// Taking a snapshot of a device's record and recalling one: what a recall
// would change, and the steps that send it, run in order until the first
// that does not leave.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "snapshot.h"

namespace vela {

class LinkSession;
class RecordChanges;
struct DeviceRecords;

// One command (or a few that belong together) of a recall: `what` says it
// to the operator, `send` sends it, changes the record as the page's own
// action does, and returns whether it left.
struct RecallStep {
  std::string what;
  std::function<bool()> send;
};

struct RecallReport {
  std::vector<std::string> applied;      // the steps that left, in order
  std::vector<std::string> not_applied;  // the first that did not, then the rest
  bool complete() const { return not_applied.empty(); }
};

// A snapshot of the device of `type` and `id` from its records. The type
// must have snapshots (snapshot_supported).
Snapshot take_snapshot(const DeviceRecords& records, std::uint8_t type, std::uint8_t id, std::string name,
                       std::string taken);

// What recalling the snapshot would change against the record, one line a
// change; empty when it would change nothing the record knows of.
std::vector<std::string> snapshot_changes(const Snapshot& snapshot, const DeviceRecords& records);

// The steps that recall the snapshot through `link` to the current device,
// whose records are `records`.
std::vector<RecallStep> recall_steps(LinkSession& link, DeviceRecords& records, RecordChanges& changes,
                                     const Snapshot& snapshot);

// Whether recalling the snapshot builds on the panel's record (so vela-ctl,
// which keeps none, cannot do it).
bool recall_needs_panel_record(const Snapshot& snapshot);

// A recall under way, a step at a time: each `run_next` sends one step, and
// the first that does not leave ends the recall with it and every step after
// it not applied.
class RecallCursor {
 public:
  explicit RecallCursor(std::vector<RecallStep> steps) : m_steps(std::move(steps)) {}
  // Sends the next step; false once the recall is over (before or by it).
  bool run_next();
  bool finished() const { return m_finished; }
  std::size_t done() const { return m_report.applied.size(); }
  std::size_t total() const { return m_steps.size(); }
  const RecallReport& report() const { return m_report; }

 private:
  std::vector<RecallStep> m_steps;
  RecallReport m_report;
  bool m_finished = false;
};

// Runs the steps in order and stops at the first that does not leave;
// `progress` (when given) hears (steps done, total) after each that left.
RecallReport run_recall_steps(std::vector<RecallStep> steps,
                              const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace vela
