#pragma once
// Ctrl+S on a device page: saves a snapshot of the device's record under a
// name the operator types, in the snapshot folder. A name whose file is
// there already is replaced only after the operator agrees.
#include <functional>

#include "device_types.h"
#include "panel_dialog.h"

class QLineEdit;
class QPushButton;

namespace vela {

struct DeviceRecords;
struct Question;

class SnapshotSaveDialog : public PanelDialog {
  Q_OBJECT
 public:
  using Confirm = std::function<bool(QWidget* parent, const Question& question)>;

  // `device_text` names the device as the operator knows it; `folder` is
  // where the file goes; `confirm` asks before a file is replaced.
  SnapshotSaveDialog(const DeviceRecords& records, const DeviceEntry& device, const QString& device_text,
                     const QString& folder, Confirm confirm, QWidget* parent);

  QLineEdit* name_field() const { return m_name; }
  QPushButton* save_button() const { return m_save; }
  QLabel* file_text() const { return m_file; }
  QLabel* result_text() const { return m_result; }
  // The snapshot's name and file once saved; empty before.
  const QString& saved_name() const { return m_saved_name; }
  const QString& saved_path() const { return m_saved_path; }

  // Saves under the name in the field; the dialog closes once the file is
  // written and stays open with the reason when it is not.
  void save();

 private:
  void name_edited();
  QString path_for_name() const;

  const DeviceRecords& m_records;
  DeviceEntry m_device;
  QString m_folder;
  Confirm m_confirm;
  QLineEdit* m_name = nullptr;
  QLabel* m_file = nullptr;
  QLabel* m_result = nullptr;
  QPushButton* m_save = nullptr;
  QString m_saved_name;
  QString m_saved_path;
};

}  // namespace vela
