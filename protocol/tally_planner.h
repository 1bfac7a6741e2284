#pragma once
// Turns under-monitor display messages into the multiviewer commands that
// show them: a window's label (the label text command, as the window label
// change sends it) and its label background (the label background colour
// command): red for program, green for preview, the window's configured
// colour otherwise. A command is planned only when the window's label or
// colour differs from what was last handed out for it, and planned commands
// wait in a queue the caller drains a few at a time, so a burst of messages
// cannot flood a device: a window's newer state replaces its command still
// waiting, in its place in the queue.
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "frame.h"
#include "multiviewer_tables.h"
#include "tally_mapping.h"
#include "tsl_umd.h"

namespace vela {

struct WindowCommand {
  enum class Kind : std::uint8_t { Label, LabelBackground };
  std::uint8_t type = 0;  // the multiviewer
  std::uint8_t id = 0;
  std::uint8_t window = 1;  // 1 to 16
  Kind kind = Kind::Label;
  std::u16string label;     // Kind::Label
  std::uint8_t colour = 0;  // Kind::LabelBackground: a colour table index
  std::uint8_t code() const;
  Bytes payload() const;
  friend bool operator==(const WindowCommand&, const WindowCommand&) = default;
};

// A multiviewer the planner may drive, with the label background each
// window has when it shows neither program nor preview (the colours of the
// device's settings before tally first coloured them).
struct TallyMultiviewer {
  MultiviewerTarget target;
  std::array<std::uint8_t, multiviewer::kWindowCount> rest_colours{};
};

class TallyPlanner {
 public:
  // A window label holds what the labels tab lets the operator type; a
  // longer display label (5.0 carries up to two thousand bytes) is cut, so
  // the record never holds, nor the wire carries, more than a window shows.
  static constexpr std::size_t kLabelUnits = 10;

  TallyPlanner(TallyMapping mapping, std::vector<TallyMultiviewer> multiviewers);

  // Plans the commands that make the mapped windows show this message.
  void take(const tsl::DisplayMessage& message);
  // Plans the label background of window `window` (1 to 16) of `target`, one
  // of the multiviewers, for a window that shows program, preview or neither
  // (as the switcher's buses tell it); nothing for a multiviewer it has not.
  void take_window_tally(const MultiviewerTarget& target, std::uint8_t window, bool program, bool preview);
  // The multiviewers from now on (the device list changed); what was handed
  // out and what waits are kept.
  void set_multiviewers(std::vector<TallyMultiviewer> multiviewers);
  // At most `at_most` commands, oldest first; they count as sent.
  std::vector<WindowCommand> drain(std::size_t at_most);
  std::size_t queued() const { return queue_.size(); }

 private:
  struct Window {
    const TallyMultiviewer* multiviewer;
    std::uint8_t window;
  };
  using Key = std::tuple<std::uint8_t, std::uint8_t, std::uint8_t, WindowCommand::Kind>;
  static Key key_of(const WindowCommand& command);

  std::vector<Window> windows_of(std::uint16_t display) const;
  void plan(WindowCommand command);
  void plan_colour(const TallyMultiviewer& multiviewer, std::uint8_t window, bool program, bool preview);

  TallyMapping mapping_;
  std::vector<TallyMultiviewer> multiviewers_;
  std::deque<WindowCommand> queue_;
  std::map<Key, WindowCommand> sent_;  // the last command handed out for each window and kind
};

}  // namespace vela
