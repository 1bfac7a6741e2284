#include "skin_disk_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <array>
#include <cstring>
#include <memory>

namespace vela {
namespace {

// A file: this header, then the pixels, line after line, without padding.
struct Header {
  std::array<char, 8> magic;
  qint32 width;
  qint32 height;
  qint32 format;
  qint32 bytes_per_line;
};
constexpr std::array<char, 8> kMagic = {'v', 'e', 'l', 'a', 's', 'k', 'n', '1'};

qsizetype pixel_bytes(const Header& header) {
  return static_cast<qsizetype>(header.bytes_per_line) * header.height;
}

}  // namespace

SkinDiskCache::SkinDiskCache(QString dir, QByteArray drawing_version)
    : dir_(std::move(dir)), version_(std::move(drawing_version)) {}

QString SkinDiskCache::path_of(int id, QSize size, QImage::Format format) const {
  QCryptographicHash hash(QCryptographicHash::Sha1);
  hash.addData(version_);
  hash.addData(QStringLiteral("/%1/%2x%3/%4").arg(id).arg(size.width()).arg(size.height()).arg(format).toUtf8());
  return QDir(dir_).filePath(QString::fromLatin1(hash.result().toHex()) + QStringLiteral(".picture"));
}

QImage SkinDiskCache::load(int id, QSize size, QImage::Format format) const {
  auto file = std::make_unique<QFile>(path_of(id, size, format));
  if (!file->open(QIODevice::ReadOnly)) return {};
  Header header{};
  if (file->read(reinterpret_cast<char*>(&header), sizeof header) != sizeof header) return {};
  const bool fits = header.magic == kMagic && header.width == size.width() && header.height == size.height() &&
                    header.format == format && header.bytes_per_line == size.width() * 4 &&
                    file->size() == static_cast<qint64>(sizeof header) + pixel_bytes(header);
  if (!fits) return {};
  // The pixels are used where they lie in the file: a private mapping,
  // read as they are drawn, with no copy. Files are only ever replaced
  // whole (written aside, then renamed), so a mapping never loses its bytes.
  uchar* pixels = file->map(sizeof header, pixel_bytes(header), QFileDevice::MapPrivateOption);
  if (pixels == nullptr) return {};
  QImage image(
      pixels, header.width, header.height, header.bytes_per_line, format,
      [](void* mapped_file) { delete static_cast<QFile*>(mapped_file); }, file.get());
  if (image.isNull()) return {};
  file.release();  // the image's now
  return image;
}

bool SkinDiskCache::store(int id, const QImage& image) const {
  if (image.isNull() || image.depth() != 32 || !QDir().mkpath(dir_)) return false;
  QSaveFile file(path_of(id, image.size(), image.format()));
  if (!file.open(QIODevice::WriteOnly)) return false;
  Header header{kMagic, image.width(), image.height(), image.format(), image.width() * 4};
  file.write(reinterpret_cast<const char*>(&header), sizeof header);
  for (int y = 0; y < image.height(); ++y) {
    file.write(reinterpret_cast<const char*>(image.constScanLine(y)), header.bytes_per_line);
  }
  return file.commit();
}

}  // namespace vela
