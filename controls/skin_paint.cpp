/*
 * Paints the skin's keys and panel furniture as antialiased rounded shapes and gradients in the
 * style colours. paint_button_body draws a contact shadow and then one of three looks: normal, lit
 * in a lamp colour, or selected with an accent tally bar. It returns the rectangle left for the
 * caption together with an ink colour that reads on that face, and paint_panel_button passes both
 * to paint_fitted_text. The other drawers paint the window surface, recessed wells, two-tone
 * grooves and framed sections whose top edge is broken for a caption; each one that changes hints,
 * pen, brush or clip wraps its work in save/restore.
 */
#include "skin_paint.h"

#include "colour_contrast.h"
#include "skin_text.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace vela {

namespace {

// The corner radius is a ninth of the shorter side, held between 2 and 7: a 36×54 face gets 4, and
// a 90×90 face gets 10, clamped to 7.
qreal key_radius(const QRectF& r) { return qBound(2.0, qMin(r.width(), r.height()) / 9.0, 7.0); }

QColor with_alpha(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

// With no pen the shape's edge is the brush alone. Pen and brush stay set afterwards, which the
// callers' save/restore contains.
void fill_rounded(QPainter& p, const QRectF& r, qreal radius, const QBrush& brush) {
  p.setPen(Qt::NoPen);
  p.setBrush(brush);
  p.drawRoundedRect(r, radius, radius);
}

// A one-pixel highlight along the top of a rounded face.
void paint_shine(QPainter& p, const QRectF& inner, qreal radius, const QColor& colour) {
  p.setPen(QPen(colour, 1.0));
  p.setBrush(Qt::NoBrush);
  // The half pixel puts the 1 px line on pixel centres, so antialiasing keeps it one pixel sharp.
  const qreal y = inner.top() + 0.5;
  // The line is inset by the radius at both ends, so it stops where the corners begin to curve.
  p.drawLine(QPointF(inner.left() + radius, y), QPointF(inner.right() - radius, y));
}

// The rim colour fills the whole face and the gradient fills one pixel inside it, so the rim shows
// as a 1 px border. Using radius - 1 keeps the inner corners concentric with the outer ones.
ButtonFace paint_normal(QPainter& p, const QRectF& face, qreal radius) {
  fill_rounded(p, face, radius, style::face_rim);
  const QRectF inner = face.adjusted(1, 1, -1, -1);
  QLinearGradient g(inner.topLeft(), inner.bottomLeft());
  g.setColorAt(0, style::face_top);
  g.setColorAt(1, style::face_bottom);
  fill_rounded(p, inner, radius - 1, g);
  paint_shine(p, inner, radius, with_alpha(style::face_shine, 200));
  return {inner, style::caption};
}

// `glow` is the caller's margin (2 or 3); truncated to an int, it is the number of halo rings
// drawn outside the face.
ButtonFace paint_lit(QPainter& p, const QRectF& face, qreal radius, const QColor& lamp, qreal glow) {
  // Halo around the key.
  for (int i = 1; i <= static_cast<int>(glow); ++i) {
    // Ring i has alpha 110 / i, so the rings fade outward as 110, 55, 36.
    p.setPen(QPen(with_alpha(lamp, 110 / i), 1.0));
    p.setBrush(Qt::NoBrush);
    // Each ring sits i - 0.5 px outside the face so the 1 px pen lands on whole pixels. Its radius
    // grows by i so that it runs parallel to the face.
    p.drawRoundedRect(face.adjusted(-i + 0.5, -i + 0.5, i - 0.5, i - 0.5), radius + i, radius + i);
  }
  fill_rounded(p, face, radius, lamp.darker(190));
  const QRectF inner = face.adjusted(1, 1, -1, -1);
  QLinearGradient g(inner.topLeft(), inner.bottomLeft());
  g.setColorAt(0, lamp.lighter(122));
  g.setColorAt(0.55, lamp);
  g.setColorAt(1, lamp.darker(122));
  fill_rounded(p, inner, radius - 1, g);
  // Diffuser hot spot: light from behind the key cap.
  QRadialGradient spot(inner.center().x(), inner.top() + inner.height() * 0.35, inner.width() * 0.6);
  spot.setColorAt(0, QColor(255, 255, 255, 60));
  spot.setColorAt(1, QColor(255, 255, 255, 0));
  fill_rounded(p, inner, radius - 1, spot);
  paint_shine(p, inner, radius, QColor(255, 255, 255, 120));
  // The caption sits in the hot spot, lighter than the lamp itself.
  return {inner, ink_for_face(lamp.lighter(110))};
}

// The accent fills the whole face and the gradient covers everything but 2 px, which leaves a 2 px
// accent rim. `room` is the 1 px inset the other looks return, so the caption area matches theirs.
ButtonFace paint_selected(QPainter& p, const QRectF& face, qreal radius) {
  fill_rounded(p, face, radius, style::accent);
  const QRectF inner = face.adjusted(2, 2, -2, -2);
  const QRectF room = face.adjusted(1, 1, -1, -1);  // as on the other looks
  QLinearGradient g(inner.topLeft(), inner.bottomLeft());
  g.setColorAt(0, QColor(0x2a, 0x3e, 0x53));
  g.setColorAt(1, QColor(0x1b, 0x29, 0x38));
  // The qMax keeps the radius positive: at the smallest key radius of 2, radius - 2 would be 0.
  fill_rounded(p, inner, qMax(1.0, radius - 2), g);
  paint_shine(p, inner, radius, QColor(0x6c, 0xc4, 0xff, 90));
  // Tally bar along the bottom edge.
  const qreal bar_h = qBound(2.0, inner.height() / 16.0, 4.0);
  const qreal inset = qMin(inner.width() / 5.0, 12.0);
  const QRectF bar(inner.left() + inset, inner.bottom() - bar_h - 3, inner.width() - 2 * inset, bar_h);
  fill_rounded(p, bar, bar_h / 2, style::accent);
  // The caption room loses the bar's height plus 2 at the bottom, so the caption is centred above
  // the tally bar rather than over it.
  return {room.adjusted(0, 0, 0, -(bar_h + 2)), QColor(0xdc, 0xf1, 0xff)};
}

}  // namespace

ButtonFace paint_button_body(QPainter& p, const QRectF& rect, ButtonLook look, const QColor& lamp) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // The margin around the face is 3 px when the shorter side is at least 40, otherwise 2. It
  // leaves room for the shadow and, on lit keys, for the same number of halo rings.
  const qreal margin = qMin(rect.width(), rect.height()) >= 40 ? 3.0 : 2.0;
  const QRectF face = rect.adjusted(margin, margin, -margin, -margin);
  const qreal radius = key_radius(face);

  // Contact shadow under every key.
  fill_rounded(p, face.translated(0, 1), radius, QColor(4, 5, 7, 150));

  ButtonFace result;
  switch (look) {
    case ButtonLook::normal:
      result = paint_normal(p, face, radius);
      break;
    case ButtonLook::lit:
      result = paint_lit(p, face, radius, lamp, margin);
      break;
    case ButtonLook::selected:
      result = paint_selected(p, face, radius);
      break;
  }
  // Restoring here drops the antialiasing hint and the pens and brushes set by the looks before
  // the caller draws the caption.
  p.restore();
  return result;
}

void paint_panel_button(QPainter& p, const QRectF& rect, const QString& caption, ButtonLook look, const QColor& lamp,
                        qreal caption_px) {
  const ButtonFace face = paint_button_body(p, rect, look, lamp);
  const QRectF& c = face.content;
  // Horizontal padding is a sixteenth of the content width, between 3 and 8 px; vertical padding
  // is half that.
  const qreal pad = qBound(3.0, c.width() / 16.0, 8.0);
  const QRectF box = c.adjusted(pad, pad / 2, -pad, -pad / 2);
  // A caption_px of zero or less means it is derived: 30% of the content height, between 10 and 20
  // px (a 40 px high content area gives 12). paint_fitted_text treats it as a maximum and may
  // shrink it.
  const qreal size = caption_px > 0 ? caption_px : qBound(10.0, c.height() * 0.30, 20.0);
  paint_fitted_text(p, box, caption, face.ink, key_font(size));
}

// fillRect does not touch the painter's pen or brush, so no save is needed.
void paint_surface(QPainter& p, const QRectF& rect) {
  QLinearGradient g(rect.topLeft(), rect.bottomLeft());
  g.setColorAt(0, style::surface_top);
  g.setColorAt(1, style::surface_bottom);
  p.fillRect(rect, g);
}

void paint_well(QPainter& p, const QRectF& rect, qreal radius) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  // Light lower edge, dark upper edge: the area sits below the surface.
  fill_rounded(p, rect, radius, style::hairline);
  fill_rounded(p, rect.adjusted(0, 0, 0, -1), radius, style::groove);
  const QRectF inner = rect.adjusted(1, 1, -1, -1);
  fill_rounded(p, inner, qMax(0.0, radius - 1), style::well);
  // A 10 px shadow fades from alpha 110 to transparent below the inner top. Its fill is cut to the
  // inner height when the well is shorter than that.
  QLinearGradient shade(inner.topLeft(), inner.topLeft() + QPointF(0, 10));
  shade.setColorAt(0, QColor(2, 3, 4, 110));
  shade.setColorAt(1, QColor(2, 3, 4, 0));
  fill_rounded(p, QRectF(inner.topLeft(), QSizeF(inner.width(), qMin(10.0, inner.height()))), qMax(0.0, radius - 1),
               shade);
  p.restore();
}

void paint_groove(QPainter& p, qreal x1, qreal x2, qreal y) {
  p.save();
  // Without antialiasing each 1 px line lands on whole pixels: dark at y, light at y + 1.
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setPen(style::groove);
  p.drawLine(QPointF(x1, y), QPointF(x2, y));
  p.setPen(style::hairline);
  p.drawLine(QPointF(x1, y + 1), QPointF(x2, y + 1));
  p.restore();
}

void paint_section_frame(QPainter& p, const QRectF& rect, const QString& caption) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  const QFont font = [] {
    QFont f = skin_font(11, true);
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.4);
    return f;
  }();
  const QFontMetricsF fm(font);
  // With a caption, the frame's top moves down by half the cap height, so the edge runs through
  // the middle of the caption's capitals. The added 0.5 puts the stroke on pixel centres.
  const qreal top = rect.top() + (caption.isEmpty() ? 0.5 : qRound(fm.capHeight() / 2) + 0.5);
  const QRectF frame(rect.left() + 0.5, top, rect.width() - 1, rect.bottom() - top - 0.5);
  const qreal radius = 6;

  QPainterPath outline;
  outline.addRoundedRect(frame, radius, radius);
  // An almost transparent white fill lifts the framed area slightly above the surface.
  p.fillPath(outline, QColor(255, 255, 255, 6));
  p.setBrush(Qt::NoBrush);
  p.setPen(QPen(style::hairline, 1.0));
  if (caption.isEmpty()) {
    p.drawPath(outline);
    p.restore();
    return;
  }
  // Leave a gap in the top edge for the caption.
  const qreal text_x = frame.left() + 14;
  // The gap is the caption's width plus 12 px, which leaves 6 px clear on each side because the
  // hole starts at text_x - 6.
  const qreal gap = fm.horizontalAdvance(caption) + 12;
  // A nested save makes the clip apply to the outline only; the restore below drops it before the
  // text is drawn.
  p.save();
  QPainterPath clip;
  // The clip is a pixel larger than rect on every side, so the half-pixel stroke is not cut at the
  // edges.
  clip.addRect(rect.adjusted(-1, -1, 1, 1));
  QPainterPath hole;
  hole.addRect(QRectF(text_x - 6, rect.top() - 1, gap, fm.height() + 1));
  p.setClipPath(clip.subtracted(hole));
  p.drawPath(outline);
  p.restore();

  p.setFont(font);
  p.setPen(style::caption_dim);
  // The baseline sits one cap height below the top, so the capitals span from rect.top() to where
  // the frame line crosses them.
  p.drawText(QPointF(text_x, rect.top() + fm.capHeight()), caption);
  p.restore();
}

}  // namespace vela
