#pragma once
// Measures how well each piece of text the panel paints stands out from what
// is painted beneath it, as WCAG 2.1 measures contrast: the relative
// luminance of ink and ground, (lighter + 0.05) / (darker + 0.05).
#include <QColor>
#include <QImage>
#include <QString>
#include <functional>
#include <vector>

#include "colour_contrast.h"

class QWidget;

namespace vela::test {

struct CaptionContrast {
  QString where;       // which picture or page
  QString painted_by;  // the class of the widget that painted it, if one did
  QString text;
  QColor ink;     // as it lands: a translucent pen blended onto the ground
  QColor ground;  // what lies beneath the text
  double ratio = 0;
  bool inactive = false;  // painted by a disabled control
};

// The ground beneath a text box in a picture that holds the text: of the box's
// pixels, ordered from most like the ink to least, the one 60% of the way.
// The text's own strokes and their soft edges take at most the first part
// of a box (a caption covers well under half of it), so this is a pixel of
// the ground, and of a shaded ground one of its middle shades.
QColor ground_beneath(const QImage& picture, const QRectF& box, const QColor& ink);

// Every text `widget` paints, with what it paints beneath it; the widget is
// painted as it stands, its children included.
std::vector<CaptionContrast> measure_widget_captions(QWidget& widget, const QString& where);

// Every text `paint` paints on a device of `size`, on a `backdrop` ground
// where it leaves the device unpainted.
std::vector<CaptionContrast> measure_painted_captions(QSize size, const QColor& backdrop, const QString& where,
                                                      const std::function<void(QPaintDevice&)>& paint);

// Every text a registered skin picture paints, at its natural size.
std::vector<CaptionContrast> measure_bitmap_captions(int bitmap_id);

}  // namespace vela::test
