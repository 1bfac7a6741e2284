#pragma once
// A dialog of the panel's own (the snapshot dialogs): the dark surface, a
// visible title bar and frame on any window manager, and one style for its
// captions, fields, lists, progress bar and keys.
#include <QDialog>

class QLabel;

namespace vela {

class PanelDialog : public QDialog {
  Q_OBJECT
 public:
  PanelDialog(QWidget* parent, const QString& title, QSize size);

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A caption at `place`, in the caption colour (dim: the softer grey).
  QLabel* make_caption(const QString& text, const QRect& place, bool dim = false);
};

// The style sheet of a panel dialog, also for tests that measure its colours.
QString panel_dialog_style();

}  // namespace vela
