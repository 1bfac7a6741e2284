#include "recall_run.h"

#include <QTimer>

namespace vela {

RecallRun::RecallRun(std::vector<RecallStep> steps, QObject* parent) : QObject(parent), m_steps(std::move(steps)) {}

void RecallRun::start() {
  if (m_started) return;
  m_started = true;
  QTimer::singleShot(0, this, &RecallRun::run_next);
}

void RecallRun::run_next() {
  if (m_next == m_steps.size()) {
    m_finished = true;
    emit ended();
    return;
  }
  const RecallStep& step = m_steps[m_next];
  if (!step.send()) {
    for (std::size_t rest = m_next; rest < m_steps.size(); ++rest) m_report.not_applied.push_back(m_steps[rest].what);
    m_finished = true;
    emit ended();
    return;
  }
  m_report.applied.push_back(step.what);
  ++m_next;
  emit progressed(static_cast<int>(m_next), static_cast<int>(m_steps.size()));
  QTimer::singleShot(0, this, &RecallRun::run_next);
}

}  // namespace vela
