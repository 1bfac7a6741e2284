// The matrix's part of a snapshot: the routes the panel last applied, one
// per output, recalled as routing texts, inputs ascending.
#include "device_records.h"
#include "device_types.h"
#include "matrix_exchanges.h"
#include "matrix_recall.h"
#include "record_changes.h"
#include "snapshot_family.h"
#include "snapshot_json.h"

namespace vela {
namespace {

// Both matrix device types share this one family.
bool handles(std::uint8_t type) { return type == device_type::kMatrix || type == device_type::kMatrixB; }

std::string to_json(const Snapshot& snapshot) {
  std::string routes;
  for (std::uint8_t input : snapshot.matrix_routes) {
    if (!routes.empty()) routes += ", ";
    // An output with no route (0) is written as JSON null. For example, routes {3, 0, …} give "[3,
    // null, …]".
    routes += input == 0 ? "null" : std::to_string(input);
  }
  return "{\"routes\": [" + routes + "]}";
}

bool from_json(const JsonValue& part, Snapshot& snapshot, std::string& error) {
  const JsonValue* list = snapshot_field(part, "routes", JsonValue::Kind::Array, " of the matrix", error);
  if (!list) return false;
  MatrixRoutes& routes = snapshot.matrix_routes;
  // The list must hold exactly one entry per output. A list of any other length is refused before
  // any route is written.
  if (list->items.size() != routes.size()) {
    error = "the matrix snapshot has " + std::to_string(list->items.size()) + " routes, not " +
            std::to_string(routes.size());
    return false;
  }
  for (std::size_t j = 0; j < routes.size(); ++j) {
    const JsonValue& entry = list->items[j];
    // A null reads back as 0, which reverses what to_json writes.
    if (entry.kind == JsonValue::Kind::Null) {
      routes[j] = 0;
      continue;
    }
    const auto input = entry.whole_number(1, matrix::kInputCount);
    if (!input) {
      error = "the route of output " + std::to_string(j + 1) + " is not an input 1..8 or null";
      // A bad entry stops the read here. The routes already written for earlier outputs stay in
      // the snapshot.
      return false;
    }
    routes[j] = static_cast<std::uint8_t>(*input);
  }
  return true;
}

// The routes last sent are taken, not the marked ones, so a snapshot holds what the device was
// last told.
void take(const DeviceRecords& records, Snapshot& snapshot) { snapshot.matrix_routes = records.matrix.m_sent_routes; }

std::string input_text(std::uint8_t input) {
  return input == 0 ? std::string("not routed this run") : "input " + std::to_string(input);
}

std::vector<std::string> changes(const Snapshot& snapshot, const DeviceRecords& records) {
  std::vector<std::string> lines;
  for (int j = 0; j < matrix::kOutputCount; ++j) {
    const std::uint8_t wanted = snapshot.matrix_routes[static_cast<std::size_t>(j)];
    const std::uint8_t now = records.matrix.m_sent_routes[static_cast<std::size_t>(j)];
    // Outputs the snapshot leaves unrouted are skipped, because recall sends nothing for them. For
    // example, wanted 3 and now 0 give "Output 1: not routed this run → input 3".
    if (wanted == 0 || wanted == now) continue;
    lines.push_back("Output " + std::to_string(j + 1) + ": " + input_text(now) + " \u2192 " + input_text(wanted));
  }
  return lines;
}

std::vector<RecallStep> steps(LinkSession& link, DeviceRecords& records, RecordChanges& record_changes,
                              const Snapshot& snapshot) {
  std::vector<RecallStep> list;
  for (std::string& text : matrix_recall_texts(snapshot.matrix_routes)) {
    // `text` is captured by value because the vector from matrix_recall_texts is a temporary that
    // is gone after the loop. link, records and record_changes are captured by reference, so they
    // must outlive the steps.
    list.push_back({text, [&link, &records, &record_changes, text] {
                      // A text that did not leave returns false and announces nothing.
                      if (!matrix_exchanges::send_route_text(link, records.matrix, text)) return false;
                      record_changes.changed(RecordPart::Matrix);
                      return true;
                    }});
  }
  return list;
}

}  // namespace

const SnapshotFamily& matrix_snapshot_family() {
  static const SnapshotFamily family{"matrix", handles, to_json, from_json, take, changes, steps, false};
  return family;
}

Snapshot take_matrix_snapshot(const MatrixState& state, std::uint8_t type, std::uint8_t id, std::string name,
                              std::string taken) {
  DeviceRecords records;
  records.matrix = state;
  // The state is copied into otherwise default records, so take_snapshot receives a DeviceRecords
  // whose matrix part is this state.
  return take_snapshot(records, type, id, std::move(name), std::move(taken));
}

}  // namespace vela
