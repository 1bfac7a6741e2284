/*
 * Measures how well painted text stands out by painting one scene twice: once into an RGB32 image
 * that holds the ground, and once into a DrawnTextRecorder that keeps each text's box, ink and
 * painting widget. Each recorded text is paired with a pixel from the image under its box, chosen
 * by ground_beneath. Its ink is alpha-blended onto that pixel, and the WCAG ratio is taken between
 * the two. The widget and skin-bitmap helpers only supply the size, backdrop and paint callback.
 * The callback must paint the same scene on both devices, because text and ground are matched only
 * by position.
 */
#include "caption_contrast.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>
#include <functional>

#include "colour_contrast.h"

#include "drawn_text_recorder.h"
#include "skin.h"

namespace vela::test {
namespace {

// Composites a translucent ink over an opaque ground channel by channel. For example, white at
// alpha 0.5 over black gives lround(127.5) = 128 in each channel. The result is opaque, so the
// ratio is taken on the colour the eye actually sees.
QColor blended(const QColor& ink, const QColor& ground) {
  const double a = ink.alphaF();
  const auto mix = [a](int over, int under) { return int(std::lround(over * a + under * (1 - a))); };
  return QColor(mix(ink.red(), ground.red()), mix(ink.green(), ground.green()), mix(ink.blue(), ground.blue()));
}

}  // namespace

// Paints the same picture twice: once on an image for the ground, once on a
// recorder for the texts, and pairs each text with its ground.
std::vector<CaptionContrast> measure_painted_captions(QSize size, const QColor& backdrop, const QString& where,
                                                      const std::function<void(QPaintDevice&)>& paint) {
  // The image is filled with the backdrop before painting, so any area the callback leaves
  // unpainted counts as that backdrop.
  QImage picture(size, QImage::Format_RGB32);
  picture.fill(backdrop);
  paint(picture);
  DrawnTextRecorder recorder(size);
  paint(recorder);

  std::vector<CaptionContrast> measured;
  for (const DrawnText& drawn : recorder.texts()) {
    // Texts made only of spaces have no strokes to read, so they are left out of the results.
    if (drawn.text.trimmed().isEmpty()) continue;
    const QColor ground = ground_beneath(picture, drawn.box, drawn.ink);
    const QColor ink = blended(drawn.ink, ground);
    measured.push_back({where, drawn.painted_by, drawn.text, ink, ground, contrast_ratio(ink, ground), drawn.inactive});
  }
  return measured;
}

QColor ground_beneath(const QImage& picture, const QRectF& box, const QColor& ink) {
  // The box is clipped to the picture. A box lying wholly outside it yields an invalid QColor
  // rather than a pixel.
  const QRect pixels = box.toAlignedRect().intersected(picture.rect());
  if (pixels.isEmpty()) return QColor();
  const QColor opaque_ink = ink.toRgb();
  std::vector<std::pair<double, QRgb>> by_likeness;
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    for (int x = pixels.left(); x <= pixels.right(); ++x) {
      const QRgb pixel = picture.pixel(x, y);
      by_likeness.emplace_back(contrast_ratio(QColor(pixel), opaque_ink), pixel);
    }
  }
  // The pixels are sorted by contrast with the ink, lowest (most ink-like) first, and index 60% of
  // the count is chosen. For example, a 10x10 box gives 100 pixels and index 60. nth_element
  // places only that element correctly instead of sorting the whole list.
  const std::size_t pick = by_likeness.size() * 6 / 10;
  std::nth_element(by_likeness.begin(), by_likeness.begin() + static_cast<std::ptrdiff_t>(pick), by_likeness.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  return QColor(by_likeness[pick].second);
}

std::vector<CaptionContrast> measure_widget_captions(QWidget& widget, const QString& where) {
  return measure_painted_captions(widget.size(), widget.palette().color(QPalette::Window), where,
                 [&widget](QPaintDevice& device) { widget.render(&device); });
}

std::vector<CaptionContrast> measure_bitmap_captions(int bitmap_id) {
  const QSize size = Skin::natural_size(bitmap_id);
  // A bitmap with no natural size yields no captions, and nothing is painted.
  if (size.isEmpty()) return {};
  return measure_painted_captions(size, QColor(Qt::black), QStringLiteral("bitmap %1").arg(bitmap_id), [&](QPaintDevice& device) {
    QPainter painter(&device);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    Skin::paint_drawing(bitmap_id, painter, size);
  });
}

}  // namespace vela::test
