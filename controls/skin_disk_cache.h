#pragma once
// Drawn pictures kept on disk between runs: drawing costs more than reading
// back, for the window's background many times more. A picture is filed under a
// hash of what decides its pixels (its id, size and kind, and the version of
// the code that drew it), so a picture drawn by other drawing code is never
// read. Files are written whole or not at all; an unreadable or foreign file
// counts as absent and is drawn and written again.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace vela {

class SkinDiskCache {
 public:
  SkinDiskCache(QString dir, QByteArray drawing_version);

  // The picture filed for (id, size, format), or a null image.
  QImage load(int id, QSize size, QImage::Format format) const;
  // Files `image` (its size and format are part of the key); false when it
  // could not be written, which only costs the next run a drawing.
  bool store(int id, const QImage& image) const;

  QString path_of(int id, QSize size, QImage::Format format) const;

 private:
  QString dir_;
  QByteArray version_;
};

}  // namespace vela
