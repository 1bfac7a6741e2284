/*
 * Shows the page's hint while a text field inside the page has the keyboard, and gives the
 * keyboard back to the page when the field is done. The application-wide focus signal drives
 * `follow_focus`, which raises and shows the hint or hides it. The application-wide event filter
 * looks only at key and mouse presses: Return, Enter or Escape in the field queue `hand_back`, and
 * a press on any other widget in the page calls it at once. The filter never consumes an event, so
 * the field and the clicked widget still get their own.
 */
#include "switcher/keyboard_return.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "skin_style.h"
#include "skin_text.h"
#include "switcher/switcher_shortcuts.h"

namespace vela {
namespace {

// In the page's header, between its title and the device's address.
constexpr QRect kHintPlace(300, 18, 360, 24);

// Draws the hint text over the page header; it ignores the mouse, so clicks fall through to the
// header underneath.
class KeyboardHint : public QWidget {
 public:
  explicit KeyboardHint(QWidget* page) : QWidget(page) {
    setObjectName(QStringLiteral("switcher_keyboard_hint"));
    setGeometry(kHintPlace);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // It stays hidden until `follow_focus` sees a field of the page take the focus.
    hide();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    paint_label(p, rect(), QString::fromLatin1(KeyboardReturn::kHint), style::lamp_yellow, 12, Qt::AlignCenter);
  }
};

}  // namespace

KeyboardReturn::KeyboardReturn(QWidget& page) : QObject(&page), m_page(page) {
  m_hint = new KeyboardHint(&page);
  // Installed on the whole application, so presses on any child of the page pass through it; the
  // destructor removes it.
  qApp->installEventFilter(this);
  connect(qApp, &QApplication::focusChanged, this, &KeyboardReturn::follow_focus);
}

KeyboardReturn::~KeyboardReturn() { qApp->removeEventFilter(this); }

QWidget* KeyboardReturn::typing_field() const {
  QWidget* focus = QApplication::focusWidget();
  // A focused text field in another window, or outside this page, gives nullptr, so neither the
  // hint nor the hand-back reacts to it.
  if (focus == nullptr || !text_field_has_focus() || !m_page.isAncestorOf(focus)) return nullptr;
  return focus;
}

void KeyboardReturn::hand_back() { m_page.setFocus(Qt::OtherFocusReason); }

void KeyboardReturn::follow_focus() {
  const bool typing = typing_field() != nullptr;
  // Raised before it is shown, so it is drawn above header widgets created after it.
  if (typing) m_hint->raise();
  m_hint->setVisible(typing);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::MouseButtonPress) return false;
  QWidget* field = typing_field();
  // Nothing is done unless a field of this page has the keyboard.
  if (field == nullptr || !watched->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (type == QEvent::KeyPress && widget == field) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // The field reads Enter first (the duration is normalised); the keys
    // come back after it.
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
      // A queued call runs after the current key event has finished, so the field handles the key
      // before it loses focus.
      QMetaObject::invokeMethod(this, &KeyboardReturn::hand_back, Qt::QueuedConnection);
    }
  }
  // A click on the page anywhere but in the field itself.
  if (type == QEvent::MouseButtonPress && widget != field && (widget == &m_page || m_page.isAncestorOf(widget))) {
    // The focus moves at once, and the press still goes on to the widget that was clicked.
    hand_back();
  }
  return false;
}

}  // namespace vela
