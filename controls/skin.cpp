/*
 * Keeps one registry of pictures by id: a drawer, natural size and finish kind for each id,
 * optional override PNG files, and a cache of finished pixmaps keyed by id and size. Skin::pixmap
 * tries the in-memory cache, then an override file (scaled to the size asked for), then the
 * registered drawer, whose result may in turn come from or go to a disk cache. Drawn bitmaps are
 * finished onto the matte colour with black as the transparent key; icons keep their alpha. The
 * memory caches are emptied when the override directory changes and again by a post routine when
 * the application object goes away.
 */
#include "skin.h"

#include "skin_disk_cache.h"
#include "skin_style.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace vela {

namespace {

struct Entry {
  QSize natural;
  Skin::Drawer drawer;
  // Bitmap unless the caller registers the picture as an icon.
  ImageKind kind = ImageKind::bitmap;
};

struct Registry {
  std::map<int, Entry> entries;
  QString override_dir;
  // Each id is looked up on disk at most once until drop_cache; a missing file is remembered as a
  // null image.
  std::map<int, QImage> overrides;  // loaded override files, a null image = none
  // Key is (id, (width, height)), so one id can be cached at several sizes.
  std::map<std::pair<int, std::pair<int, int>>, QPixmap> cache;
  bool cleanup_registered = false;
  std::optional<SkinDiskCache> disk;
};

Registry& registry() {
  static Registry r;
  return r;
}

void drop_cache() {
  registry().cache.clear();
  // The overrides go too, so the next lookup reads the override directory again.
  registry().overrides.clear();
}

// Runs when the application object goes away: no pixmap may outlive it.
void release_pixmaps() {
  drop_cache();
  // Clearing the flag lets pixmap register the routine again under a later application object.
  registry().cleanup_registered = false;
}

const QImage& override_image(int id) {
  Registry& r = registry();
  auto it = r.overrides.find(id);
  if (it == r.overrides.end()) {
    QImage image;
    if (!r.override_dir.isEmpty()) {
      const QString path = QDir(r.override_dir).filePath(QStringLiteral("%1.png").arg(id));
      if (QFileInfo::exists(path)) image.load(path);
    }
    // A null image is stored as well, so an id without an override file is not looked up on disk
    // again.
    it = r.overrides.emplace(id, image).first;
  }
  return it->second;
}

// Bitmap convention: unpainted -> black key, edges blended onto the matte,
// drawn black lifted so it stays opaque.
void finish_bitmap(QImage& image) {
  const QColor matte = style::matte;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = line[x];  // premultiplied
      // The image is premultiplied, so adding matte * (255 - a) / 255 lays the pixel over the
      // matte: a = 128, red 64, matte red 200 gives 64 + 200 * 127 / 255 = 64 + 99 = 163.
      const int a = qAlpha(px);
      if (a == 0) {
        // Fully transparent pixels become the pure black key that marks transparent parts.
        line[x] = qRgb(0, 0, 0);
        continue;
      }
      int r = qRed(px) + matte.red() * (255 - a) / 255;
      int g = qGreen(px) + matte.green() * (255 - a) / 255;
      int b = qBlue(px) + matte.blue() * (255 - a) / 255;
      // A drawn pixel that would come out pure black is raised to (1, 1, 1) so it is not taken for
      // the key.
      if (r == 0 && g == 0 && b == 0) r = g = b = 1;
      // Clamped at 255, since a colour channel above its alpha could push the sum past the byte
      // range.
      line[x] = qRgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
    }
  }
}

QImage draw_finished(const Entry& entry, QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The painter lives in its own scope so it has finished with the image before the finish and
    // conversion touch it.
    QPainter p(&image);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    entry.drawer(p, size);
  }
  if (entry.kind == ImageKind::bitmap) {
    finish_bitmap(image);
    // In place: a window-sized picture is not held twice.
    image = std::move(image).convertToFormat(QImage::Format_RGB32);
  }
  return image;
}

QImage::Format finished_format(ImageKind kind) {
  return kind == ImageKind::bitmap ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied;
}

// A picture drawn before is read back from the disk cache.
QImage draw(int id, const Entry& entry, QSize size) {
  const std::optional<SkinDiskCache>& disk = registry().disk;
  if (!disk) return draw_finished(entry, size);
  // The format asked for matches what draw_finished returns for this kind, RGB32 for bitmaps and
  // premultiplied ARGB for icons.
  QImage image = disk->load(id, size, finished_format(entry.kind));
  if (image.isNull()) {
    image = draw_finished(entry, size);
    // Only freshly drawn images are stored; one loaded from disk is returned as it is.
    disk->store(id, image);
  }
  return image;
}

}  // namespace

void Skin::register_drawer(int id, QSize natural_size, Drawer drawer, ImageKind kind) {
  Registry& r = registry();
  r.entries[id] = Entry{natural_size, std::move(drawer), kind};
  // Cached pixmaps of this id at every size are dropped so the new drawer is used next time;
  // override images and the disk cache are left alone.
  std::erase_if(r.cache, [id](const auto& item) { return item.first.first == id; });
}

// An override file counts even for an id that has no drawer.
bool Skin::has(int id) { return registry().entries.count(id) != 0 || !override_image(id).isNull(); }

QSize Skin::natural_size(int id) {
  const QImage& file = override_image(id);
  if (!file.isNull()) return file.size();
  const auto& entries = registry().entries;
  const auto it = entries.find(id);
  return it == entries.end() ? QSize() : it->second.natural;
}

QPixmap Skin::pixmap(int id, QSize size) {
  Registry& r = registry();
  // An empty size means the natural size; if that is empty too (unknown id) a null pixmap comes
  // back.
  if (size.isEmpty()) size = natural_size(id);
  if (size.isEmpty()) return QPixmap();

  const auto key = std::make_pair(id, std::make_pair(size.width(), size.height()));
  if (const auto hit = r.cache.find(key); hit != r.cache.end()) return hit->second;

  QImage image;
  const QImage& file = override_image(id);
  if (!file.isNull()) {
    // The override is used as is when its size matches, otherwise stretched to the size asked for,
    // ignoring its aspect ratio.
    image = file.size() == size ? file : file.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  } else if (const auto it = r.entries.find(id); it != r.entries.end()) {
    image = draw(id, it->second, size);
  } else {
    // Nothing is cached for an unknown id, so each such call checks again.
    return QPixmap();
  }

  if (!r.cleanup_registered) {
    // Registered on the first pixmap created, so cached pixmaps are freed before the application
    // object goes away.
    qAddPostRoutine(release_pixmaps);
    r.cleanup_registered = true;
  }
  return r.cache.emplace(key, QPixmap::fromImage(std::move(image))).first->second;
}

void Skin::paint_drawing(int id, QPainter& painter, QSize size) {
  const auto& entries = registry().entries;
  // Only the drawer runs here: override files, the bitmap finish and both caches play no part.
  if (const auto it = entries.find(id); it != entries.end()) it->second.drawer(painter, size);
}

void Skin::set_override_dir(const QString& dir) {
  registry().override_dir = dir;
  drop_cache();
}

void Skin::set_disk_cache(const QString& dir, const QByteArray& drawing_version) {
  Registry& r = registry();
  if (dir.isEmpty()) {
    r.disk.reset();
  } else {
    // Switching the disk cache leaves the pixmaps already in memory cached.
    r.disk.emplace(dir, drawing_version);
  }
}

QString Skin::override_dir() { return registry().override_dir; }

std::vector<int> Skin::registered_ids() {
  std::vector<int> ids;
  // std::map iterates in key order, so the ids come back in ascending order.
  for (const auto& [id, entry] : registry().entries) ids.push_back(id);
  return ids;
}

void Skin::clear_cache() { drop_cache(); }

}  // namespace vela
