/*
 * Draws a push button from skin pictures and colours instead of the platform style. A pressed
 * image is used while hovered or when there is no released one, with a greyed copy made lazily for
 * the disabled state. Each paint fills the background, from a snapshot of what lies behind the
 * button or from the colour table, then bevel edges, then the centred picture and caption. Mouse
 * press and release run the base handlers with updates turned off, and painting comes back when
 * the pressed or released signal fires or the handler returns. Hover is tracked only on flat
 * buttons and only while the left button is up.
 */
#include "skin_button.h"

#include "background_snapshot.h"
#include "masked_image.h"
#include "skin.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

SkinButton::SkinButton(QWidget* parent) : QPushButton(parent) {
  setFlat(true);
  setAutoDefault(false);
  // Mouse tracking sends moves without a button held, which mouseMoveEvent needs to start and end
  // hover.
  setMouseTracking(true);
  set_default_colours();
  // These connections turn painting back on as soon as the base class emits the signal, before any
  // clicked handler runs.
  connect(this, &QAbstractButton::pressed, this, &SkinButton::resume_painting);
  connect(this, &QAbstractButton::released, this, &SkinButton::resume_painting);
}

// An out id of -1 means no released picture, so the in picture shows at all times.
void SkinButton::set_bitmap(int id) { set_bitmaps(id, -1); }

void SkinButton::set_bitmaps(int in_id, int out_id) {
  const QPixmap in = vela::Skin::pixmap(in_id);
  const QPixmap out = out_id >= 0 ? vela::Skin::pixmap(out_id) : QPixmap();
  set_images(in, out);
  // The ids are set after set_images, which resets them to -1; an id whose pixmap came back null
  // stays -1.
  m_in_id = in.isNull() ? -1 : in_id;
  m_out_id = out.isNull() ? -1 : out_id;
}

void SkinButton::set_images(const QPixmap& in, const QPixmap& out) {
  m_in = in.isNull() ? QImage() : vela::masked_image(in);
  m_out = out.isNull() ? QImage() : vela::masked_image(out);
  // The greyed look is made the first time the button is drawn disabled.
  m_in_grey = m_out_grey = QImage();
  m_in_id = m_out_id = -1;
  updateGeometry();
  update();
}

void SkinButton::set_draw_transparent(bool transparent) {
  m_draw_transparent = transparent;
  // The old background snapshot is dropped so the next paint takes a fresh one.
  if (transparent) m_background.drop();
  update();
}

void SkinButton::set_draw_border(bool border) {
  m_draw_border = border;
  update();
}

void SkinButton::set_always_track(bool always) { m_always_track = always; }

void SkinButton::setup_skinned(const QRect& place, int bitmap_id) {
  setGeometry(place);
  set_bitmap(bitmap_id);
  set_draw_transparent(true);
  set_draw_border(false);
}

void SkinButton::set_colour(ColourIndex index, const QColor& colour) {
  // Out-of-range indexes are ignored on set, and read back as an invalid QColor.
  if (index < 0 || index >= colour_count) return;
  m_colours[index] = colour;
  update();
}

QColor SkinButton::colour(ColourIndex index) const {
  return index >= 0 && index < colour_count ? m_colours[index] : QColor();
}

void SkinButton::set_default_colours() {
  const QColor face = palette().color(QPalette::Button);
  const QColor text = palette().color(QPalette::ButtonText);
  // All three background states share the palette's button face, and all three text states its
  // button text.
  m_colours[colour_bk_in] = m_colours[colour_bk_out] = m_colours[colour_bk_focus] = face;
  m_colours[colour_fg_in] = m_colours[colour_fg_out] = m_colours[colour_fg_focus] = text;
  update();
}

int SkinButton::shown_bitmap_id() const {
  // Same choice as current_image: the in picture while hovered or when there is no out picture.
  if (m_hover || m_out.isNull()) return m_in_id;
  return m_out_id;
}

QSize SkinButton::sizeHint() const {
  QSize picture = m_in.size().expandedTo(m_out.size());
  // With no caption the larger picture size is used, or 16x16 when there is none.
  if (text().isEmpty()) return picture.isEmpty() ? QSize(16, 16) : picture;
  const QSize caption = fontMetrics().size(Qt::TextSingleLine, text());
  const int gap = picture.isEmpty() ? 0 : 4;
  // For example a 20x20 picture and a 40x14 caption give 20 + 4 + 40 + 8 = 72 wide and max(20, 14
  // + 6) = 20 high.
  return QSize(picture.width() + gap + caption.width() + 8, qMax(picture.height(), caption.height() + 6));
}

// ---- drawing ----

void SkinButton::paintEvent(QPaintEvent*) {
  DrawState s;
  // A checked checkable button draws as pressed too.
  s.pressed = isDown() || (isCheckable() && isChecked());
  s.focused = hasFocus();
  s.disabled = !isEnabled();
  s.hover = m_hover;

  QPainter p(this);
  QRect r = rect();
  // Non-flat buttons that have focus or are the default get a black one-pixel frame, and the rest
  // is drawn inside it.
  if (!isFlat() && (s.focused || isDefault())) {
    p.setPen(QColor(0, 0, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
    r.adjust(1, 1, -1, -1);
  }
  // Order matters: edges go over the background and the content over both.
  draw_background(p, r, s);
  draw_edges(p, r, s);
  draw_content(p, r, s);

  if (s.focused && !isFlat()) {
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = r.adjusted(3, 3, -3, -3);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &p, this);
  }
}

void SkinButton::draw_background(QPainter& p, const QRect& r, const DrawState& s) {
  if (m_draw_transparent) {
    // Copies the same rect of the snapshot of what lies behind the button, so the button looks
    // see-through.
    p.drawPixmap(r, m_background.get(this), r);
    return;
  }
  ColourIndex index = colour_bk_out;
  // Hover or press wins over focus; focus wins over the plain released colour.
  if (s.hover || s.pressed)
    index = colour_bk_in;
  else if (s.focused)
    index = colour_bk_focus;
  p.fillRect(r, m_colours[index]);
}

void SkinButton::draw_edges(QPainter& p, const QRect& r, const DrawState& s) const {
  if (!m_draw_border) return;
  const QPalette& pal = palette();
  const int x1 = r.left(), y1 = r.top(), x2 = r.right(), y2 = r.bottom();
  auto frame = [&](int inset, const QColor& top_left, const QColor& bottom_right) {
    p.setPen(top_left);
    p.drawLine(x1 + inset, y1 + inset, x2 - inset, y1 + inset);
    p.drawLine(x1 + inset, y1 + inset, x1 + inset, y2 - inset);
    p.setPen(bottom_right);
    p.drawLine(x1 + inset, y2 - inset, x2 - inset, y2 - inset);
    p.drawLine(x2 - inset, y1 + inset, x2 - inset, y2 - inset);
  };
  // Flat buttons show one pixel of edge only while pressed (sunken) or hovered (raised), and none
  // at rest.
  if (isFlat()) {
    if (s.pressed)
      frame(0, pal.color(QPalette::Dark), pal.color(QPalette::Light));
    else if (s.hover)
      frame(0, pal.color(QPalette::Light), pal.color(QPalette::Dark));
    return;
  }
  if (s.pressed) {
    // Pressed non-flat buttons get a one-pixel dark outline; otherwise a two-pixel raised bevel is
    // drawn.
    frame(0, pal.color(QPalette::Dark), pal.color(QPalette::Dark));
  } else {
    frame(0, pal.color(QPalette::Light), pal.color(QPalette::Shadow));
    frame(1, pal.color(QPalette::Midlight), pal.color(QPalette::Dark));
  }
}

const QImage* SkinButton::current_image(const DrawState& s) {
  const bool use_in = s.hover || m_out.isNull();
  const QImage& picture = use_in ? m_in : m_out;
  if (!s.disabled) return &picture;
  QImage& grey = use_in ? m_in_grey : m_out_grey;
  // The greyed copy is made once and kept until set_images clears it.
  if (grey.isNull() && !picture.isNull()) grey = vela::greyed_image(picture);
  return &grey;
}

void SkinButton::draw_content(QPainter& p, const QRect& r, const DrawState& s) {
  const QImage* image = current_image(s);
  const bool has_image = image && !image->isNull();
  const QString caption = text();
  const QSize picture = has_image ? image->size() : QSize(0, 0);
  const QSize words = caption.isEmpty() ? QSize(0, 0) : p.fontMetrics().size(Qt::TextSingleLine, caption);
  const int gap = (has_image && !caption.isEmpty()) ? 4 : 0;
  const int total = picture.width() + gap + words.width();
  // A pressed button draws its content one pixel down and right.
  const QPoint shift = s.pressed ? QPoint(1, 1) : QPoint(0, 0);
  // Picture and caption are centred as one block: width 100 with a block of 60 starts 20 pixels
  // in.
  const int left = r.left() + (r.width() - total) / 2;

  if (has_image) {
    const QPoint at(left, r.top() + (r.height() - picture.height()) / 2);
    p.drawImage(at + shift, *image);
  }
  if (caption.isEmpty()) return;

  const QRect box(QPoint(left + picture.width() + gap, r.top()) + shift, QSize(words.width(), r.height()));
  const int flags = Qt::AlignCenter | Qt::TextSingleLine;
  // Disabled captions ignore the foreground colours and use the palette's Light and Dark.
  if (s.disabled) {
    // Engraved: highlight one pixel down-right, shadow on top.
    p.setPen(palette().color(QPalette::Light));
    p.drawText(box.translated(1, 1), flags, caption);
    p.setPen(palette().color(QPalette::Dark));
    p.drawText(box, flags, caption);
    return;
  }
  // Hovered or pressed buttons use the in text colour; otherwise the out one, and focus does not
  // change the text colour.
  p.setPen(m_colours[(s.hover || s.pressed) ? colour_fg_in : colour_fg_out]);
  p.drawText(box, flags, caption);
}

// ---- pressing ----
//
// The base class paints the button inside the press and again inside the
// release, before it says pressed or clicked. Here that painting waits for
// the next turn of the event loop instead, so that a click's frame never
// waits behind it; painting is back on as soon as the button says pressed or
// released, before any handler of the click runs.

void SkinButton::mousePressEvent(QMouseEvent* event) {
  handle_deferring_paint([this, event] { QPushButton::mousePressEvent(event); });
}

void SkinButton::mouseReleaseEvent(QMouseEvent* event) {
  handle_deferring_paint([this, event] { QPushButton::mouseReleaseEvent(event); });
}

void SkinButton::handle_deferring_paint(const std::function<void()>& handle) {
  // When updates are off already nothing is held back here, so resume_painting has nothing to
  // undo.
  if (!updatesEnabled()) return handle();
  m_paint_deferred = true;
  setUpdatesEnabled(false);
  // The base handler can emit clicked, and a handler of that may delete the button, so this is
  // checked before touching it again.
  const QPointer<SkinButton> alive(this);
  handle();
  // Usually the pressed or released signal has already resumed painting; this covers a press or
  // release that emitted neither.
  if (alive) resume_painting();
}

void SkinButton::resume_painting() {
  // The flag lets the signal and the direct call both call in while painting is re-enabled only
  // once.
  if (!m_paint_deferred) return;
  m_paint_deferred = false;
  setUpdatesEnabled(true);  // asks for the painting that was held back
}

// ---- hover tracking (flat buttons only) ----

void SkinButton::start_hover() {
  if (!isFlat() || m_hover) return;
  // Unless always_track is set, an inactive window's buttons do not light up.
  if (!m_always_track && !isActiveWindow()) return;
  m_hover = true;
  update();
}

void SkinButton::end_hover() {
  if (!m_hover) return;
  m_hover = false;
  update();
}

void SkinButton::enterEvent(QEnterEvent* event) {
  QPushButton::enterEvent(event);
  // Entering with the left button held, as when dragging in from elsewhere, does not start hover.
  if (!(QGuiApplication::mouseButtons() & Qt::LeftButton)) start_hover();
}

void SkinButton::leaveEvent(QEvent* event) {
  QPushButton::leaveEvent(event);
  end_hover();
}

void SkinButton::mouseMoveEvent(QMouseEvent* event) {
  QPushButton::mouseMoveEvent(event);
  // While the left button is held, moves leave the hover state as it is.
  if (event->buttons() & Qt::LeftButton) return;
  if (rect().contains(event->position().toPoint()))
    start_hover();
  else
    end_hover();
}
