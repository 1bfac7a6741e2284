#pragma once
// The switcher's camera names dialog: a name of up to ten characters for
// cameras 1 to 10 and MP 1, each sent by its own Set button. It opens
// showing the names the panel last sent to this switcher (its record); a
// name the switcher refuses stays in its field for another try, but the
// record keeps the one before. While open, a name the record takes from
// elsewhere (the remote control) shows in its field, unless the operator is
// typing in that very field.
#include <array>

#include "record_changes.h"
#include "switcher/switcher_dialog.h"
#include "switcher_state.h"

class QLineEdit;
class QPushButton;

class CameraNamesDialog : public vela::SwitcherDialog {
  Q_OBJECT
 public:
  static constexpr int kTemplateId = 381;
  static constexpr int kNameLimit = 10;

  CameraNamesDialog(vela::PageContext& context, QWidget* parent);

  // Camera index 0 to 10 (10 is MP 1).
  QLineEdit* name_edit(int camera_index) const { return m_edits[static_cast<std::size_t>(camera_index)]; }
  QPushButton* set_button(int camera_index) const { return m_set_buttons[static_cast<std::size_t>(camera_index)]; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void on_set(int camera_index);
  void show_names();
  void follow_names();

  std::array<QLineEdit*, vela::kCameraNameCount> m_edits{};
  std::array<QPushButton*, vela::kCameraNameCount> m_set_buttons{};
  // The record's names as last shown: only a name changed since is shown.
  vela::CameraNames m_shown;
  vela::RecordChanges::Subscription m_record_changes;
};
