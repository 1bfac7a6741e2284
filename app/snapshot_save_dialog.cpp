/*
 * Lays out the save dialog at fixed positions, with a name field prefilled from the local time.
 * While the name is edited, the dialog shows the file the snapshot would go to and whether one is
 * there already. Save takes a snapshot of the records for this device's type and id and writes it.
 * The dialog closes with accept only once the file is written; a failure stays on screen as the
 * reason.
 */
#include "snapshot_save_dialog.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "question_box.h"
#include "skin_style.h"
#include "snapshot_files.h"
#include "snapshot_recall.h"
#include "style_sheets.h"

namespace vela {
namespace {

constexpr QSize kSize(560, 250);
constexpr int kMargin = 24;
constexpr int kCaptionWidth = 96;
constexpr int kFieldLeft = kMargin + kCaptionWidth;
// 560 - 120 - 24 = 416 pixels, from kFieldLeft (24 + 96 = 120) to the right margin.
constexpr int kFieldWidth = 560 - kFieldLeft - kMargin;

// The path in the local file system's encoding, for the std::string file functions.
std::string local_file_name(const QString& path) { return QFile::encodeName(path).toStdString(); }

}  // namespace

SnapshotSaveDialog::SnapshotSaveDialog(const DeviceRecords& records, const DeviceEntry& device,
                                       const QString& device_text, const QString& folder, Confirm confirm,
                                       QWidget* parent)
    : PanelDialog(parent, QStringLiteral("Save snapshot"), kSize),
      m_records(records),
      m_device(device),
      m_folder(folder),
      m_confirm(std::move(confirm)) {
  make_caption(QStringLiteral("Device"), QRect(kMargin, 24, kCaptionWidth, 28), true);
  make_caption(QStringLiteral("%1   \u00b7   type %2, id %3")
                   .arg(device_text, QStringLiteral("%1").arg(device.type, 2, 16, QLatin1Char('0')).toUpper())
                   .arg(device.id),
               QRect(kFieldLeft, 24, kFieldWidth, 28));
  make_caption(QStringLiteral("Name"), QRect(kMargin, 66, kCaptionWidth, 32), true);
  m_name = new QLineEdit(this);
  m_name->setGeometry(kFieldLeft, 66, kFieldWidth, 32);
  m_name->setMaxLength(80);
  m_name->setPlaceholderText(QStringLiteral("Name of the snapshot"));
  // The quoted word is literal text in the format; the rest is the current local date and time.
  m_name->setText(QDateTime::currentDateTime().toString(QStringLiteral("'Show' yyyy-MM-dd HH.mm")));
  make_caption(QStringLiteral("File"), QRect(kMargin, 106, kCaptionWidth, 28), true);
  m_file = make_caption(QString(), QRect(kFieldLeft, 106, kFieldWidth, 40));
  m_file->setWordWrap(true);
  m_file->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  m_file->setContentsMargins(0, 5, 0, 0);
  m_result = make_caption(QString(), QRect(kMargin, 150, 560 - 2 * kMargin, 40));
  m_result->setWordWrap(true);

  m_save = new QPushButton(QStringLiteral("Save"), this);
  // Save sits at x 316 and Cancel at 432, each 104 wide.
  m_save->setGeometry(560 - kMargin - 220, 202, 104, 32);
  // Save is the default, so Enter in the name field saves; Cancel opts out of auto default so
  // focusing it does not take that over.
  m_save->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  cancel->setGeometry(560 - kMargin - 104, 202, 104, 32);
  cancel->setAutoDefault(false);
  connect(m_save, &QPushButton::clicked, this, &SnapshotSaveDialog::save);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(m_name, &QLineEdit::textChanged, this, &SnapshotSaveDialog::name_edited);
  // Run once so the file line and Save's state match the prefilled name before any typing.
  name_edited();
}

QString SnapshotSaveDialog::path_for_name() const {
  return m_folder + QLatin1Char('/') +
         QString::fromStdString(snapshot_file_name(m_name->text().trimmed().toStdString()));
}

void SnapshotSaveDialog::name_edited() {
  const bool named = !m_name->text().trimmed().isEmpty();
  m_save->setEnabled(named);
  // Any edit clears an earlier "Not saved" message.
  m_result->clear();
  if (!named) {
    m_file->setText(QStringLiteral("Type a name to save under."));
    return;
  }
  const QString path = path_for_name();
  const bool exists = QFileInfo::exists(path);
  m_file->setText(path + (exists ? QStringLiteral("\nA snapshot is saved in this file already: saving replaces it.")
                                 : QString()));
}

void SnapshotSaveDialog::save() {
  const QString name = m_name->text().trimmed();
  // Guarded again, since save is public and can be called while the button is disabled.
  if (name.isEmpty()) return;
  const QString path = path_for_name();
  // Existence is checked again at save time rather than trusting the line shown. Without a confirm
  // function, an existing file is replaced without asking.
  if (QFileInfo::exists(path) && m_confirm &&
      !m_confirm(this, {QStringLiteral("Replace the snapshot in %1 with this one?").arg(QFileInfo(path).fileName()),
                        QStringLiteral("Replace")})) {
    return;
  }
  const Snapshot snapshot =
      take_snapshot(m_records, m_device.type, m_device.id, name.toStdString(), snapshot_time_now());
  std::string error;
  if (!save_snapshot_file(local_file_name(path), snapshot, error)) {
    // The error colour is set only here, because success closes the dialog.
    m_result->setStyleSheet(QStringLiteral("color: %1;").arg(css_colour(style::trouble_text)));
    m_result->setText(QStringLiteral("Not saved: %1").arg(QString::fromStdString(error)));
    return;
  }
  // Set only after the file is written, so both stay empty on cancel or failure.
  m_saved_name = name;
  m_saved_path = path;
  accept();
}

}  // namespace vela
