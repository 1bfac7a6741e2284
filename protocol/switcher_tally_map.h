#pragma once
// Which multiviewer input carries each switcher source, for the multiviewer
// tally that follows the switcher. Without a file source n is on input n.
// The file, one rule a line:
//
//   # a comment; blank lines are skipped
//   SWITCHER_INPUT MULTIVIEWER_INPUT
//                  switcher source SWITCHER_INPUT (1 to 12: cameras 1 to
//                  10, 11 black, 12 MP1) is on multiviewer input
//                  MULTIVIEWER_INPUT (1 to 16)
//
// With a file, a source no line names is on no input: its windows stay in
// their own colour. A source named twice is an error.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace vela {

struct SwitcherTallyMap {
  bool from_file = false;
  std::map<std::uint8_t, std::uint8_t> inputs;  // switcher source -> multiviewer input
  // The multiviewer input of switcher source `source`; 0 for none (and for
  // source 0, no source).
  std::uint8_t multiviewer_input(std::uint8_t source) const;
  friend bool operator==(const SwitcherTallyMap&, const SwitcherTallyMap&) = default;
};

struct SwitcherTallyMapRead {
  std::optional<SwitcherTallyMap> map;  // nothing when a line is wrong
  std::string error;                    // "line 2: switcher input 13 is not 1 to 12"
};

SwitcherTallyMapRead read_switcher_tally_map(std::string_view text);

}  // namespace vela
