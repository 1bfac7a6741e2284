#include "first_frame_report.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <sys/resource.h>

namespace vela {
namespace {

// User and system time of the whole process so far.
double process_cpu_ms() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

}  // namespace

FirstFrameReport::FirstFrameReport(QWidget* window, std::function<void()> then)
    : QObject(window), then_(std::move(then)) {
  window->installEventFilter(this);
}

bool FirstFrameReport::eventFilter(QObject* /*watched*/, QEvent* event) {
  if (event->type() == QEvent::Paint && !painted_) {
    painted_ = true;
    // The paint event comes before the window's pixels are drawn and flushed;
    // the queued call runs once that whole update is done.
    QTimer::singleShot(0, this, [this] {
      std::printf("first frame: %lld widgets, %.1f ms cpu\n", static_cast<long long>(QApplication::allWidgets().size()),
                  process_cpu_ms());
      std::fflush(stdout);
      then_();
    });
  }
  return false;
}

}  // namespace vela
