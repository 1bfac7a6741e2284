#include "diagnostics.h"

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace vela {
namespace {

std::mutex sink_mutex;
// Shared so that a line can be delivered outside the lock: the sink may
// itself write diagnostics or replace the sink, or wait on a thread that does.
std::shared_ptr<const DiagnosticSink> current_sink;

__attribute__((format(printf, 1, 0))) std::string format_line(const char* format, va_list args) {
  char small[256];
  va_list measure;
  va_copy(measure, args);
  const int length = std::vsnprintf(small, sizeof small, format, measure);
  va_end(measure);
  if (length < 0) return {};
  if (static_cast<std::size_t>(length) < sizeof small) return std::string(small, static_cast<std::size_t>(length));
  std::string line(static_cast<std::size_t>(length), '\0');
  std::vsnprintf(line.data(), line.size() + 1, format, args);
  return line;
}

// This thread's holds, and the lines they keep back.
thread_local int holds = 0;
thread_local bool holding = false;
thread_local std::vector<std::string> held_lines;

void write_line(const std::string& line) {
  std::shared_ptr<const DiagnosticSink> sink;
  {
    std::lock_guard lock(sink_mutex);
    sink = current_sink;
  }
  if (sink) {
    (*sink)(line);
    return;
  }
  // One call per line: stdio's own lock keeps concurrent lines whole.
  std::fwrite(line.data(), 1, line.size(), stdout);
  std::fflush(stdout);
}

void write_held_lines() {
  holding = false;
  std::vector<std::string> lines = std::exchange(held_lines, {});
  for (const std::string& line : lines) write_line(line);
}

}  // namespace

void diag(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string line = format_line(format, args);
  va_end(args);
  if (holding) {
    held_lines.push_back(std::move(line));
    return;
  }
  write_line(line);
}

DiagnosticsAfterFrame::DiagnosticsAfterFrame() {
  ++holds;
  holding = true;
}

DiagnosticsAfterFrame::~DiagnosticsAfterFrame() {
  if (--holds == 0) write_held_lines();
}

void frame_handed_over() {
  if (holding) write_held_lines();
}

DiagnosticSink set_diagnostic_sink(DiagnosticSink sink) {
  auto replacement = sink ? std::make_shared<const DiagnosticSink>(std::move(sink)) : nullptr;
  std::shared_ptr<const DiagnosticSink> previous;
  {
    std::lock_guard lock(sink_mutex);
    previous = std::exchange(current_sink, std::move(replacement));
  }
  return previous ? *previous : DiagnosticSink{};
}

}  // namespace vela
