#pragma once
// A recall under way: its steps run one per turn of the event loop, so the
// window repaints between them (a progress bar moves, the pages follow the
// record) and the operator sees where it is. Stops at the first step that
// does not leave.
#include <QObject>
#include <vector>

#include "snapshot_recall.h"

namespace vela {

class RecallRun : public QObject {
  Q_OBJECT
 public:
  RecallRun(std::vector<RecallStep> steps, QObject* parent = nullptr);
  // Starts at the next turn of the event loop; a run starts once.
  void start();
  std::size_t total() const { return m_cursor.total(); }
  const RecallReport& report() const { return m_cursor.report(); }
  bool finished() const { return m_cursor.finished(); }

 signals:
  // After each step that left: how many have, of how many.
  void progressed(int done, int total);
  // Once, when every step left or one did not.
  void ended();

 private:
  void run_next();

  RecallCursor m_cursor;
  bool m_started = false;
};

}  // namespace vela
