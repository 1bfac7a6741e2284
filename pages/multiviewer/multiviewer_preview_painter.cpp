/*
 * Paints the multiviewer preview onto any QPaintDevice from a MultiviewerState. The painter first
 * fills the ground, then walks every window index in order. For each window it draws the frame and
 * number, then the meter, label and resolution boxes that are present and switched on. Later
 * indexes therefore overdraw earlier ones where boxes overlap. The pen and font set once at the
 * start are shared by every window number, and the label painter saves and restores them.
 */
#include "multiviewer/multiviewer_preview_painter.h"

#include <QFontMetrics>
#include <QPainter>

#include "multiviewer_preview.h"
#include "skin_style.h"
#include "skin_text.h"

namespace vela {
namespace {

// Converts the state's plain box and colour records into Qt types.
QRect to_rect(const PreviewBox& b) { return QRect(b.x, b.y, b.width, b.height); }
QColor to_colour(const multiviewer::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// The rim is the whole window rectangle; the inside is inset 2 pixels on every side (width − 4,
// height − 4), leaving a 2-pixel frame.
void paint_window(QPainter& p, const PreviewWindow& w, const QFontMetrics& metrics) {
  p.fillRect(QRect(w.x, w.y, w.width, w.height), style::preview::window_rim);
  p.fillRect(QRect(w.x + 2, w.y + 2, w.width - 4, w.height - 4), style::preview::window_inside);
  const QString number = QString::number(w.number);
  // Puts the number's top left 5 pixels up and left of the window centre. This is a fixed offset,
  // not centred on the text's width.
  const QPoint at(w.x + w.width / 2 - 5, w.y + w.height / 2 - 5);
  // A ground patch the size of the text's advance and line height keeps the number readable on any
  // inside colour.
  p.fillRect(QRect(at, QSize(metrics.horizontalAdvance(number), metrics.height())), style::preview::number_ground);
  // drawText takes a baseline point, so the ascent is added to reach the patch's top.
  p.drawText(at + QPoint(0, metrics.ascent()), number);
}

// The label's own text in its box, as the output shows it, in the window's
// label text colour.
void paint_label_text(QPainter& p, const PreviewBox& box, const std::u16string& label, std::uint8_t text_colour) {
  // An unknown colour index or an empty label leaves the box as a plain colour fill.
  const auto colour = multiviewer::colour_at(text_colour);
  if (!colour || label.empty()) return;
  // The font fills the box height less 2 pixels, never under 7. For example, a 14-pixel box gives
  // a 12-pixel font.
  QFont font = skin_font(qMax(7, box.height - 2), false);
  // The save and restore keep this font, pen and clip from reaching the next window's number.
  p.save();
  p.setFont(font);
  p.setPen(to_colour(colour->preview));
  p.setClipRect(to_rect(box));
  // A label wider than its box keeps its beginning, as people read it.
  const QString text =
      QFontMetrics(font).elidedText(QString::fromStdU16String(label), Qt::ElideRight, qMax(0, box.width - 2));
  p.drawText(to_rect(box), Qt::AlignCenter, text);
  p.restore();
}

}  // namespace

QImage make_preview_image() {
  return QImage(multiviewer::kPreviewWidth, multiviewer::kPreviewHeight, QImage::Format_RGB32);
}

void paint_multiviewer_preview(QPaintDevice& device, const MultiviewerState& state) {
  QPainter p(&device);
  // Fills the device's own size, whatever it is, before any window is drawn.
  p.fillRect(QRect(0, 0, device.width(), device.height()), style::preview::ground);
  const QFont font = skin_font(12, false);
  const QFontMetrics metrics(font);
  p.setFont(font);
  p.setPen(style::preview::number_ink);
  // Every table slot is visited whatever the model's window count; slots without a box are skipped
  // by present().
  for (int i = 0; i < multiviewer::kWindowCount; ++i) {
    const PreviewWindow& window = state.m_window_rect[i];
    if (window.present()) paint_window(p, window, metrics);
    // The meter, label and resolution layers each need both their visibility flag non-zero and a
    // present box for this window.
    if (state.m_meter_visible != 0 && state.m_meter_rect[i].present()) {
      p.fillRect(to_rect(state.m_meter_rect[i]), style::preview::meter);
    }
    if (state.m_labels_visible != 0 && state.m_label_rect[i].present()) {
      p.fillRect(to_rect(state.m_label_rect[i]), to_colour(state.m_label_rgb[i]));
      paint_label_text(p, state.m_label_rect[i], state.m_window_label[i],
                       state.m_settings.label_text_colour[i]);
    }
    if (state.m_resolution_visible != 0 && state.m_resolution_rect[i].present()) {
      p.fillRect(to_rect(state.m_resolution_rect[i]), to_colour(state.m_resolution_rgb[i]));
    }
  }
}

}  // namespace vela
