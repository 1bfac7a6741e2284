#pragma once
// Where snapshot files live and how they are written and read: one JSON file
// per snapshot in $XDG_DATA_HOME/vela-panel/snapshots/ (by default
// ~/.local/share/vela-panel/snapshots/). A file is written whole or not at
// all: to a temporary file in the same folder, synced, then renamed.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "snapshot.h"

namespace vela {

// The snapshot folder from the environment; empty when neither
// XDG_DATA_HOME nor HOME is set.
std::string snapshot_folder();

// The file a snapshot of this name is saved in: the name with every
// character but letters, digits, '-' and '_' made '_', then ".json".
std::string snapshot_file_name(const std::string& name);

// Writes the snapshot to `path`, creating its folder. A crash or an error
// at any point leaves the file that was there before whole. `before_rename`
// runs once the temporary file is written and synced (a test stops there).
// False with the reason in `error` when the file was not replaced.
bool save_snapshot_file(const std::string& path, const Snapshot& snapshot, std::string& error,
                        const std::function<void()>& before_rename = {});

// Reads a snapshot file (see snapshot_from_json for what is refused; a file
// that cannot be read is refused too).
std::optional<Snapshot> load_snapshot_file(const std::string& path, std::optional<std::uint8_t> expected_type,
                                           std::string& error);

// A file of the snapshot folder as a list shows it: the snapshot read from
// it, or why it was refused.
struct SnapshotFileEntry {
  std::string path;
  std::optional<Snapshot> snapshot;
  std::string error;  // when refused
};

// The snapshots in `folder` for a device of `type`, by name, then the files
// that were refused (by file name) with their reasons. Snapshots of other
// device types are left out; a missing folder lists nothing.
std::vector<SnapshotFileEntry> list_snapshot_files(const std::string& folder, std::uint8_t type);

}  // namespace vela
