#pragma once
// A paint device that draws nothing and notes every piece of text painted on
// it: the text, where it lands in device pixels and the pen it was drawn
// with (its opacity included). Whatever paints text, a key drawer, a label
// or a style, ends in the engine's text call, so nothing is missed.
#include <QColor>
#include <QPaintDevice>
#include <QRectF>
#include <QSize>
#include <QString>
#include <memory>
#include <vector>

namespace vela::test {

struct DrawnText {
  QString text;
  QRectF box;   // the text's ink box in device pixels (ascent to descent)
  QColor ink;   // the pen's colour, its alpha multiplied by the painter's opacity
  QString painted_by;     // the class of the widget painting, when a widget is
  bool inactive = false;  // that widget is disabled
};

class DrawnTextRecorder : public QPaintDevice {
 public:
  explicit DrawnTextRecorder(QSize size);
  ~DrawnTextRecorder() override;

  QPaintEngine* paintEngine() const override;
  const std::vector<DrawnText>& texts() const;

 protected:
  int metric(PaintDeviceMetric metric) const override;

 private:
  class Engine;
  QSize m_size;
  std::unique_ptr<Engine> m_engine;
};

}  // namespace vela::test
