#pragma once
// The parts of a multiviewer snapshot that are handled alike: the four
// colour lists of the windows and the on/off settings. The file, the take,
// the changes and the recall go through these tables in their order.
#include <array>
#include <cstdint>

#include "multiviewer_snapshot.h"

namespace vela {

class LinkSession;
class RecordChanges;

namespace multiviewer_snapshot_parts {

struct ColourList {
  const char* key;   // a window's member in the file
  const char* name;  // to the operator ("label text colour")
  std::optional<std::uint8_t> MultiviewerWindowSnapshot::*colour;
  std::uint8_t (MultiviewerSettings::*record)[multiviewer::kWindowCount];
  std::uint8_t command_code;
};
extern const std::array<ColourList, 4> kColourLists;

struct Switch {
  const char* key;   // the multiviewer's member in the file
  const char* name;  // to the operator ("border")
  bool MultiviewerSnapshot::*value;
  std::uint8_t MultiviewerSettings::*record;
  // The settings change a page makes for it; true when its frame left.
  bool (*send)(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value);
};
// In the order a recall sends them: the lock last, as a locked device may
// refuse what would follow it.
extern const std::array<Switch, 5> kSwitches;

}  // namespace multiviewer_snapshot_parts
}  // namespace vela
