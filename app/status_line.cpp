/*
 * Paints the link status as a coloured lamp followed by one line of elided text, both read from
 * the LinkStatusText the widget holds. That object's change callback rebuilds the tooltip from the
 * kept history lines and asks for a repaint, and paintEvent then draws the current text and tone.
 */
#include "status_line.h"

#include <QPainter>

#include "skin_style.h"
#include "skin_text.h"

namespace vela {
namespace {

constexpr int kLampDiameter = 8;
constexpr int kTextGap = 10;
constexpr qreal kTextPixels = 12;

// Idle falls through to the faint caption colour, so the lamp stays visible but unlit.
QColor lamp_colour(StatusTone tone) {
  switch (tone) {
    case StatusTone::Busy:
      return style::lamp_yellow;
    case StatusTone::Good:
      return style::lamp_green;
    case StatusTone::Trouble:
      return style::lamp_red;
    case StatusTone::Idle:
      break;
  }
  return style::caption_faint;
}

// A failure reads red, not only its lamp; an idle line steps back.
QColor text_colour(StatusTone tone) {
  if (tone == StatusTone::Trouble) return style::trouble_text;
  return tone == StatusTone::Idle ? style::caption_dim : style::caption;
}

}  // namespace

StatusLine::StatusLine(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("link_status_line"));
  // This runs after every change of the text, so the tooltip lists the recent history, oldest
  // first, one line each.
  text_.set_on_change([this] {
    QStringList recent;
    for (const StatusHistoryLine& line : text_.recent()) recent << QString::fromStdString(history_line_text(line));
    setToolTip(recent.join(QLatin1Char('\n')));
    update();
  });
}

QString StatusLine::shown_text() const { return QString::fromStdString(text_.text()); }

void StatusLine::paintEvent(QPaintEvent*) {
  // An empty text draws nothing, not even the lamp; device_shown empties the text this way.
  if (text_.text().empty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The lamp is centred vertically, and the half pixel keeps its antialiased edge inside the
  // widget.
  const QRectF lamp(0.5, (height() - kLampDiameter) / 2.0, kLampDiameter, kLampDiameter);
  p.setPen(Qt::NoPen);
  p.setBrush(lamp_colour(text_.tone()));
  p.drawEllipse(lamp);
  const QFont font = skin_font(kTextPixels, false);
  p.setFont(font);
  p.setPen(text_colour(text_.tone()));
  // The text starts after the lamp and the gap, 8 + 10 = 18 pixels from the left, and a text that
  // is too long is cut with an ellipsis at the right.
  const QRect text_box = rect().adjusted(kLampDiameter + kTextGap, 0, 0, 0);
  const QString text = QFontMetrics(font).elidedText(shown_text(), Qt::ElideRight, text_box.width());
  p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter, text);
}

}  // namespace vela
