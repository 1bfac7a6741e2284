/*
 * Lays out the recall dialog at fixed pixel positions and lists the snapshot files for the
 * device's type. For the chosen snapshot it shows what would change against the page context's
 * records and how many commands a recall would send. Recall builds the steps afresh, hands them to
 * a RecallRun, and disables the list and buttons until the run ends, while the run's progress
 * drives the bar directly. At the end the result line says how far the recall got, and the changes
 * are listed again against the records as they are then.
 */
#include "snapshot_recall_dialog.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <algorithm>

#include "page_context.h"
#include "recall_run.h"
#include "skin_style.h"
#include "style_sheets.h"

namespace vela {
namespace {

constexpr int kWidth = 760;
constexpr int kHeight = 500;
constexpr int kMargin = 20;
constexpr int kListWidth = 300;
// 20 + 300 + 16 = 336, so the changes column is 760 - 336 - 20 = 404 pixels wide.
constexpr int kChangesLeft = kMargin + kListWidth + 16;
constexpr int kChangesWidth = kWidth - kChangesLeft - kMargin;
constexpr int kListTop = 52;
constexpr int kListHeight = 290;

QString q(const std::string& text) { return QString::fromStdString(text); }

QString type_id_text(std::uint8_t type, std::uint8_t id) {
  // Type as two zero-padded hex digits, id in hex without padding, both upper case.
  return QStringLiteral("%1:%2").arg(type, 2, 16, QLatin1Char('0')).arg(id, 0, 16).toUpper();
}

void set_tone(QLabel* label, const QColor& colour) {
  label->setStyleSheet(QStringLiteral("color: %1;").arg(css_colour(colour)));
}

}  // namespace

SnapshotRecallDialog::SnapshotRecallDialog(PageContext& context, const DeviceEntry& device,
                                           const QString& device_text, const QString& folder, QWidget* parent)
    : PanelDialog(parent, QStringLiteral("Recall snapshot"), QSize(kWidth, kHeight)),
      m_context(context),
      m_device(device),
      m_folder(folder) {
  make_caption(QStringLiteral("Recall to %1   \u00b7   %2").arg(device_text, type_id_text(device.type, device.id)),
               QRect(kMargin, 14, kWidth - 2 * kMargin, 28));
  make_caption(QStringLiteral("Snapshots for this type of device"), QRect(kMargin, kListTop - 4, kListWidth, 22),
               true);
  make_caption(QStringLiteral("What changes"), QRect(kChangesLeft, kListTop - 4, kChangesWidth, 22), true);
  m_snapshots = new QListWidget(this);
  m_snapshots->setGeometry(kMargin, kListTop + 20, kListWidth, kListHeight);
  m_changes = new QListWidget(this);
  // 30 pixels shorter than the snapshot list: the changes list ends at 332, and the about line
  // fills 336 to 362, level with the list's bottom.
  m_changes->setGeometry(kChangesLeft, kListTop + 20, kChangesWidth, kListHeight - 30);
  m_changes->setSelectionMode(QAbstractItemView::NoSelection);
  // A long line ("Window 12 resolution background colour: ...") wraps
  // rather than hiding its end.
  m_changes->setWordWrap(true);
  m_changes->setFocusPolicy(Qt::NoFocus);
  m_about = make_caption(QString(), QRect(kChangesLeft, kListTop + 20 + kListHeight - 26, kChangesWidth, 26), true);

  const int progress_top = kListTop + 20 + kListHeight + 14;
  m_progress = new QProgressBar(this);
  m_progress->setGeometry(kMargin, progress_top, kWidth - 2 * kMargin, 20);
  // A maximum of at least 1 is kept throughout, because a 0 to 0 range makes QProgressBar show a
  // busy indicator.
  m_progress->setRange(0, 1);
  m_progress->setValue(0);
  m_progress->setFormat(QStringLiteral("%v of %m commands"));
  m_result = make_caption(QString(), QRect(kMargin, progress_top + 26, kWidth - 2 * kMargin, 44));
  m_result->setWordWrap(true);
  m_result->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  m_recall = new QPushButton(QStringLiteral("Recall"), this);
  // Recall sits at x 520 and Close at 636, each 104 wide with 12 between them.
  m_recall->setGeometry(kWidth - kMargin - 220, kHeight - 46, 104, 32);
  // Neither button becomes the default when focused, so Enter does not press it.
  m_recall->setAutoDefault(false);
  m_close = new QPushButton(QStringLiteral("Close"), this);
  m_close->setGeometry(kWidth - kMargin - 104, kHeight - 46, 104, 32);
  m_close->setAutoDefault(false);
  connect(m_recall, &QPushButton::clicked, this, &SnapshotRecallDialog::start_recall);
  connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_snapshots, &QListWidget::currentRowChanged, this, &SnapshotRecallDialog::show_changes);
  // Called last, because show_changes touches every widget made above.
  list_snapshots();
}

SnapshotRecallDialog::~SnapshotRecallDialog() = default;

void SnapshotRecallDialog::list_snapshots() {
  // The folder goes to the local file-name encoding, and only files for this device's type are
  // asked for.
  m_files = list_snapshot_files(QFile::encodeName(m_folder).toStdString(), m_device.type);
  for (const SnapshotFileEntry& file : m_files) {
    auto* item = new QListWidgetItem(m_snapshots);
    if (file.snapshot) {
      item->setText(QStringLiteral("%1\n%2").arg(q(file.snapshot->name), q(file.snapshot->taken)));
    } else {
      const QString file_name = q(file.path).section(QLatin1Char('/'), -1);
      item->setText(QStringLiteral("%1\nrefused: %2").arg(file_name, q(file.error)));
      item->setForeground(style::trouble_text);
      // Refused files cannot be selected, and chosen() returns null for them either way.
      item->setFlags(item->flags() & ~Qt::ItemIsSelectable);
      item->setToolTip(q(file.error));
    }
  }
  // Only the first entry is looked at: when it holds no snapshot, no row becomes current and the
  // hint is shown.
  const bool any = !m_files.empty() && m_files.front().snapshot;
  if (any) {
    m_snapshots->setCurrentRow(0);
  } else {
    m_result->setText(QStringLiteral("No snapshot saved for this type of device yet: Ctrl+S on its page saves one."));
  }
  // Called directly, because when no row becomes current, currentRowChanged does not fire and the
  // button and about line would stay unset.
  show_changes();
}

const SnapshotFileEntry* SnapshotRecallDialog::chosen() const {
  const int row = m_snapshots->currentRow();
  // Row is -1 when nothing is current.
  if (row < 0 || row >= static_cast<int>(m_files.size())) return nullptr;
  const SnapshotFileEntry& file = m_files[static_cast<std::size_t>(row)];
  return file.snapshot ? &file : nullptr;
}

void SnapshotRecallDialog::show_changes() {
  m_changes->clear();
  const SnapshotFileEntry* file = chosen();
  // m_run is never cleared, so once a recall has started, Recall stays disabled for the dialog's
  // life.
  m_recall->setEnabled(file != nullptr && !m_run);
  if (!file) {
    m_about->clear();
    return;
  }
  const Snapshot& snapshot = *file->snapshot;
  for (const std::string& line : snapshot_changes(snapshot, m_context.records())) m_changes->addItem(q(line));
  // An empty list gets a dim line saying so rather than staying blank.
  if (m_changes->count() == 0) {
    auto* item = new QListWidgetItem(QStringLiteral("Nothing, against what the panel last sent or read."), m_changes);
    item->setForeground(style::caption_dim);
  }
  // While a run exists, the bar keeps its counts instead of showing the chosen snapshot's,
  // including after the run ended.
  if (!m_run) {
    const std::size_t commands =
        recall_steps(m_context.m_link, m_context.records(), m_context.record_changes(), snapshot).size();
    // With 0 commands the range is 0 to 1, and the text reads "0 commands to send".
    m_progress->setRange(0, std::max<int>(1, static_cast<int>(commands)));
    m_progress->setValue(0);
    m_progress->setFormat(QStringLiteral("%1 commands to send").arg(commands));
  }
  // Only the id is compared with the dialog's device.
  const bool other_device = snapshot.id != m_device.id;
  m_about->setText(QStringLiteral("Taken %1 from %2%3")
                       .arg(q(snapshot.taken), type_id_text(snapshot.type, snapshot.id),
                            other_device ? QStringLiteral(", another device") : QString()));
}

void SnapshotRecallDialog::start_recall() {
  const SnapshotFileEntry* file = chosen();
  if (!file || m_run) return;
  // Kept for the end-of-run text and signal, since the list's selection may say nothing then.
  m_running_name = q(file->snapshot->name);
  m_run = std::make_unique<RecallRun>(
      recall_steps(m_context.m_link, m_context.records(), m_context.record_changes(), *file->snapshot));
  m_progress->setRange(0, std::max<int>(1, static_cast<int>(m_run->total())));
  m_progress->setValue(0);
  m_progress->setFormat(QStringLiteral("%v of %1 commands").arg(m_run->total()));
  set_tone(m_result, style::caption);
  m_result->setText(QStringLiteral("Recalling \u201c%1\u201d\u2026").arg(m_running_name));
  m_recall->setEnabled(false);
  m_snapshots->setEnabled(false);
  m_close->setEnabled(false);
  // progressed's second argument is dropped; done becomes the bar's value.
  connect(m_run.get(), &RecallRun::progressed, m_progress, &QProgressBar::setValue);
  connect(m_run.get(), &RecallRun::ended, this, &SnapshotRecallDialog::on_recall_ended);
  // start only queues the first step, so the disabled widgets repaint before any command goes out.
  m_run->start();
}

void SnapshotRecallDialog::on_recall_ended() {
  const RecallReport& report = m_run->report();
  m_close->setEnabled(true);
  m_close->setFocus();
  if (report.complete()) {
    set_tone(m_result, style::lamp_green);
    m_result->setText(QStringLiteral("\u201c%1\u201d recalled: all %2 commands left.")
                          .arg(m_running_name)
                          .arg(report.applied.size()));
  } else {
    set_tone(m_result, style::trouble_text);
    // The first not-applied entry is named as the one that did not leave, and after counts those
    // behind it: with 3 applied and 7 not, the text reads "3 of 10 commands applied; not applied:
    // that one and the 6 after it".
    const std::size_t after = report.not_applied.size() - 1;
    m_result->setText(QStringLiteral("Stopped: \u201c%1\u201d did not leave. %2 of %3 commands applied; not "
                                     "applied: that one%4. What changes still is listed above.")
                          .arg(q(report.not_applied.front()))
                          .arg(report.applied.size())
                          .arg(report.applied.size() + report.not_applied.size())
                          .arg(after == 0 ? QString() : QStringLiteral(" and the %1 after it").arg(after)));
  }
  // Lists the changes against the records as they now stand, so whatever still differs shows.
  show_changes();
  // The run is passed by reference and stays owned by the dialog.
  emit recall_ended(m_running_name, *m_run);
}

}  // namespace vela
