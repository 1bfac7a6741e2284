/*
 * Finds the SnapshotFamily of a device type by asking each family in the table in turn. The first
 * whose `handles` accepts the type is returned, and null means the type has no snapshots.
 */
#include "snapshot_family.h"

namespace vela {

const SnapshotFamily* snapshot_family(std::uint8_t type) {
  static const SnapshotFamily* const families[] = {
      &matrix_snapshot_family(),
      &multiviewer_snapshot_family(),
      &show_mode_snapshot_family(),
      &switcher_snapshot_family(),
  };
  for (const SnapshotFamily* family : families)
    if (family->handles(type)) return family;
  return nullptr;
}

}  // namespace vela
