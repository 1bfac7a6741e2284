/*
 * Builds the skin's fonts and draws text that must fit a box. make_font sets a family list, so
 * glyphs missing from the first face come from the skin's regular and CJK families.
 * paint_fitted_text lowers the pixel size in half-pixel steps from the font's own size down to 6.
 * Once the size has fallen below 80% of the start, it also tries a two-line split at a space, and
 * it centres the lines on their ink. paint_label and label_width share label_font, so a measured
 * width matches what is drawn.
 */
#include "skin_text.h"

#include "skin_style.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStringList>

namespace vela {

namespace {

QFont make_font(const QString& family, qreal pixel_size, bool bold) {
  QFont font(family);
  font.setFamilies({family, style::font_family, style::cjk_font_family});
  // The size is rounded to whole pixels and never drops below 1.
  font.setPixelSize(qMax(1, qRound(pixel_size)));
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

}  // namespace

QFont skin_font(qreal pixel_size, bool bold) { return make_font(style::font_family, pixel_size, bold); }

QFont key_font(qreal pixel_size) { return make_font(style::condensed_font_family, pixel_size, true); }

namespace {

// The best split of text into two lines: the space that makes the longer line
// shortest. Empty when there is no space.
QStringList two_lines(const QString& text, const QFontMetricsF& fm) {
  QStringList best;
  qreal best_width = 0;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] != QLatin1Char(' ')) continue;
    const QString a = text.left(i).trimmed();
    const QString b = text.mid(i + 1).trimmed();
    // A space at either end, or one that leaves only spaces on a side, is skipped because one of
    // the halves would be empty.
    if (a.isEmpty() || b.isEmpty()) continue;
    const qreal w = qMax(fm.horizontalAdvance(a), fm.horizontalAdvance(b));
    // The strict < keeps the first of several equally good splits.
    if (best.isEmpty() || w < best_width) {
      best = {a, b};
      best_width = w;
    }
  }
  return best;
}

bool fits(const QStringList& lines, const QFontMetricsF& fm, const QSizeF& room) {
  qreal width = 0;
  // The ink width plus 1 px of slack must fit the width, and the line heights may overrun the box
  // height by at most 1 px.
  for (const QString& line : lines) width = qMax(width, fm.tightBoundingRect(line).width() + 1);
  return width <= room.width() && fm.height() * lines.size() <= room.height() + 1;
}

// Small letter-spaced capitals, as printed labels on a hardware panel.
QFont label_font(qreal pixel_size) {
  QFont font = skin_font(pixel_size, true);
  // Letter spacing is 12% of the size, which is 1.2 px at the default 10.
  font.setLetterSpacing(QFont::AbsoluteSpacing, pixel_size * 0.12);
  return font;
}

}  // namespace

void paint_fitted_text(QPainter& p, const QRectF& box, const QString& text, const QColor& ink, const QFont& base) {
  if (text.isEmpty() || box.isEmpty()) return;
  QStringList lines = text.split(QLatin1Char('\n'));
  QFont font = base;
  // A font sized in points reports a pixel size of -1, so the fitting then starts at 12 px.
  const qreal max_pixel_size = base.pixelSize() > 0 ? base.pixelSize() : 12;
  const bool explicit_lines = lines.size() > 1;
  // When nothing fits, the loop ends with the font at 6 px and the text is drawn at that size.
  for (qreal size = max_pixel_size; size >= 6; size -= 0.5) {
    font.setPixelSize(qRound(size));
    const QFontMetricsF fm(font);
    if (fits(lines, fm, box.size())) break;
    // Splitting is tried only for text without explicit line breaks. Starting from 20 px, it is
    // first tried at 15.5.
    if (!explicit_lines && size < max_pixel_size * 0.8) {
      const QStringList split = two_lines(text, fm);
      if (!split.isEmpty() && fits(split, fm, box.size())) {
        lines = split;
        break;
      }
    }
  }

  p.save();
  p.setFont(font);
  p.setPen(ink);
  const QFontMetricsF fm(font);
  // Centre the capitals: descenders may hang below, as on printed keys.
  const qreal line_height = fm.height();
  const qreal cap = fm.capHeight();
  // The block counts full line heights for every line but the last and only the cap height for
  // that one, so descenders are left out of the centring. For a single line with a 10 px cap in a
  // 30 px box, the baseline is top + 10 + 10.
  const qreal block = line_height * (lines.size() - 1) + cap;
  qreal baseline = box.top() + (box.height() - block) / 2 + cap;
  for (const QString& line : lines) {
    // Centre on the ink, not on the advance.
    const QRectF ink_box = fm.tightBoundingRect(line);
    // Subtracting the ink box's left side cancels the glyph's side bearing.
    const qreal x = box.left() + (box.width() - ink_box.width()) / 2 - ink_box.left();
    p.drawText(QPointF(qRound(x), qRound(baseline)), line);
    baseline += line_height;
  }
  p.restore();
}

qreal label_width(const QString& text, qreal pixel_size) {
  return QFontMetricsF(label_font(pixel_size)).horizontalAdvance(text);
}

void paint_label(QPainter& p, const QRectF& box, const QString& text, const QColor& ink, qreal pixel_size,
                 Qt::Alignment align) {
  const QFont font = label_font(pixel_size);
  p.save();
  p.setFont(font);
  p.setPen(ink);
  p.drawText(box, align, text);
  p.restore();
}

}  // namespace vela
