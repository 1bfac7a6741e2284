/*
 * Draws the switcher page's key list as a translucent layer over the page, and handles its showing
 * and hiding. toggle sizes the layer to the page, raises it and takes the focus, remembering which
 * widget had it, and hideEvent hands that focus back. While shown, the layer swallows key presses
 * and releases, and any click or Escape hides it. paintEvent centres a fixed card and draws one
 * line for each entry of kSwitcherShortcuts, then one line for the help key, then a separator and
 * a note.
 */
#include "switcher/switcher_shortcut_overlay.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>

#include "skin_paint.h"
#include "skin_style.h"
#include "skin_text.h"
#include "switcher/switcher_shortcut_table.h"

namespace vela {
namespace {

// The card has a fixed size: it does not scale with the page and only moves to the page's centre.
constexpr QSizeF kCard(600, 430);
constexpr qreal kRowPitch = 58;
constexpr qreal kCapHeight = 38;
constexpr qreal kCapPadding = 22;
constexpr qreal kCapMinWidth = 48;
// Row pitch, cap size and padding are all in pixels; kCapMinWidth keeps one-character caps from
// shrinking below a comfortable target.
constexpr qreal kKeysColumn = 190;  // width of the keys column inside the card

QString text(const char* utf8) { return QString::fromUtf8(utf8); }

// The caps of one line ("Ctrl+1 – 8": two caps joined by a plus), left
// aligned from `left` on the line's middle.
void paint_caps(QPainter& p, qreal left, qreal middle, const QString& legend) {
  const QFont cap_font = key_font(15);
  const QFontMetricsF metrics(cap_font);
  const QStringList caps = legend.split(QLatin1Char('+'));
  qreal x = left;
  for (int i = 0; i < caps.size(); ++i) {
    if (i > 0) {
      // Every cap after the first is preceded by a 22 px slot holding a dimmed plus sign.
      const QRectF plus(x, middle - kCapHeight / 2, 22, kCapHeight);
      paint_fitted_text(p, plus, QStringLiteral("+"), style::caption_dim, skin_font(15));
      x += plus.width();
    }
    // A cap is as wide as its text plus kCapPadding, but never narrower than kCapMinWidth: text 10
    // px wide gives 32, so the cap is 48.
    const qreal width = qMax(kCapMinWidth, metrics.horizontalAdvance(caps[i]) + kCapPadding);
    paint_panel_button(p, QRectF(x, middle - kCapHeight / 2, width, kCapHeight), caps[i], ButtonLook::normal,
                       style::accent, 15);
    x += width;
  }
}

}  // namespace

SwitcherShortcutOverlay::SwitcherShortcutOverlay(QWidget* page) : QWidget(page) {
  setObjectName(QStringLiteral("switcher_shortcut_overlay"));
  setFocusPolicy(Qt::StrongFocus);
  hide();
  // Only while shown: the page keeps Escape's own meaning otherwise.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::hide);
}

void SwitcherShortcutOverlay::toggle() {
  if (isVisible()) {
    hide();
    return;
  }
  // The layer is resized each time it is shown, so it covers the page even if the page changed
  // size while the layer was hidden.
  setGeometry(parentWidget()->rect());
  raise();
  // This is held in a QPointer, so if the widget is destroyed while the layer is up, the pointer
  // becomes null and hideEvent skips it.
  m_focus_before = QApplication::focusWidget();
  show();
  setFocus(Qt::OtherFocusReason);
}

// Keys that reach the overlay (Space, Enter, letters) do nothing.
void SwitcherShortcutOverlay::keyPressEvent(QKeyEvent* event) { event->accept(); }

void SwitcherShortcutOverlay::keyReleaseEvent(QKeyEvent* event) { event->accept(); }

void SwitcherShortcutOverlay::hideEvent(QHideEvent* event) {
  // Focus goes back only while the layer still holds it; if another widget took the focus
  // meanwhile, it keeps it.
  if (hasFocus() && m_focus_before) m_focus_before->setFocus(Qt::OtherFocusReason);
  QWidget::hideEvent(event);
}

void SwitcherShortcutOverlay::mousePressEvent(QMouseEvent* event) {
  event->accept();
  // A click anywhere, on the card too, closes the layer and is not passed on to the page.
  hide();
}

void SwitcherShortcutOverlay::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), style::translucent(style::well, 200));

  // The card is centred: in a 1000 x 700 widget its top left corner sits at (200, 135).
  const QRectF card(QPointF((width() - kCard.width()) / 2, (height() - kCard.height()) / 2), kCard);
  p.setPen(QPen(style::outline, 1));
  p.setBrush(Qt::NoBrush);
  paint_surface(p, card);
  // The half-pixel inset makes the 1 px outline fall on whole pixels.
  p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
  const QRectF frame = card.adjusted(18, 18, -18, -18);
  paint_section_frame(p, frame, QStringLiteral("KEYBOARD"));

  const qreal left = frame.left() + 22;
  // Row centres start 52 px below the frame top, and each line moves them down by kRowPitch.
  qreal middle = frame.top() + 52;
  const QFont action_font = skin_font(15, false);
  auto line = [&](const QString& legend, const QString& action) {
    paint_caps(p, left, middle, legend);
    p.setFont(action_font);
    p.setPen(style::caption);
    // The action text starts kKeysColumn to the right of the caps and ends 16 px inside the frame.
    p.drawText(QRectF(left + kKeysColumn, middle - kCapHeight / 2, frame.right() - left - kKeysColumn - 16, kCapHeight),
               Qt::AlignLeft | Qt::AlignVCenter, action);
    middle += kRowPitch;
  };
  for (const SwitcherShortcut& shortcut : kSwitcherShortcuts) line(text(shortcut.legend), text(shortcut.action));
  // The help key's line comes last, and its legend is the key sequence's own text.
  line(QKeySequence(kShortcutHelpKey).toString(), QStringLiteral("Show or hide these keys"));

  // After the last line, middle sits one pitch below it, so the groove lands 6 px below the
  // halfway point between that row and the next.
  paint_groove(p, frame.left() + 16, frame.right() - 16, middle - kRowPitch / 2 + 6);
  p.setFont(skin_font(12, false));
  p.setPen(style::caption_dim);
  p.drawText(QRectF(left, middle - kRowPitch / 2 + 16, frame.width() - 44, 44),
             Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
             QStringLiteral("Space presses the key that has the focus. A held key acts once. No key acts while "
                            "a text field has the focus. Esc or a click closes this."));
}

}  // namespace vela
