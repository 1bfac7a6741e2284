#pragma once
// One action per press of a key, however the platform delivers a held key:
// as presses flagged auto-repeat, as presses without a release between them,
// or (X11 without detectable auto-repeat) as release/press pairs that carry
// the same time stamp. The repeats are swallowed before any shortcut or key
// sees them: keys that go to `owner` or a widget in it, and the keys that
// act on it from anywhere in its window (its shortcuts), while it is shown.
// In a text field a held key keeps typing; elsewhere in the window (a list
// held on its arrow key) the platform's repeat is left alone.
#include <QObject>
#include <functional>
#include <map>

class QKeyEvent;
class QWidget;

namespace vela {

class HeldKeyGuard : public QObject {
  Q_OBJECT
 public:
  // An application event filter that lives as long as `owner`.
  // `window_wide` tells the keys that act on `owner` wherever the focus is.
  HeldKeyGuard(QWidget& owner, std::function<bool(const QKeyEvent&)> window_wide);
  ~HeldKeyGuard() override;

  // A press that follows the release of the same key within this many
  // milliseconds is the platform's repeat, not a hand.
  static constexpr unsigned long kRepeatGapMs = 5;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Hold {
    unsigned long pressed_at = 0;
    bool repeat = false;
  };
  bool watches(QObject* watched, const QKeyEvent& key) const;
  // A press, or the shortcut override the same press arrives as first.
  bool is_repeat(const QKeyEvent& press);
  void released(const QKeyEvent& release);

  QWidget& m_owner;
  std::function<bool(const QKeyEvent&)> m_window_wide;
  std::map<int, Hold> m_held;                    // key -> the press that holds it
  std::map<int, unsigned long> m_released_at;  // key -> its last real release
};

}  // namespace vela
