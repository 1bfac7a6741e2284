/*
 * Builds the camera names dialog as one row per camera name, each with a caption, a line edit and
 * a Set button, whose control ids count up from fixed bases. The fields mirror a snapshot of the
 * record in m_shown: each opening by the program copies the whole record in, while record-change
 * notices for camera names refresh only the entries that differ from the snapshot. A Set hands its
 * row's text to the switcher exchange together with the record and the change notifier.
 */
#include "switcher/camera_names_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

#include "control_id.h"
#include "page_context.h"
#include "switcher_exchanges.h"
#include "switcher/switcher_settings_widgets.h"

namespace {

constexpr int kFirstEditId = 1240;
constexpr int kFirstSetId = 1260;
constexpr int kFirstRowTop = 22;
constexpr int kRowPitch = 46;
constexpr int kRowHeight = 28;
constexpr QRect kCaptionColumn(22, 0, 92, kRowHeight);
constexpr QRect kEditColumn(116, 0, 118, kRowHeight);
constexpr QRect kSetColumn(242, 0, 56, kRowHeight);

QString row_caption(int camera_index) {
  // The last row is MP 1; the others pad the number to two places, e.g. index 0 gives "Camera  1".
  if (camera_index == vela::kCameraNameCount - 1) return QStringLiteral("MP 1");
  return QString::asprintf("Camera %2d", camera_index + 1);
}

}  // namespace

CameraNamesDialog::CameraNamesDialog(vela::PageContext& context, QWidget* parent)
    : SwitcherDialog(context, parent, QStringLiteral("Switcher UMD"), kTemplateId) {
  for (int i = 0; i < vela::kCameraNameCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    // Rows are 46 apart from 22, so index 2 starts at 22 + 92 = 114.
    const int top = kFirstRowTop + i * kRowPitch;
    vela::switcher_widgets::make_caption(this, row_caption(i), kCaptionColumn.translated(0, top));
    auto* edit = new QLineEdit(this);
    vela::set_control_id(edit, kFirstEditId + i);
    edit->setMaxLength(kNameLimit);
    edit->setGeometry(kEditColumn.translated(0, top));
    m_edits[n] = edit;
    auto* set = new QPushButton(QStringLiteral("Set"), this);
    vela::set_control_id(set, kFirstSetId + i);
    // Enter hides the dialog rather than pressing the focused button.
    set->setAutoDefault(false);
    set->setGeometry(kSetColumn.translated(0, top));
    // i is captured by value, so each button sets its own row.
    connect(set, &QPushButton::clicked, this, [this, i] { on_set(i); });
    m_set_buttons[n] = set;
  }
  // Only camera-name changes reach follow_names; the subscription lives as long as the dialog.
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    if (part == vela::RecordPart::CameraNames) follow_names();
  });
}

void CameraNamesDialog::showEvent(QShowEvent* event) {
  // Every opening shows the record; a window manager's own showing (the
  // window coming back from the task bar) leaves the fields as they are.
  if (!event->spontaneous()) show_names();
  SwitcherDialog::showEvent(event);
}

void CameraNamesDialog::show_names() {
  m_shown = m_context.camera_names();
  for (int i = 0; i < vela::kCameraNameCount; ++i) {
    name_edit(i)->setText(QString::fromStdU16String(m_shown[static_cast<std::size_t>(i)]));
  }
}

void CameraNamesDialog::follow_names() {
  const vela::CameraNames& names = m_context.camera_names();
  for (int i = 0; i < vela::kCameraNameCount; ++i) {
    const std::size_t n = static_cast<std::size_t>(i);
    if (names[n] == m_shown[n]) continue;
    // The snapshot takes the new name even when the field is skipped below, so that field is not
    // refilled by later notices until the name changes again.
    m_shown[n] = names[n];
    // Text the operator is typing is theirs; their Set decides.
    QLineEdit* edit = name_edit(i);
    if (edit->hasFocus() && edit->isModified()) continue;
    edit->setText(QString::fromStdU16String(names[n]));
  }
}

void CameraNamesDialog::on_set(int camera_index) {
  // The field keeps the typed text whatever name_camera does with the record; a record change
  // comes back through follow_names.
  vela::switcher_exchanges::name_camera(m_context.m_link, m_context.camera_names(), m_context.record_changes(),
                                        camera_index, name_edit(camera_index)->text().toStdU16String());
}
