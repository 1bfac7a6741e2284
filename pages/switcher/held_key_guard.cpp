#include "switcher/held_key_guard.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "switcher/switcher_shortcuts.h"

namespace vela {

HeldKeyGuard::HeldKeyGuard(QWidget& owner, std::function<bool(const QKeyEvent&)> window_wide)
    : QObject(&owner), m_owner(owner), m_window_wide(std::move(window_wide)) {
  qApp->installEventFilter(this);
}

HeldKeyGuard::~HeldKeyGuard() { qApp->removeEventFilter(this); }

bool HeldKeyGuard::watches(QObject* watched, const QKeyEvent& key) const {
  if (!m_owner.isVisible() || !watched->isWidgetType() || text_field_has_focus()) return false;
  auto* widget = static_cast<QWidget*>(watched);
  if (widget->window() != m_owner.window()) return false;
  return widget == &m_owner || m_owner.isAncestorOf(widget) || m_window_wide(key);
}

bool HeldKeyGuard::is_repeat(const QKeyEvent& press) {
  const int key = press.key();
  if (press.isAutoRepeat()) return true;
  const unsigned long at = press.timestamp();
  if (const auto held = m_held.find(key); held != m_held.end()) {
    // The override and the press of one press share its time stamp; a
    // second press without a release between is a repeat.
    return at == 0 || at == held->second.pressed_at ? held->second.repeat : true;
  }
  // Events made without a time stamp (0) cannot be told apart by time.
  const auto released = m_released_at.find(key);
  const bool repeat = at != 0 && released != m_released_at.end() && at >= released->second &&
                      at - released->second <= kRepeatGapMs;
  m_held[key] = {at, repeat};
  return repeat;
}

void HeldKeyGuard::released(const QKeyEvent& release) {
  if (release.isAutoRepeat()) return;
  m_held.erase(release.key());
  m_released_at[release.key()] = release.timestamp();
}

bool HeldKeyGuard::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // A key held while the window loses the keyboard is let go elsewhere.
  if (type == QEvent::WindowDeactivate && watched == m_owner.window()) m_held.clear();
  if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (type == QEvent::KeyRelease) {
    // Wherever it lands: a press after it must not count as held.
    released(*key);
    return false;
  }
  if (!watches(watched, *key) || !is_repeat(*key)) return false;
  // An accepted override keeps the shortcut map from firing; the press
  // itself then goes nowhere.
  key->accept();
  return true;
}

}  // namespace vela
