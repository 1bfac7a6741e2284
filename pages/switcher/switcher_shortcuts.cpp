/*
 * Binds the switcher page's shortcuts from kSwitcherShortcuts to the page's own buttons and
 * records each bound key combination in m_keys. A binding clicks its button only if no text field
 * has the focus and the key overlay is hidden. The constructor also creates the overlay, the
 * held-key guard (which asks is_page_key about each key) and the keyboard return object. It then
 * binds the help key to toggle the overlay.
 */
#include "switcher/switcher_shortcuts.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QTextEdit>
#include <algorithm>

#include "skin_button.h"
#include "switcher/held_key_guard.h"
#include "switcher/keyboard_return.h"
#include "switcher/switcher_keys.h"
#include "switcher/switcher_page_host.h"
#include "switcher/switcher_shortcut_overlay.h"

namespace vela {

bool text_field_has_focus() {
  QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) return false;
  // Spin boxes and multi-line editors count as text fields too.
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus)) {
    return true;
  }
  const auto* combo = qobject_cast<QComboBox*>(focus);
  // A combo box counts only when it is editable, because a plain one takes no typing.
  return combo != nullptr && combo->isEditable();
}

SwitcherShortcuts::SwitcherShortcuts(QWidget& page, const SwitcherKeyHost& keys) : QObject(&page), m_page(page) {
  m_overlay = new SwitcherShortcutOverlay(&page);
  new HeldKeyGuard(page, [this](const QKeyEvent& key) { return is_page_key(key); });
  m_keyboard_return = new KeyboardReturn(page);
  for (const SwitcherShortcut& shortcut : kSwitcherShortcuts) {
    switch (shortcut.target) {
      case SwitcherShortcut::Target::Preview:
      case SwitcherShortcut::Target::Program:
        // A Preview or Program row expands into kBusShortcutCount keys: the row's key plus n
        // selects source n + 1, so with key 1, n = 2 gives key 3 and source 3.
        for (int n = 0; n < kBusShortcutCount; ++n) {
          const auto source = static_cast<std::uint8_t>(n + 1);
          bind(QKeySequence(QKeyCombination(shortcut.modifiers, Qt::Key(shortcut.key + n))),
               keys.bus_button(shortcut.target == SwitcherShortcut::Target::Program, source));
        }
        break;
      case SwitcherShortcut::Target::Cut:
        bind(QKeySequence(QKeyCombination(shortcut.modifiers, shortcut.key)), keys.button(switcher_keys::kCutId));
        break;
      case SwitcherShortcut::Target::Auto:
        bind(QKeySequence(QKeyCombination(shortcut.modifiers, shortcut.key)), keys.button(switcher_keys::kAutoId));
        break;
    }
  }
  // The help key joins m_keys so that is_page_key counts it too.
  m_keys.push_back(QKeyCombination(kShortcutHelpKey));
  auto* help = new QShortcut(QKeySequence(kShortcutHelpKey), &page);
  // The help toggle is not gated by a text field or the overlay, so the same key also hides the
  // overlay.
  help->setAutoRepeat(false);
  connect(help, &QShortcut::activated, m_overlay, &SwitcherShortcutOverlay::toggle);
}

bool SwitcherShortcuts::is_page_key(const QKeyEvent& key) const {
  // A key on the keypad is the same key to the page.
  const QKeyCombination typed(key.modifiers() & ~Qt::KeypadModifier, Qt::Key(key.key()));
  return std::find(m_keys.begin(), m_keys.end(), typed) != m_keys.end();
}

void SwitcherShortcuts::bind(const QKeySequence& keys, QAbstractButton* button) {
  // Only the sequence's first combination is recorded; every binding made here is a single
  // combination.
  m_keys.push_back(keys[0]);
  auto* shortcut = new QShortcut(keys, &m_page);
  // A held key is one press: a held C must not cut back and forth (the
  // guard catches the repeats this flag does not see).
  shortcut->setAutoRepeat(false);
  // Nothing acts on keys the overlay hides.
  connect(shortcut, &QShortcut::activated, button, [this, button] {
    // Both conditions are checked at the moment of the press. The button is the connection's
    // context, so the connection ends when the button is destroyed.
    if (!text_field_has_focus() && !m_overlay->isVisible()) button->click();
  });
}

}  // namespace vela
