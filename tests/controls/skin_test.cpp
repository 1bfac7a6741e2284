/*
 * Tests the picture registry. Drawers registered per id run only when a picture is asked for, and
 * each requested size is cached. While an override directory is set, a PNG found there replaces
 * the drawing. With a disk cache set, pictures are also filed on disk, keyed by id, size, format
 * and a version string. The SkinRegistry fixture registers a counting red drawer for test_id and
 * resets the registry's settings around each test, because Skin keeps its state in statics that
 * outlive a test. SkinButton renders check that what the registry returns is what a button shows,
 * including the black transparency key.
 */
#include "skin_button.h"
#include "gui_test_environment.h"
#include "pixel_probe.h"
#include "skin.h"
#include "skin_disk_cache.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>

#include <gtest/gtest.h>

using vela::Skin;
using vela::test::rgb_at;

namespace {

// Ids far above the program's own, so these tests never meet its pictures.
constexpr int test_id = 900001;
constexpr int keyed_id = 900002;
constexpr int icon_id = 900003;

// Each test gets a fresh fixture, so draws and last_size count only the drawing done inside that
// test.
class SkinRegistry : public ::testing::Test {
 protected:
  // The override directory is cleared before registering, so a directory left set elsewhere cannot
  // hide the drawer being tested.
  void SetUp() override {
    Skin::set_override_dir(QString());
    // Registering again for the same id replaces any earlier drawer. The lambda captures this
    // fixture, so the counts go to the current test.
    Skin::register_drawer(test_id, QSize(30, 20), [this](QPainter& p, QSize size) {
      ++draws;
      last_size = size;
      p.fillRect(QRect(QPoint(0, 0), size), QColor(200, 20, 20));
    });
  }
  void TearDown() override {
    Skin::set_override_dir(QString());
    // Resets the disk cache a test may have chosen, so later tests draw instead of reading back
    // filed pictures.
    Skin::set_disk_cache(QString(), {});
  }

  int draws = 0;
  QSize last_size;
};

// The first call draws at the natural 30x20 and the sized call draws at 60x10, so there are two
// draws in all.
TEST_F(SkinRegistry, DrawsAtNaturalOrRequestedSizeAndCachesEach) {
  EXPECT_TRUE(Skin::has(test_id));
  EXPECT_EQ(Skin::natural_size(test_id), QSize(30, 20));
  EXPECT_EQ(Skin::pixmap(test_id).size(), QSize(30, 20));
  EXPECT_EQ(last_size, QSize(30, 20));
  EXPECT_EQ(Skin::pixmap(test_id, QSize(60, 10)).size(), QSize(60, 10));
  EXPECT_EQ(last_size, QSize(60, 10));
  EXPECT_EQ(draws, 2);
  // Repeating both sizes is served from the per-size cache, so the draw count stays at 2.
  Skin::pixmap(test_id);
  Skin::pixmap(test_id, QSize(60, 10));
  EXPECT_EQ(draws, 2);
}

// 987654 is never registered, so it stands for any unknown id.
TEST_F(SkinRegistry, UnknownIdGivesNoPicture) {
  EXPECT_FALSE(Skin::has(987654));
  EXPECT_FALSE(Skin::natural_size(987654).isValid());
  EXPECT_TRUE(Skin::pixmap(987654).isNull());
}

TEST_F(SkinRegistry, OverridePngReplacesTheDrawingUntilTheDirectoryIsCleared) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QImage green(16, 12, QImage::Format_RGB32);
  green.fill(QColor(10, 220, 40));
  ASSERT_TRUE(green.save(QDir(dir.path()).filePath(QStringLiteral("%1.png").arg(test_id))));

  // The drawing is cached before the override is set, and the next call must still return the
  // file. Setting the directory therefore has to get past that cached copy.
  EXPECT_EQ(rgb_at(Skin::pixmap(test_id).toImage(), 0, 0), qRgb(200, 20, 20));  // cached drawing
  Skin::set_override_dir(dir.path());
  EXPECT_EQ(Skin::natural_size(test_id), QSize(16, 12));
  const QImage file = Skin::pixmap(test_id).toImage();
  EXPECT_EQ(file.size(), QSize(16, 12));
  EXPECT_EQ(rgb_at(file, 8, 6), qRgb(10, 220, 40));
  // A size asked for stretches the file. The centre pixel (32,24) of the 64x48 result is still
  // green.
  const QImage stretched = Skin::pixmap(test_id, QSize(64, 48)).toImage();
  EXPECT_EQ(stretched.size(), QSize(64, 48));
  EXPECT_EQ(rgb_at(stretched, 32, 24), qRgb(10, 220, 40));

  // A button set up afterwards shows the file.
  SkinButton button;
  button.resize(16, 12);
  button.set_bitmap(test_id);
  EXPECT_EQ(button.bitmap_in_id(), test_id);
  EXPECT_EQ(rgb_at(vela::test::render(button), 8, 6), qRgb(10, 220, 40));

  // Clearing the directory brings back the drawer's own 30x20 size and red fill.
  Skin::set_override_dir(QString());
  EXPECT_EQ(Skin::natural_size(test_id), QSize(30, 20));
  EXPECT_EQ(rgb_at(Skin::pixmap(test_id).toImage(), 0, 0), qRgb(200, 20, 20));
}

// The picture is cached first. The blue fill must still show at once afterwards, so registering
// again has to replace the cached copy.
TEST_F(SkinRegistry, RegisteringAgainReplacesTheCachedPicture) {
  Skin::pixmap(test_id);
  Skin::register_drawer(test_id, QSize(30, 20),
                        [](QPainter& p, QSize s) { p.fillRect(QRect(QPoint(), s), QColor(1, 2, 250)); });
  EXPECT_EQ(rgb_at(Skin::pixmap(test_id).toImage(), 3, 3), qRgb(1, 2, 250));
}

// Bitmaps keep the black-is-transparent convention whatever the drawer does:
// unpainted parts become the black key, painted black does not.
TEST(SkinBitmapConvention, UnpaintedIsTheBlackKeyAndPaintedBlackStaysVisible) {
  // The drawer ignores the size it is given. It paints a black square over 5..14 and a coloured
  // 4x4 patch over 5..8.
  Skin::register_drawer(keyed_id, QSize(20, 20), [](QPainter& p, QSize) {
    p.fillRect(QRect(5, 5, 10, 10), QColor(0, 0, 0));  // a careless pure black
    p.fillRect(QRect(5, 5, 4, 4), QColor(50, 90, 130));
  });
  const QImage picture = Skin::pixmap(keyed_id).toImage();
  // Pixel (1,1) is never painted, so it comes out as the black key.
  EXPECT_EQ(rgb_at(picture, 1, 1), qRgb(0, 0, 0));
  // Pixel (12,12) lies in the painted black but outside the coloured patch. It must come out as
  // something other than pure black, or it would read as transparent.
  EXPECT_NE(rgb_at(picture, 12, 12), qRgb(0, 0, 0));
  EXPECT_EQ(rgb_at(picture, 6, 6), qRgb(50, 90, 130));

  // On a button: the unpainted corner shows the face colour, the black square does not.
  SkinButton button;
  button.resize(20, 20);
  const QColor face(70, 140, 70);
  button.set_colour(SkinButton::colour_bk_out, face);
  // With no border, the corner pixel shows only the face colour and the bitmap.
  button.set_draw_border(false);
  button.set_bitmap(keyed_id);
  const QImage shot = vela::test::render(button);
  EXPECT_EQ(rgb_at(shot, 1, 1), face.rgb());
  EXPECT_NE(rgb_at(shot, 12, 12), face.rgb());
}

// An icon keeps its alpha instead of using the black key. The unpainted right half (x 5..9) stays
// fully transparent, and the painted left half is opaque green.
TEST(SkinIcons, IconsKeepTheirAlpha) {
  Skin::register_drawer(
      icon_id, QSize(10, 10), [](QPainter& p, QSize) { p.fillRect(QRect(0, 0, 5, 10), QColor(0, 200, 0)); },
      vela::ImageKind::icon);
  // Converting to ARGB32 lets qAlpha and pixel() read the same layout whatever format the pixmap's
  // image comes in.
  const QImage icon = Skin::pixmap(icon_id).toImage().convertToFormat(QImage::Format_ARGB32);
  EXPECT_EQ(qAlpha(icon.pixel(8, 5)), 0);
  EXPECT_EQ(icon.pixel(2, 5), qRgba(0, 200, 0, 255));
}

}  // namespace

// ---- pictures kept on disk between runs ----

namespace {

using vela::SkinDiskCache;

// Gives each pixel a value that depends on its position. For example, (3,2) gives rgb(3,2,6), and
// components wrap at 256, so x=300 gives red 44. A file read back shifted, cut or in the wrong
// order then compares unequal.
QImage sample_picture(QSize size) {
  QImage image(size, QImage::Format_RGB32);
  for (int y = 0; y < size.height(); ++y) {
    for (int x = 0; x < size.width(); ++x) image.setPixel(x, y, qRgb(x % 256, y % 256, (x * y) % 256));
  }
  return image;
}

}  // namespace

TEST(SkinDiskCache, GivesBackWhatItFiledAndNothingForAnyOtherKey) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // The "pictures" subdirectory does not exist yet, so the first store has to create it.
  const SkinDiskCache cache(dir.filePath(QStringLiteral("pictures")), "drawing-1");
  const QImage picture = sample_picture(QSize(300, 250));
  ASSERT_TRUE(cache.store(7, picture)) << "the directory is made when missing";
  EXPECT_EQ(cache.load(7, picture.size(), picture.format()), picture);

  struct Miss {
    const char* what;
    int id;
    QSize size;
    QImage::Format format;
    QByteArray version;
  };
  // Each miss changes one part of the key. The swapped size 250x300 has the same pixel count as
  // 300x250, so the byte count alone cannot tell the two apart.
  const Miss misses[] = {
      {"another picture", 8, picture.size(), picture.format(), "drawing-1"},
      {"another size", 7, QSize(250, 300), picture.format(), "drawing-1"},
      {"another kind", 7, picture.size(), QImage::Format_ARGB32_Premultiplied, "drawing-1"},
      {"other drawing code", 7, picture.size(), picture.format(), "drawing-2"},
  };
  for (const Miss& miss : misses) {
    // A separate cache object over the same directory, so only the key decides whether anything is
    // found.
    const SkinDiskCache other(dir.filePath(QStringLiteral("pictures")), miss.version);
    EXPECT_TRUE(other.load(miss.id, miss.size, miss.format).isNull()) << miss.what;
  }
}

TEST(SkinDiskCache, AFileThatIsCutShortOrForeignCountsAsAbsent) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const SkinDiskCache cache(dir.path(), "drawing-1");
  const QImage picture = sample_picture(QSize(256, 256));
  const QString path = cache.path_of(3, picture.size(), picture.format());
  // Each call stores a good file again before changing it, so every case spoils an intact file,
  // not the one the previous case already spoiled.
  const auto spoil = [&](const std::function<void(QByteArray&)>& change) {
    ASSERT_TRUE(cache.store(3, picture));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    file.close();
    change(bytes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  };
  spoil([](QByteArray& bytes) { bytes.chop(1); });
  EXPECT_TRUE(cache.load(3, picture.size(), picture.format()).isNull()) << "one byte short";
  spoil([](QByteArray& bytes) { bytes.append('x'); });
  EXPECT_TRUE(cache.load(3, picture.size(), picture.format()).isNull()) << "one byte long";
  spoil([](QByteArray& bytes) { bytes[0] = 'X'; });
  EXPECT_TRUE(cache.load(3, picture.size(), picture.format()).isNull()) << "not a picture file";
  // Keeps only the first 10 bytes, fewer than a whole header.
  spoil([](QByteArray& bytes) { bytes.truncate(10); });
  EXPECT_TRUE(cache.load(3, picture.size(), picture.format()).isNull()) << "header cut short";
}

TEST_F(SkinRegistry, APictureIsDrawnOnceAcrossRunsAndReadBackUnchanged) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  constexpr int big_id = 900010, icon_big_id = 900011;
  int big_draws = 0;
  // Counts every draw. The ellipse and text give the picture varied content, so the read-back
  // comparison is meaningful.
  const auto paint = [&big_draws](QPainter& p, QSize size) {
    ++big_draws;
    p.setPen(QColor(40, 160, 220));
    p.drawEllipse(QRect(QPoint(10, 10), size - QSize(20, 20)));
    p.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, QStringLiteral("kept"));
  };
  Skin::register_drawer(big_id, QSize(400, 300), paint);
  // The same painter, filed as an icon, checks that alpha survives the disk as well.
  Skin::register_drawer(icon_big_id, QSize(300, 300), paint, vela::ImageKind::icon);
  const QImage drawn = Skin::pixmap(big_id).toImage();
  const QImage drawn_icon = Skin::pixmap(icon_big_id).toImage();
  EXPECT_EQ(big_draws, 2);

  // Setting the cache and then dropping the in-memory copies makes the next three calls draw again
  // and file their results: big_draws goes from 2 to 4 and draws to 1.
  Skin::set_disk_cache(dir.path(), "drawing-1");
  Skin::clear_cache();
  Skin::pixmap(big_id);
  Skin::pixmap(icon_big_id);
  Skin::pixmap(test_id);
  EXPECT_EQ(big_draws, 4) << "the first run with the cache draws and files";
  EXPECT_EQ(draws, 1);
  Skin::clear_cache();  // as a new run finds it
  // The pictures read from disk must equal the first drawings exactly, in both kinds.
  EXPECT_EQ(Skin::pixmap(big_id).toImage(), drawn);
  EXPECT_EQ(Skin::pixmap(icon_big_id).toImage(), drawn_icon);
  Skin::pixmap(test_id);
  EXPECT_EQ(big_draws, 4) << "read back, not drawn";
  EXPECT_EQ(draws, 1) << "read back, not drawn";
  // One file for each id at its natural size: big_id, icon_big_id and test_id.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);

  // A new version string changes every key, so the filed pictures no longer match and big_id is
  // drawn a fifth time.
  Skin::set_disk_cache(dir.path(), "drawing-2");
  Skin::clear_cache();
  Skin::pixmap(big_id);
  EXPECT_EQ(big_draws, 5) << "other drawing code draws again";
}
