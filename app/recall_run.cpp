/*
 * Runs a RecallCursor's steps one per event-loop turn, emitting progressed after each and ended
 * once the cursor runs no more.
 */
#include "recall_run.h"

#include <QTimer>

namespace vela {

RecallRun::RecallRun(std::vector<RecallStep> steps, QObject* parent) : QObject(parent), m_cursor(std::move(steps)) {}

void RecallRun::start() {
  // A second start is ignored.
  if (m_started) return;
  m_started = true;
  QTimer::singleShot(0, this, &RecallRun::run_next);
}

void RecallRun::run_next() {
  if (!m_cursor.run_next()) {
    emit ended();
    return;
  }
  emit progressed(static_cast<int>(m_cursor.done()), static_cast<int>(m_cursor.total()));
  QTimer::singleShot(0, this, &RecallRun::run_next);
}

}  // namespace vela
