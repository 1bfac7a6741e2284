/*
 * Applies the operator's label or input for one multiviewer window. Both functions refuse a window
 * number outside 1 to kWindowCount before touching anything. Otherwise they store the value in the
 * record at the zero-based slot and send the frame. They mark the settings origin sent only when
 * the frame left, and announce MultiviewerLabels either way.
 */
#include "multiviewer_window_changes.h"

#include "diagnostics.h"
#include "multiviewer_exchanges.h"
#include "multiviewer_protocol.h"
#include "record_changes.h"

namespace vela::multiviewer_window_changes {

namespace mv = multiviewer;

bool set_label(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t window,
               const std::u16string& label) {
  if (window < 1 || window > mv::kWindowCount) return false;
  // The label is stored before the send, so the record holds it even when the frame does not
  // leave.
  state.m_window_label[window - 1] = label;
  const Bytes payload = mv::label_text_payload(window, label);
  // Logs the whole frame length: the payload plus the frame overhead.
  diag("sendLen = %d \n ", static_cast<int>(frame::kOverhead + payload.size()));
  const bool sent = multiviewer_exchanges::send(link, mv::code::kLabelText, payload);
  if (sent) state.settings_origin.mark_sent();
  changes.changed(RecordPart::MultiviewerLabels);
  return sent;
}

bool set_source(LinkSession& link, MultiviewerState& state, RecordChanges& changes, std::uint8_t window,
                std::uint8_t input) {
  if (window < 1 || window > mv::kWindowCount) return false;
  // Also remembers which window was given a source last.
  state.m_source_window = window;
  state.m_window_source[window - 1] = input;
  const bool sent =
      multiviewer_exchanges::send(link, mv::code::kWindowSource, mv::window_source_payload(input, window));
  if (sent) state.settings_origin.mark_sent();
  changes.changed(RecordPart::MultiviewerLabels);
  return sent;
}

}  // namespace vela::multiviewer_window_changes
