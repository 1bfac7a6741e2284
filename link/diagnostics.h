#pragma once
// Diagnostic lines of the link and the shell: printf-style texts written to
// standard output, one flush per line. Tests may divert them to a sink.
#include <functional>
#include <string>

namespace vela {

using DiagnosticSink = std::function<void(const std::string&)>;

// Writes one diagnostic line (the caller's format decides its exact text).
void diag(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where diagnostics go; an empty sink restores standard output.
// Returns the previous sink. Safe from any thread, also from inside a sink.
// A sink is called without any lock held, once per whole line; a line that
// another thread had already started may still reach the sink being
// replaced, so a sink's captures must outlive the threads that write.
DiagnosticSink set_diagnostic_sink(DiagnosticSink sink);

// While one lives, this thread's diagnostic lines are kept back, in order,
// until the next frame has been handed to the system (frame_handed_over())
// or the last hold ends, whichever comes first: an operator's press puts its
// frame on the wire before the writing of what it says about it. Holds nest.
class DiagnosticsAfterFrame {
 public:
  DiagnosticsAfterFrame();
  ~DiagnosticsAfterFrame();
  DiagnosticsAfterFrame(const DiagnosticsAfterFrame&) = delete;
  DiagnosticsAfterFrame& operator=(const DiagnosticsAfterFrame&) = delete;
};

// Said by the link once a frame left (or failed to): writes the lines kept
// back on this thread, and from then on this thread's lines go out at once
// until a new hold starts.
void frame_handed_over();

}  // namespace vela
