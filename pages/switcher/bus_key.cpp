/*
 * Paints a bus key's extra captions over the skin button's picture: a camera name plate along the
 * bottom of the face, elided to fit, and a PGM or PVW tag plate centred at the top while the key
 * is lit. The setters repaint only on a real change, and paintEvent adds nothing when both
 * captions are empty.
 */
#include "switcher/bus_key.h"

#include <QFontMetricsF>
#include <QPainter>

#include "skin_style.h"
#include "skin_text.h"

namespace vela {
namespace {

// The key's face inside its picture, and the plates on it: the tag at the
// top and the name along the bottom, with the number between them.
constexpr qreal kFaceInset = 4;
constexpr qreal kNamePx = 10;
constexpr qreal kNamePlateHeight = 14;
constexpr qreal kTagPx = 9;
constexpr qreal kTagHeight = 12;
constexpr qreal kPlateInset = 2;
constexpr qreal kTextPad = 2;
constexpr qreal kPlateRadius = 3;

// A 60x60 key gives a face of 52x52 at (4, 4).
QRectF face_of(const QRect& key) { return QRectF(key).adjusted(kFaceInset, kFaceInset, -kFaceInset, -kFaceInset); }

// On that 60x60 key the plate starts at left 6, top 56 - 2 - 14 = 40, and is 48 wide and 14 high.
QRectF name_plate(const QRect& key) {
  const QRectF face = face_of(key);
  return QRectF(face.left() + kPlateInset, face.bottom() - kPlateInset - kNamePlateHeight,
                face.width() - 2 * kPlateInset, kNamePlateHeight);
}

QFont name_font() { return key_font(kNamePx); }

QFont tag_font() {
  QFont font = skin_font(kTagPx, true);
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
  return font;
}

void paint_plate(QPainter& p, const QRectF& plate, const QString& text, const QFont& font) {
  p.setPen(Qt::NoPen);
  p.setBrush(BusKey::caption_plate());
  p.drawRoundedRect(plate, kPlateRadius, kPlateRadius);
  p.setFont(font);
  p.setPen(BusKey::caption_ink());
  p.drawText(plate, Qt::AlignCenter, text);
}

}  // namespace

BusKey::BusKey(QWidget* parent) : SkinButton(parent) {}

void BusKey::set_camera_name(const QString& name) {
  if (name == m_camera_name) return;
  m_camera_name = name;
  setToolTip(name);
  update();
}

QString BusKey::name_caption() const {
  if (m_camera_name.isEmpty()) return {};
  // The room is the plate width less padding on both sides: 48 - 4 = 44 on a 60x60 key.
  const qreal room = name_plate(rect()).width() - 2 * kTextPad;
  return QFontMetricsF(name_font()).elidedText(m_camera_name, Qt::ElideRight, room);
}

void BusKey::set_tally(switcher_keys::Tally tally) {
  if (tally == m_tally) return;
  m_tally = tally;
  update();
}

QString BusKey::tally_marker() const {
  switch (m_tally) {
    case switcher_keys::Tally::Program:
      return QStringLiteral("PGM");
    case switcher_keys::Tally::Preview:
      return QStringLiteral("PVW");
    case switcher_keys::Tally::None:
      break;
  }
  return {};
}

QColor BusKey::caption_ink() { return style::caption; }
QColor BusKey::caption_plate() { return style::well; }

void BusKey::paintEvent(QPaintEvent* event) {
  SkinButton::paintEvent(event);
  const QString name = name_caption();
  const QString marker = tally_marker();
  // With nothing to add, no painter is made over the picture.
  if (name.isEmpty() && marker.isEmpty()) return;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // With the picture, which moves down and right while pressed.
  if (isDown()) p.translate(1, 1);
  if (!name.isEmpty()) paint_plate(p, name_plate(rect()), name, name_font());
  if (!marker.isEmpty()) {
    const QFont font = tag_font();
    // The tag grows with its text plus two pads each side, e.g. text 20 wide gives a plate 28
    // wide, centred on the face.
    const qreal width = QFontMetricsF(font).horizontalAdvance(marker) + 4 * kTextPad;
    const QRectF face = face_of(rect());
    paint_plate(p, QRectF(face.center().x() - width / 2, face.top() + kPlateInset, width, kTagHeight), marker, font);
  }
}

}  // namespace vela
