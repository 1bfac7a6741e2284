#pragma once
// The switcher page's keys, shown over the page on a dimmed ground. F1,
// Escape or a click anywhere takes it away. While shown it holds the
// keyboard, so that Space cannot press a key it hides; the key that had
// the focus gets it back.
#include <QPointer>
#include <QWidget>

namespace vela {

class SwitcherShortcutOverlay : public QWidget {
  Q_OBJECT
 public:
  explicit SwitcherShortcutOverlay(QWidget* page);

  void toggle();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  QPointer<QWidget> m_focus_before;
};

}  // namespace vela
