#pragma once
// Ctrl+O on a device page: lists the snapshots saved for devices of this
// type, shows what the chosen one would change against the record, and
// recalls it with a progress bar. A recall stops at the first command that
// does not leave and says what was and was not applied.
#include <memory>
#include <vector>

#include "device_types.h"
#include "panel_dialog.h"
#include "snapshot_files.h"

class QListWidget;
class QProgressBar;
class QPushButton;

namespace vela {

class PageContext;
class RecallRun;

class SnapshotRecallDialog : public PanelDialog {
  Q_OBJECT
 public:
  // Recalls to the current device of `context`, whose records it shows the
  // changes against; `device_text` names it as the operator knows it.
  SnapshotRecallDialog(PageContext& context, const DeviceEntry& device, const QString& device_text,
                       const QString& folder, QWidget* parent);
  ~SnapshotRecallDialog() override;

  QListWidget* snapshot_list() const { return m_snapshots; }
  QListWidget* change_list() const { return m_changes; }
  QProgressBar* progress_bar() const { return m_progress; }
  QPushButton* recall_button() const { return m_recall; }
  QLabel* result_text() const { return m_result; }
  // The recall under way or ended; null before one started.
  const RecallRun* run() const { return m_run.get(); }

  // Recalls the chosen snapshot.
  void start_recall();

 signals:
  // Once a recall ended: the snapshot's name and the run.
  void recall_ended(const QString& name, const vela::RecallRun& run);

 private:
  void list_snapshots();
  void show_changes();
  void on_recall_ended();
  const SnapshotFileEntry* chosen() const;

  PageContext& m_context;
  DeviceEntry m_device;
  QString m_folder;
  std::vector<SnapshotFileEntry> m_files;
  QListWidget* m_snapshots = nullptr;
  QListWidget* m_changes = nullptr;
  QLabel* m_about = nullptr;
  QProgressBar* m_progress = nullptr;
  QLabel* m_result = nullptr;
  QPushButton* m_recall = nullptr;
  QPushButton* m_close = nullptr;
  std::unique_ptr<RecallRun> m_run;
  QString m_running_name;
};

}  // namespace vela
