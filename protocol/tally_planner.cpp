/*
 * Plans multiviewer label and label-background commands, both from TSL display messages and from
 * per-window switcher tally. take asks windows_of which windows a display reaches, then plans a
 * label and a colour command for each. plan compares each command with sent_ (what drain last
 * handed out for the same multiviewer, window and kind) and with queue_, so at most one command
 * per key ever waits. drain moves commands from the front of the queue into sent_.
 */
#include "tally_planner.h"

#include <algorithm>
#include <string_view>

#include "device_types.h"
#include "multiviewer_protocol.h"

namespace vela {

namespace mv = multiviewer;

namespace {

std::uint8_t colour_named(std::string_view text) {
  const auto entry = std::find_if(mv::kColours.begin(), mv::kColours.end(),
                                  [text](const mv::ColourEntry& e) { return text == e.text; });
  return entry->index;
}

// Looked up once, by the table's text, when the program starts.
const std::uint8_t kProgramColour = colour_named("Red");
const std::uint8_t kPreviewColour = colour_named("Green");

}  // namespace

std::uint8_t WindowCommand::code() const {
  return kind == Kind::Label ? mv::code::kLabelText : mv::code::kLabelBackColour;
}

Bytes WindowCommand::payload() const {
  return kind == Kind::Label ? mv::label_text_payload(window, label) : mv::colour_payload(window, colour);
}

TallyPlanner::TallyPlanner(TallyMapping mapping, std::vector<TallyMultiviewer> multiviewers)
    : mapping_(std::move(mapping)), multiviewers_(std::move(multiviewers)) {}

TallyPlanner::Key TallyPlanner::key_of(const WindowCommand& command) {
  return {command.type, command.id, command.window, command.kind};
}

std::vector<TallyPlanner::Window> TallyPlanner::windows_of(std::uint16_t display) const {
  // The every-display index matches every route and, under default every, every window of every
  // multiviewer.
  const bool every_display = display == tsl::kTsl50Every;
  std::vector<Window> windows;
  bool named = false;
  for (const TallyRoute& route : mapping_.routes) {
    if (!every_display && route.display != display) continue;
    named = true;
    for (const TallyMultiviewer& multiviewer : multiviewers_) {
      // These pointers point into multiviewers_, so take uses them before anything can replace
      // that vector.
      if (route.multiviewer.names(multiviewer.target)) windows.push_back({&multiviewer, route.window});
    }
  }
  // A display named by any route skips the default windows. Example: under default every, an
  // unnamed display 2 goes to window 3 of each multiviewer that has at least three windows.
  if (!mapping_.default_every || (named && !every_display)) return windows;
  for (const TallyMultiviewer& multiviewer : multiviewers_) {
    // Capped by both the model's window count and kWindowCount.
    const int count = std::min<int>(model_window_count(multiviewer.target.type), mv::kWindowCount);
    if (every_display) {
      for (int window = 1; window <= count; ++window) {
        windows.push_back({&multiviewer, static_cast<std::uint8_t>(window)});
      }
    } else if (display + 1 <= count) {
      windows.push_back({&multiviewer, static_cast<std::uint8_t>(display + 1)});
    }
  }
  return windows;
}

void TallyPlanner::take(const tsl::DisplayMessage& message) {
  for (const Window& w : windows_of(message.index)) {
    const MultiviewerTarget& target = w.multiviewer->target;
    // The label is cut to kLabelUnits UTF-16 code units, so the value stored in sent_ matches the
    // text that goes on the wire.
    plan({target.type, target.id, w.window, WindowCommand::Kind::Label, message.label.substr(0, kLabelUnits), 0});
    plan_colour(*w.multiviewer, w.window, message.program, message.preview);
  }
}

void TallyPlanner::take_window_tally(const MultiviewerTarget& target, std::uint8_t window, bool program, bool preview) {
  // Needed because plan_colour reads rest_colours[window - 1].
  if (window < 1 || window > mv::kWindowCount) return;
  const auto multiviewer = std::find_if(multiviewers_.begin(), multiviewers_.end(),
                                        [&target](const TallyMultiviewer& m) { return m.target == target; });
  // The target must match in type, id and name.
  if (multiviewer != multiviewers_.end()) plan_colour(*multiviewer, window, program, preview);
}

void TallyPlanner::set_multiviewers(std::vector<TallyMultiviewer> multiviewers) {
  multiviewers_ = std::move(multiviewers);
}

void TallyPlanner::plan_colour(const TallyMultiviewer& multiviewer, std::uint8_t window, bool program, bool preview) {
  // Program wins when both flags are set.
  const std::uint8_t colour = program   ? kProgramColour
                              : preview ? kPreviewColour
                                        : multiviewer.rest_colours[window - 1];
  plan({multiviewer.target.type, multiviewer.target.id, window, WindowCommand::Kind::LabelBackground, {}, colour});
}

void TallyPlanner::plan(WindowCommand command) {
  const Key key = key_of(command);
  const auto sent = sent_.find(key);
  const bool already_shown = sent != sent_.end() && sent->second == command;
  const auto waiting =
      std::find_if(queue_.begin(), queue_.end(), [&key](const WindowCommand& queued) { return key_of(queued) == key; });
  // If a command for this key is waiting, either drop it (the new state equals what was sent) or
  // replace it where it stands in the queue. Otherwise, append only if the new state differs from
  // what was sent.
  if (waiting != queue_.end()) {
    if (already_shown) {
      queue_.erase(waiting);  // back to what the window shows: nothing to send
    } else {
      *waiting = std::move(command);
    }
  } else if (!already_shown) {
    queue_.push_back(std::move(command));
  }
}

std::vector<WindowCommand> TallyPlanner::drain(std::size_t at_most) {
  std::vector<WindowCommand> out;
  while (!queue_.empty() && out.size() < at_most) {
    // A command counts as sent once it is handed out, whether or not the caller delivers it.
    sent_[key_of(queue_.front())] = queue_.front();
    out.push_back(std::move(queue_.front()));
    queue_.pop_front();
  }
  return out;
}

}  // namespace vela
