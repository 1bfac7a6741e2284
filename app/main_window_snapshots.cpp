// Snapshots from the main window: Ctrl+S saves the device page's device,
// Ctrl+O recalls to it, and --recall recalls a named snapshot to the device
// it was taken from once the device list holds it.
#include <QComboBox>
#include <QFile>
#include <QKeySequence>
#include <QShortcut>
#include <cstdio>

#include "main_window.h"
#include "message_box.h"
#include "recall_run.h"
#include "snapshot_files.h"
#include "snapshot_recall_dialog.h"
#include "snapshot_save_dialog.h"
#include "status_line.h"

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

// Wraps a name in curly double quotes for status texts.
QString quoted(const QString& name) { return QStringLiteral("\u201c%1\u201d").arg(name); }

// What the status line says of a recall that ended.
std::string recall_outcome_text(const QString& name, const vela::RecallReport& report) {
  const std::size_t total = report.applied.size() + report.not_applied.size();
  if (report.complete()) {
    return QStringLiteral("snapshot %1 recalled, %2 commands").arg(quoted(name)).arg(total).toStdString();
  }
  return QStringLiteral("recall of %1 stopped at \u201c%2\u201d: %3 of %4 commands applied")
      .arg(quoted(name), q(report.not_applied.front()))
      .arg(report.applied.size())
      .arg(total)
      .toStdString();
}

}  // namespace

// Both shortcuts are children of this window and open their dialog only through the
// snapshot_device checks.
void MainWindow::create_snapshot_keys() {
  auto* save = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
  connect(save, &QShortcut::activated, this, &MainWindow::show_snapshot_save);
  auto* recall = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_O), this);
  connect(recall, &QShortcut::activated, this, &MainWindow::show_snapshot_recall);
}

// Gives a device only when a page is open, its type supports snapshots and a snapshot folder is
// known. An unsupported type gets a status note, a missing folder an error box, and no page
// returns null silently.
const vela::DeviceEntry* MainWindow::snapshot_device() {
  const vela::DeviceEntry* device = m_device_page ? m_link.current_device() : nullptr;
  if (!device) return nullptr;
  if (!vela::snapshot_supported(device->type)) {
    m_status_line->text().device_note(*device, "no snapshots for this type of device", vela::StatusTone::Idle);
    return nullptr;
  }
  if (vela::snapshot_folder().empty()) {
    vela::show_err_box(this, QStringLiteral("No folder for snapshots: neither XDG_DATA_HOME nor HOME is set."));
    return nullptr;
  }
  return device;
}

QString MainWindow::snapshot_device_text(const vela::DeviceEntry& device) const {
  return q(m_status_line->text().device_name(device));
}

// The dialog deletes itself on close, and the entry is copied by value, so the saved note names
// the device the dialog was opened for even if the current device changes while it is open.
void MainWindow::show_snapshot_save() {
  const vela::DeviceEntry* device = snapshot_device();
  if (!device) return;
  auto* dialog = new vela::SnapshotSaveDialog(
      records(), *device, snapshot_device_text(*device), q(vela::snapshot_folder()),
      [this](QWidget* parent, const vela::Question& question) { return operator_confirms(parent, question); }, this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const vela::DeviceEntry entry = *device;
  connect(dialog, &QDialog::accepted, this, [this, dialog, entry] {
    m_status_line->text().device_note(
        entry, QStringLiteral("snapshot %1 saved").arg(quoted(dialog->saved_name())).toStdString(),
        vela::StatusTone::Good);
  });
  // open shows the dialog window-modal and returns at once; the status note comes later from the
  // accepted signal.
  dialog->open();
}

void MainWindow::show_snapshot_recall() {
  const vela::DeviceEntry* device = snapshot_device();
  if (!device) return;
  auto* dialog = new vela::SnapshotRecallDialog(*this, *device, snapshot_device_text(*device),
                                                q(vela::snapshot_folder()), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  const vela::DeviceEntry entry = *device;
  connect(dialog, &vela::SnapshotRecallDialog::recall_ended, this,
          [this, entry](const QString& name, const vela::RecallRun& run) {
            // The tone is Good when every command was applied and Trouble otherwise.
            m_status_line->text().device_note(entry, recall_outcome_text(name, run.report()),
                                              run.report().complete() ? vela::StatusTone::Good
                                                                      : vela::StatusTone::Trouble);
          });
  dialog->open();
}

// done gets false when the file does not load, no listed device matches its type and id, or the
// page does not open; nothing is sent in those cases. Otherwise it gets the recall's completeness
// once the run ends.
void MainWindow::recall_at_start(const QString& name, std::function<void(bool)> done) {
  std::string error;
  const std::string path = vela::snapshot_folder() + "/" + vela::snapshot_file_name(name.toStdString());
  const auto snapshot = vela::load_snapshot_file(path, std::nullopt, error);
  if (!snapshot) {
    std::fprintf(stderr, "vela-panel: --recall %s: refused, nothing sent: %s\n", qPrintable(name), error.c_str());
    done(false);
    return;
  }
  int line = -1;
  // Only lines that exist both in the list and in the link's table are searched, so list and table
  // indices stay aligned; the first matching type and id wins.
  const int listed = std::min<int>(m_device_list->count(), static_cast<int>(m_link.devices().size()));
  for (int i = 0; i < listed && line < 0; ++i) {
    const vela::DeviceEntry& entry = m_link.devices()[static_cast<std::size_t>(i)];
    if (entry.type == snapshot->type && entry.id == snapshot->id) line = i;
  }
  if (line < 0) {
    // Type and id are printed in hex, the type as two digits.
    std::fprintf(stderr, "vela-panel: --recall %s: no device of type %02X id %X in the list, nothing sent\n",
                 qPrintable(name), snapshot->type, snapshot->id);
    done(false);
    return;
  }
  m_device_list->setCurrentIndex(line);
  // The choice goes through the same handler as an operator's, and whether a page opened is then
  // read from m_device_page.
  on_device_list_choice(line);
  const vela::DeviceEntry* device = m_device_page ? m_link.current_device() : nullptr;
  if (!device) {
    std::fprintf(stderr, "vela-panel: --recall %s: the device's page did not open, nothing sent\n", qPrintable(name));
    done(false);
    return;
  }
  const vela::DeviceEntry entry = *device;
  // The run is parented to this window and queued for deletion from its own ended handler, after
  // done was called.
  auto* run = new vela::RecallRun(vela::recall_steps(m_link, records(), record_changes(), *snapshot), this);
  const QString snapshot_name = q(snapshot->name);
  connect(run, &vela::RecallRun::ended, this, [this, run, entry, snapshot_name, done] {
    const std::string outcome = recall_outcome_text(snapshot_name, run->report());
    m_status_line->text().device_note(
        entry, outcome, run->report().complete() ? vela::StatusTone::Good : vela::StatusTone::Trouble);
    std::fprintf(stderr, "vela-panel: %s\n", outcome.c_str());
    done(run->report().complete());
    run->deleteLater();
  });
  run->start();
}
