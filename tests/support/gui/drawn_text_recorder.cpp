/*
 * Provides a paint device whose engine ignores every drawing call except text. For each text it
 * keeps the string, its box in device pixels, and the pen colour with the painter's opacity folded
 * into alpha. When the painter's device is a widget, it also keeps that widget's class name and
 * whether it is disabled. The recorder owns the engine and reads the texts back from it. Its
 * metrics mimic a 96 dpi, 32-bit image, so layout matches the QImage painted alongside it.
 */
#include "drawn_text_recorder.h"

#include <QPaintEngine>
#include <QPainter>
#include <QWidget>

namespace vela::test {

// Takes every drawing call and keeps only the text ones.
class DrawnTextRecorder::Engine : public QPaintEngine {
 public:
  // The engine declares every feature so that QPainter hands all calls straight to it instead of
  // emulating features itself.
  Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState&) override {}

  // The point given is the baseline origin, so the box runs from ascent above it to descent below.
  // For example, at (10,20) with ascent 12, descent 4 and width 30, the box is (10,8,30,16) before
  // the device transform maps it to pixels.
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    const QRectF logical(at.x(), at.y() - item.ascent(), item.width(), item.ascent() + item.descent());
    QColor ink = painter()->pen().color();
    // Painter opacity multiplies the pen's alpha; for example, an opaque pen at opacity 0.5 is
    // recorded with alpha 0.5 and blended onto the ground later.
    ink.setAlphaF(ink.alphaF() * painter()->opacity());
    DrawnText drawn{item.text(), painter()->deviceTransform().mapRect(logical), ink, {}, false};
    if (QPaintDevice* device = painter()->device(); device && device->devType() == QInternal::Widget) {
      const auto* widget = static_cast<const QWidget*>(device);
      drawn.painted_by = QString::fromLatin1(widget->metaObject()->className());
      drawn.inactive = !widget->isEnabled();
    }
    m_texts.push_back(drawn);
  }

  // Non-text drawing is discarded here, because the ground is measured from the separately painted
  // image.
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
  void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override {}
  void drawPath(const QPainterPath&) override {}
  void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
  void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
  void drawRects(const QRectF*, int) override {}
  void drawRects(const QRect*, int) override {}
  void drawLines(const QLineF*, int) override {}
  void drawLines(const QLine*, int) override {}
  void drawEllipse(const QRectF&) override {}
  void drawPoints(const QPointF*, int) override {}

  std::vector<DrawnText> m_texts;
};

DrawnTextRecorder::DrawnTextRecorder(QSize size) : m_size(size), m_engine(std::make_unique<Engine>()) {}

DrawnTextRecorder::~DrawnTextRecorder() = default;

QPaintEngine* DrawnTextRecorder::paintEngine() const { return m_engine.get(); }

// The texts live in the engine, which this recorder owns, so the reference stays valid only while
// the recorder exists.
const std::vector<DrawnText>& DrawnTextRecorder::texts() const { return m_engine->m_texts; }

int DrawnTextRecorder::metric(PaintDeviceMetric metric) const {
  switch (metric) {
    case PdmWidth:
      return m_size.width();
    case PdmHeight:
      return m_size.height();
    case PdmWidthMM:
      // Millimetres are derived from the 96 dpi used below; for example, 96 pixels give 25.4 mm,
      // which rounds to 25.
      return qRound(m_size.width() * 25.4 / 96);
    case PdmHeightMM:
      return qRound(m_size.height() * 25.4 / 96);
    case PdmNumColors:
      return INT_MAX;
    case PdmDepth:
      return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
      return 96;  // as a QImage of the same size
    case PdmDevicePixelRatio:
      return 1;
    case PdmDevicePixelRatioScaled:
      // With a device pixel ratio of 1, the scaled value is simply Qt's scale factor itself.
      return int(QPaintDevice::devicePixelRatioFScale());
  }
  return 0;
}

}  // namespace vela::test
