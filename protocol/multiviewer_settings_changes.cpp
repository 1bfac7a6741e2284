/*
 * Applies multiviewer settings changes. Most functions store the new value in the state first,
 * send the command through multiviewer_exchanges::send, and only after a frame left recompute the
 * box lists that derive from it and mark the settings as sent. Every public function announces the
 * settings part at its end, sent or not, and returns whether the frame left. switch_display and
 * set_setting hold the two shared shapes: a display switch with its own box recomputation, and a
 * plain byte with none. Layout, output resolution, window colours and defaults each handle their
 * own cases.
 */
#include "multiviewer_settings_changes.h"

#include <algorithm>

#include "diagnostics.h"
#include "multiviewer_device_rules.h"
#include "multiviewer_exchanges.h"
#include "multiviewer_preview.h"
#include "multiviewer_protocol.h"
#include "record_changes.h"

namespace vela::multiviewer_settings_changes {
namespace {

namespace mv = multiviewer;

using DisplaySetter = void (MultiviewerState::*)(std::uint8_t);
using Recomputation = void (*)(MultiviewerState&);

// `store` is a MultiviewerState member function, and `recompute` is the one box list that the
// switch drives, so the three display switches differ only in these arguments.
bool switch_display(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t command_code,
                    DisplaySetter store, Recomputation recompute, std::uint8_t value) {
  (state.*store)(value);
  // The value was stored before this send. A frame that did not leave therefore leaves the new
  // value in the record without recomputing its boxes or marking the origin sent.
  const bool sent = multiviewer_exchanges::send(link, command_code, mv::switch_payload(value));
  if (sent) {
    recompute(state);
    state.settings_origin.mark_sent();
  }
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

// `field` points into MultiviewerSettings, so only that byte and the origin change; no box list
// follows these settings.
bool set_setting(LinkSession& link, MultiviewerState& state, RecordChanges& changes,
                 std::uint8_t MultiviewerSettings::*field, std::uint8_t command_code, std::uint8_t value) {
  state.m_settings.*field = value;
  const bool sent = multiviewer_exchanges::send(link, command_code, mv::switch_payload(value));
  if (sent) state.settings_origin.mark_sent();
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

}  // namespace

bool send_layout(LinkSession& link, MultiviewerState& state, RecordChanges& changes, int index) {
  // The index is stored even when layout_at refuses it. In that case nothing is sent, and the
  // function only announces and returns false.
  state.m_settings.mode_type = static_cast<std::uint8_t>(index);
  const std::optional<mv::LayoutEntry> layout = mv::layout_at(index);
  if (!layout) {
    changes.changed(RecordPart::MultiviewerSettings);
    return false;
  }
  const bool sent = multiviewer_exchanges::send(link, mv::code::kLayout, mv::layout_payload(layout->code));
  if (sent) {
    // The boxes read the window rectangles, so the geometry goes first.
    mv::recompute_window_geometry(state);
    mv::recompute_label_boxes(state);
    mv::recompute_resolution_boxes(state);
    mv::recompute_meter_boxes(state);
    state.settings_origin.mark_sent();
  }
  // The window count comes from the layout's code and is set whether or not the frame left. It
  // therefore follows the chosen layout even when the device did not hear of it.
  state.m_layout_window_count = layout->code;
  diag("m_p_glo_main_set_or_get_dlg->m_cur_window_count = %d \n ", state.m_layout_window_count);
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

bool set_output_resolution(LinkSession& link, MultiviewerState& state, RecordChanges& changes, int position) {
  // As with the layout, the position is stored first. Because `&&` short-circuits, a position that
  // resolution_at refuses sends nothing and returns false.
  state.m_settings.resolution_type = static_cast<std::uint8_t>(position);
  const std::optional<mv::ResolutionEntry> resolution = mv::resolution_at(position);
  const bool sent = resolution && multiviewer_exchanges::send(link, mv::code::kOutputResolution,
                                                              mv::output_resolution_payload(resolution->code));
  if (sent) state.settings_origin.mark_sent();
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

bool set_resolution_labels(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value) {
  return switch_display(link, state, changes, mv::code::kResolutionLabelSwitch,
                        &MultiviewerState::set_resolution_display, mv::recompute_resolution_boxes, value);
}

bool set_meters(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value) {
  return switch_display(link, state, changes, mv::code::kMeterSwitch, &MultiviewerState::set_meter_display,
                        mv::recompute_meter_boxes, value);
}

bool switch_labels(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value) {
  return switch_display(link, state, changes, mv::code::kLabelSwitch, &MultiviewerState::set_label_display,
                        mv::recompute_label_boxes, value);
}

bool set_audio_source(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t channel) {
  return set_setting(link, state, changes, &MultiviewerSettings::audio_source_channel, mv::code::kAudioSource, channel);
}

bool set_border(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value) {
  return set_setting(link, state, changes, &MultiviewerSettings::border_enable, mv::code::kBorderSwitch, value);
}

bool set_lock(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t value) {
  return set_setting(link, state, changes, &MultiviewerSettings::lock_state, mv::code::kLock, value);
}

bool set_window_colour(LinkSession& link, MultiviewerState& state, RecordChanges& changes, WindowColours colours,
                       std::uint8_t command_code, std::uint8_t channel, std::uint8_t colour) {
  // This is a reference to the chosen array inside m_settings, so the writes below land in the
  // record.
  std::uint8_t(&list)[mv::kWindowCount] = state.m_settings.*colours;
  // Channel 0 fills every entry. A channel above kWindowCount changes no entry, but the command
  // below still goes out with that channel.
  if (channel == 0) {
    std::fill(std::begin(list), std::end(list), colour);
  } else if (channel <= mv::kWindowCount) {
    list[channel - 1] = colour;
  }
  // The choice of boxes depends on `command_code`, not on which array `colours` names. A
  // text-colour code recomputes no boxes here.
  if (command_code == mv::code::kLabelBackColour) mv::recompute_label_boxes(state);
  const bool sent = multiviewer_exchanges::send(link, command_code, mv::colour_payload(channel, colour));
  if (sent) {
    if (command_code == mv::code::kResolutionBackColour) mv::recompute_resolution_boxes(state);
    state.settings_origin.mark_sent();
  }
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

bool restore_defaults(LinkSession& link, MultiviewerState& state, RecordChanges& changes,
                      std::uint8_t model_window_count) {
  // Nothing is stored before this send. The defaults reach the record only through
  // device_defaults::apply after a frame left, so a frame that did not leave keeps the old
  // settings.
  const bool sent = multiviewer_exchanges::send(link, mv::code::kDefaults, mv::defaults_payload());
  if (sent) {
    mv::device_defaults::apply(state, model_window_count);
    // recompute_preview covers every box list, so the preview follows whatever apply wrote.
    mv::recompute_preview(state);
    state.settings_origin.mark_sent();
  }
  changes.changed(RecordPart::MultiviewerSettings);
  return sent;
}

}  // namespace vela::multiviewer_settings_changes
