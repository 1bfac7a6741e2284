/*
 * Tracks reply windows per thread and announces them to that thread's listeners. At most one
 * window is current at a time; one opened while another is current, or with no listener, is never
 * announced. A live `ReplyVerdict` stacks on earlier ones through `outer_` and holds back a
 * Replied close until its verdict. `PanelStartedWaits` works as a counter that marks new windows
 * as not started by the operator.
 */
#include "reply_window.h"

#include <algorithm>
#include <vector>

#include "ticks.h"
#include "trace.h"

namespace vela {
namespace {

thread_local std::vector<ReplyWindowListener*> listeners;
thread_local ReplyWindow* current_window = nullptr;
// Non-zero while any `PanelStartedWaits` lives on this thread.
thread_local int panel_started_waits = 0;
// The innermost live `ReplyVerdict`; each one keeps the one it replaced.
thread_local ReplyVerdict* pending_verdict = nullptr;

template <typename Call>
void tell_listeners(Call call) {
  // A copy: a listener may stop listening from inside its own call.
  const std::vector<ReplyWindowListener*> now = listeners;
  for (ReplyWindowListener* listener : now) call(*listener);
}

}  // namespace

ReplyWindowListening::ReplyWindowListening(ReplyWindowListener& listener) : listener_(listener) {
  listeners.push_back(&listener_);
}

ReplyWindowListening::~ReplyWindowListening() { std::erase(listeners, &listener_); }

OpenReplyWindow::OpenReplyWindow(ReplyWindowKind kind, const char* purpose, ByteView request, int window_ms,
                                 const DeviceEntry* device) {
  if (device != nullptr) window_.device = *device;
  window_.kind = kind;
  window_.purpose = purpose;
  window_.window_ms = window_ms;
  window_.opened_tick = tick_ms();
  window_.started_by_operator = panel_started_waits == 0;
  // Only a request long enough to hold the code is read. Its type and id then replace those of the
  // given device.
  if (request.size() > frame::kCodeOffset) {
    window_.device.type = request[frame::kTypeOffset];
    window_.device.id = request[frame::kIdOffset];
    window_.code = request[frame::kCodeOffset];
  }
  // An unannounced window still counts found devices and is still traced when nothing is accepted.
  if (current_window != nullptr || listeners.empty()) return;
  announced_ = true;
  current_window = &window_;
  tell_listeners([this](ReplyWindowListener& l) { l.window_opened(window_); });
}

// `closed_` makes `close` act once, so an explicit close made earlier wins over this
// NothingAccepted.
OpenReplyWindow::~OpenReplyWindow() { close(ReplyWindowOutcome::NothingAccepted); }

void OpenReplyWindow::found_device() {
  ++window_.found;
  if (!announced_) return;
  // Clamped at 0. Example: opened at tick 1000 with a 500 ms window, at tick 1600 this gives
  // max(0, -100) = 0.
  const int remaining =
      static_cast<int>(std::max<std::int64_t>(0, window_.opened_tick + window_.window_ms - tick_ms()));
  tell_listeners([this, remaining](ReplyWindowListener& l) { l.window_waiting(window_, remaining); });
}

void OpenReplyWindow::close(ReplyWindowOutcome outcome) {
  if (closed_) return;
  closed_ = true;
  // The trace records the empty window whether or not it was announced.
  if (outcome == ReplyWindowOutcome::NothingAccepted) protocol_trace().record_no_reply(window_);
  if (!announced_) return;
  announced_ = false;
  current_window = nullptr;
  const int elapsed = static_cast<int>(tick_ms() - window_.opened_tick);
  // The window stops being current now, but listeners hear of the close only when the innermost
  // verdict is given, with that verdict's outcome.
  if (outcome == ReplyWindowOutcome::Replied && pending_verdict != nullptr) {
    pending_verdict->hold(window_, elapsed);
    return;
  }
  tell_listeners([this, outcome, elapsed](ReplyWindowListener& l) { l.window_closed(window_, outcome, elapsed); });
}

PanelStartedWaits::PanelStartedWaits() { ++panel_started_waits; }

PanelStartedWaits::~PanelStartedWaits() { --panel_started_waits; }

ReplyVerdict::ReplyVerdict() : outer_(pending_verdict) { pending_verdict = this; }

// A verdict still held here is given as Replied before the outer verdict is restored.
ReplyVerdict::~ReplyVerdict() {
  give(ReplyWindowOutcome::Replied);
  pending_verdict = outer_;
}

void ReplyVerdict::accepted() { give(ReplyWindowOutcome::Replied); }

void ReplyVerdict::refused(std::uint8_t status) {
  window_.refusal_status = status;
  give(ReplyWindowOutcome::Refused);
}

void ReplyVerdict::hold(const ReplyWindow& window, int elapsed_ms) {
  window_ = window;
  elapsed_ms_ = elapsed_ms;
  holding_ = true;
}

void ReplyVerdict::give(ReplyWindowOutcome outcome) {
  // Only the first verdict after a hold is told; later ones do nothing.
  if (!holding_) return;
  holding_ = false;
  tell_listeners([this, outcome](ReplyWindowListener& l) { l.window_closed(window_, outcome, elapsed_ms_); });
}

bool waiting_in_listened_window() { return current_window != nullptr; }

// Does nothing unless an announced window is current on this thread.
void report_waiting(int remaining_ms) {
  if (current_window == nullptr) return;
  const ReplyWindow& window = *current_window;
  tell_listeners([&window, remaining_ms](ReplyWindowListener& l) { l.window_waiting(window, remaining_ms); });
}

}  // namespace vela
