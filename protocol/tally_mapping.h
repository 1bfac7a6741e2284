#pragma once
// Which multiviewer windows show the label and tally of each under-monitor
// display (the display address of 3.1, the display index of 5.0, both
// counted from 0). The mapping is a small text file, one rule a line:
//
//   # a comment; blank lines are skipped
//   default every        a display no line names goes to window N + 1 of
//                        every multiviewer (N the display on the wire); the
//                        rule when the file does not say
//   default off          a display no line names goes nowhere
//   DISPLAY MULTIVIEWER WINDOW
//                        display DISPLAY (0 to 65534) goes to window WINDOW
//                        (1 to 16) of MULTIVIEWER: its type and id in hex as
//                        the device list shows them (a1:3), or its name in
//                        the list, in double quotes when it holds spaces
//
// A display may be named on several lines (several windows show it); a
// display named on a line no longer goes to the default windows. Example:
//
//   default off
//   0 a1:3 1
//   1 "Gallery 2" 5
//   1 a4:1 2
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vela {

// A multiviewer of the device list, as the mapping names it.
struct MultiviewerTarget {
  std::uint8_t type = 0;
  std::uint8_t id = 0;
  std::string name;
  friend bool operator==(const MultiviewerTarget&, const MultiviewerTarget&) = default;
};

struct MultiviewerName {
  // Type and id when the file named them, else the list name.
  std::optional<std::uint8_t> type;
  std::uint8_t id = 0;
  std::string name;
  bool names(const MultiviewerTarget& target) const;
  friend bool operator==(const MultiviewerName&, const MultiviewerName&) = default;
};

struct TallyRoute {
  std::uint16_t display = 0;
  MultiviewerName multiviewer;
  std::uint8_t window = 1;
  friend bool operator==(const TallyRoute&, const TallyRoute&) = default;
};

struct TallyMapping {
  bool default_every = true;
  std::vector<TallyRoute> routes;
  friend bool operator==(const TallyMapping&, const TallyMapping&) = default;
};

struct TallyMappingRead {
  std::optional<TallyMapping> mapping;  // nothing when a line is wrong
  std::string error;                    // "line 3: window 17 is not 1 to 16"
};

TallyMappingRead read_tally_mapping(std::string_view text);

}  // namespace vela
