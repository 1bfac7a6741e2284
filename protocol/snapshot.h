#pragma once
// A snapshot: a device's state saved under a name, to be recalled later to
// the same device or another of its type. The JSON text of a snapshot file
// and its checks; where files live is snapshot_files.h.
#include <cstdint>
#include <optional>
#include <string>

#include "matrix_state.h"
#include "multiviewer_snapshot.h"
#include "switcher_snapshot.h"

namespace vela {

// The snapshot format this build writes; a file of a later version is
// refused, not guessed at.
inline constexpr int kSnapshotVersion = 1;

struct Snapshot {
  std::string name;
  std::string taken;        // UTC, "2026-12-13T01:02:03Z"
  std::uint8_t type = 0;    // device type code
  std::uint8_t id = 0;      // device id
  // The matrix's routes as the panel last applied them: entry j - 1 is the
  // input on output j; 0 for an output the panel never routed.
  MatrixRoutes matrix_routes{};
  // The RK2207's (0..16) or the LM5530's (0..15) show mode.
  std::uint8_t show_mode = 0;
  SwitcherSnapshot switcher;
  // The multiviewer's layout, windows and settings.
  MultiviewerSnapshot multiviewer;

  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Whether this build has a snapshot format for the device type.
bool snapshot_supported(std::uint8_t type);

// A matrix snapshot of what the record says was applied.
Snapshot take_matrix_snapshot(const MatrixState& state, std::uint8_t type, std::uint8_t id, std::string name,
                              std::string taken);

// The current time as a snapshot's "taken" text.
std::string snapshot_time_now();

std::string snapshot_to_json(const Snapshot& snapshot);

// The device type a snapshot's text names, when it is JSON with a device
// type code, whatever else it holds or lacks.
std::optional<std::uint8_t> snapshot_device_type(const std::string& text);

// Reads a snapshot's JSON text. Refused, with the reason in `error`: text
// that is not JSON, a missing or mistyped field, a later version, a device
// type with no snapshot format, or (when `expected_type` is given) a
// snapshot of another device type.
std::optional<Snapshot> snapshot_from_json(const std::string& text, std::optional<std::uint8_t> expected_type,
                                           std::string& error);

}  // namespace vela
