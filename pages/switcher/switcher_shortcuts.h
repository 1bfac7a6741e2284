#pragma once
// The switcher page's keyboard: number keys take a source to the preview
// bus, with Ctrl to the program bus, C cuts, A runs Auto, F1 shows the keys
// over the page. A key clicks the very key of the page, so it sends and
// lights exactly what the click does, once per press however long it is
// held. No key acts while a text field has the focus or while the keys are
// shown over the page; Space and Enter keep their meaning (the focused key,
// the duration field).
#include <QKeyCombination>
#include <QObject>
#include <vector>

#include "switcher/switcher_shortcut_table.h"

class QWidget;
class QKeyEvent;
class QKeySequence;
class QAbstractButton;

namespace vela {

class SwitcherKeyHost;
class SwitcherShortcutOverlay;
class KeyboardReturn;

// True while the keyboard goes to a field that takes text.
bool text_field_has_focus();

class SwitcherShortcuts : public QObject {
  Q_OBJECT
 public:
  // Keys of `page`, whose buttons `keys` finds.
  SwitcherShortcuts(QWidget& page, const SwitcherKeyHost& keys);

  SwitcherShortcutOverlay* overlay() const { return m_overlay; }
  KeyboardReturn* keyboard_return() const { return m_keyboard_return; }

 private:
  void bind(const QKeySequence& keys, QAbstractButton* button);
  // Whether `key` is one of the page's keys (they act from anywhere in
  // its window).
  bool is_page_key(const QKeyEvent& key) const;

  QWidget& m_page;
  SwitcherShortcutOverlay* m_overlay = nullptr;
  KeyboardReturn* m_keyboard_return = nullptr;
  std::vector<QKeyCombination> m_keys;
};

}  // namespace vela
