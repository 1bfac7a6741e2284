#pragma once
// The switcher page's keys never go dead without a word. While a text field
// of the page (the duration) holds the keyboard, a hint in the page's header
// says so; Enter or Escape in the field, or a click anywhere else on the
// page, hands the keyboard back to the page's keys.
#include <QObject>

class QWidget;

namespace vela {

class KeyboardReturn : public QObject {
  Q_OBJECT
 public:
  // The hint's words.
  static constexpr const char* kHint = "typing in duration - Esc to return to keys";

  explicit KeyboardReturn(QWidget& page);
  ~KeyboardReturn() override;

  QWidget* hint() const { return m_hint; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The page's text field that has the keyboard, or nullptr.
  QWidget* typing_field() const;
  void hand_back();
  void follow_focus();

  QWidget& m_page;
  QWidget* m_hint = nullptr;
};

}  // namespace vela
