/*
 * Draws the matrix page's pictures with the skin painting helpers and registers each one with the
 * skin under its matrix_bitmap number. The page background places its frames, captions and arrow
 * from the key positions in matrix_layout, so moving the keys there moves the drawing with them.
 * Each digit number gets three pictures: grey, green and an outlined one for keys that are marked
 * but not applied.
 */
#include "matrix/matrix_bitmaps.h"

#include <QPainter>

#include "matrix_state.h"
#include "skin.h"
#include "skin_glyphs.h"
#include "skin_keys.h"
#include "skin_paint.h"
#include "skin_style.h"
#include "skin_text.h"

namespace vela {
namespace {

using namespace matrix_bitmap;

constexpr qreal kDigitCaptionPx = 30;
constexpr qreal kTabCaptionPx = 13;
constexpr qreal kActionCaptionPx = 17;

// The frames around the two rows of keys, in page pixels; the page's
// background is drawn at the page's size, so they stay around the keys.
QRectF row_frame(QPoint first_key) {
  // With eight inputs the keys span 68 * 7 + 60 = 536 by 65. The adjusted frame is 588 by 123,
  // which for the input row at (80, 180) runs from x 54 to 642 and from y 146 to 269.
  const QRectF keys(first_key, QSize(68 * (matrix::kInputCount - 1) + digit_size.width(), digit_size.height()));
  return keys.adjusted(-26, -34, 26, 24);
}

void draw_page_background(QPainter& p, QSize s) {
  paint_surface(p, QRectF(0, 0, s.width(), s.height()));
  const QRectF inputs = row_frame(matrix_layout::input_key(1));
  const QRectF outputs = row_frame(matrix_layout::output_key(1));
  paint_label(p, QRectF(inputs.left(), 40, inputs.width(), 26), QStringLiteral("8 \u00d7 8 ROUTING MATRIX"),
              style::caption_dim, 13);
  // The title at y 40 and the groove at y 74 sit above the input frame, whose top is at 146.
  paint_groove(p, inputs.left(), inputs.right(), 74);
  paint_section_frame(p, inputs, QStringLiteral("INPUT"));
  paint_section_frame(p, outputs, QStringLiteral("OUTPUT"));
  // The signal runs from the chosen input down to the outputs it is routed to.
  const qreal x = inputs.center().x();
  // The gap between the frames runs from 8 px below the input frame to 8 px above the output
  // frame. With the output frame top at 346, it spans y 277 to 338. The line then runs from 281 to
  // 328, and the head from 324 to 338.
  const QRectF between(inputs.left(), inputs.bottom() + 8, inputs.width(), outputs.top() - inputs.bottom() - 16);
  p.setPen(QPen(style::caption_faint, 2));
  p.drawLine(QPointF(x, between.top() + 4), QPointF(x, between.bottom() - 10));
  QPolygonF head;
  head << QPointF(x - 8, between.bottom() - 14) << QPointF(x + 8, between.bottom() - 14)
       << QPointF(x, between.bottom());
  p.setBrush(style::caption_faint);
  p.setPen(Qt::NoPen);
  p.drawPolygon(head);
  // The left caption ends 24 px left of the centre and the right caption starts 24 px right of it,
  // so both stay clear of the arrow.
  paint_label(p, between.adjusted(0, 0, -(between.width() / 2 + 24), 0), QStringLiteral("1  CHOOSE AN INPUT"),
              style::caption_faint, 11, Qt::AlignRight | Qt::AlignVCenter);
  paint_label(p, between.adjusted(between.width() / 2 + 24, 0, 0, 0), QStringLiteral("2  MARK ITS OUTPUTS, APPLY"),
              style::caption_faint, 11);
  // The well reaches 3 px past the sub-page area on the left, top and bottom, but not on the
  // right.
  paint_well(p, QRectF(matrix_layout::sub_page_area).adjusted(-3, -3, 0, 3), 4);
}

void draw_sub_page_background(QPainter& p, QSize s) { paint_surface(p, QRectF(0, 0, s.width(), s.height())); }

// What each action key does, printed beside it as on a hardware panel.
void draw_control_background(QPainter& p, QSize s) {
  draw_sub_page_background(p, s);
  paint_label(p, QRectF(30, 28, 420, 24), QStringLiteral("ROUTING SHORTCUTS"), style::caption_dim, 12);
  paint_groove(p, 30, 460, 60);
  const struct {
    qreal y;
    const char* first;
    const char* second;
  } notes[] = {{100, "SELECTED INPUT", "TO EVERY OUTPUT"}, {195, "INPUT N", "TO OUTPUT N"}};
  for (const auto& note : notes) {
    paint_label(p, QRectF(30, note.y + 12, 160, 18), QString::fromLatin1(note.first), style::caption_faint, 10);
    paint_label(p, QRectF(30, note.y + 32, 160, 18), QString::fromLatin1(note.second), style::caption_faint, 10);
  }
  paint_groove(p, 30, 460, 283);
}

// A digit key marked but not applied: the unlit key with a lit rim, so it
// reads apart from the filled green of an applied key also without colour.
void draw_marked_digit(QPainter& p, QSize s, int n) {
  const QRectF rect(0, 0, s.width(), s.height());
  paint_panel_button(p, rect, QString::number(n), ButtonLook::normal, style::lamp_green,
                     kDigitCaptionPx * s.height() / digit_size.height());
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setBrush(Qt::NoBrush);
  // The rim is at least 2 px; at 65 px high it is about 2.95. The face is inset by 3 + rim / 2 so
  // the centred pen stays inside the key. The wider translucent stroke drawn first gives the rim a
  // glow.
  const qreal rim = qMax(2.0, s.height() / 22.0);
  const QRectF face = rect.adjusted(3 + rim / 2, 3 + rim / 2, -3 - rim / 2, -3 - rim / 2);
  p.setPen(QPen(style::translucent(style::lamp_green, 90), rim + 2));
  p.drawRoundedRect(face, 6, 6);
  p.setPen(QPen(style::lamp_green, rim));
  p.drawRoundedRect(face, 6, 6);
  p.restore();
}

// The two pictures of a pair share size, caption, lamp colour and caption size, and differ only in
// look.
void register_pair(int normal, int lit, QSize size, const QString& caption, qreal caption_px, ButtonLook lit_look,
                   const QColor& lamp = style::accent) {
  register_key(normal, size, caption, ButtonLook::normal, lamp, caption_px);
  register_key(lit, size, caption, lit_look, lamp, caption_px);
}

}  // namespace

void register_matrix_bitmaps() {
  for (int n = 1; n <= matrix::kInputCount; ++n) {
    register_pair(digit_grey(n), digit_green(n), digit_size, QString::number(n), kDigitCaptionPx, ButtonLook::lit,
                  style::lamp_green);
    // The marked digit has its own drawer rather than a plain key; it captures n by value, so each
    // number draws its own caption.
    Skin::register_drawer(digit_marked(n), digit_size, [n](QPainter& p, QSize s) { draw_marked_digit(p, s, n); });
  }
  Skin::register_drawer(page_background, page_background_size, draw_page_background);
  Skin::register_drawer(control_background, sub_page_size, draw_control_background);
  Skin::register_drawer(setting_background, sub_page_size, draw_sub_page_background);
  register_pair(control_tab, control_tab_active, control_tab_size, QStringLiteral("CONTROL"), kTabCaptionPx,
                ButtonLook::selected);
  register_pair(setting_tab, setting_tab_active, setting_tab_size, QStringLiteral("SETTING"), kTabCaptionPx,
                ButtonLook::selected);
  register_pair(lock_off, lock_on, lock_size, QStringLiteral("LOCK"), kActionCaptionPx, ButtonLook::lit,
                style::lamp_red);
  register_key(one_to_all, one_to_all_size, QStringLiteral("ONE TO ALL"), ButtonLook::normal, style::accent,
               kActionCaptionPx);
  register_key(one_to_one, one_to_one_size, QStringLiteral("ONE TO ONE"), ButtonLook::normal, style::accent,
               kActionCaptionPx);
  register_key(apply, apply_size, QStringLiteral("APPLY"), ButtonLook::normal, style::accent, kActionCaptionPx);
  register_lamp_icon(status_disconnected, status_icon_size, style::lamp_red, false);
  register_lamp_icon(status_connected, status_icon_size, style::lamp_green, true);
}

}  // namespace vela
