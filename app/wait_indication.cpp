#include "wait_indication.h"

#include <QApplication>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QScreen>
#include <algorithm>
#include <cmath>

#include "command_names.h"
#include "skin_style.h"
#include "skin_text.h"
#include "ticks.h"

namespace vela {
namespace {

bool is_search(ReplyWindowKind kind) {
  return kind == ReplyWindowKind::NetworkSearch || kind == ReplyWindowKind::SerialSearch;
}

bool is_serial(ReplyWindowKind kind) {
  return kind == ReplyWindowKind::SerialSearch || kind == ReplyWindowKind::SerialReply;
}

QString capitalised(QString text) {
  if (!text.isEmpty()) text[0] = text[0].toUpper();
  return text;
}

QString devices_found(std::size_t found) {
  if (found == 0) return QStringLiteral("no device yet");
  if (found == 1) return QStringLiteral("1 device found");
  return QStringLiteral("%1 devices found").arg(found);
}

// The track and the part of it still to run, counting down from the right.
void paint_countdown(QPainter& p, const QRectF& track, qreal fraction, qreal radius) {
  p.setPen(Qt::NoPen);
  p.setBrush(style::hairline);
  p.drawRoundedRect(track, radius, radius);
  QRectF left = track;
  left.setWidth(track.width() * fraction);
  if (left.width() <= 0) return;
  p.setBrush(style::accent);
  p.drawRoundedRect(left, radius, radius);
}

// The shortest time between two paintings of the countdown bar: one
// refresh of the screen the indication is on.
int refresh_interval_ms(const QWidget& widget) {
  const QScreen* screen = widget.screen();
  const qreal hz = screen != nullptr ? screen->refreshRate() : 0;
  return hz > 0 ? static_cast<int>(1000 / hz) : 16;
}

QChar widest_digit(const QFont& font) {
  const QFontMetricsF metrics(font);
  QChar widest = u'0';
  for (char16_t digit = u'1'; digit <= u'9'; ++digit)
    if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) widest = QChar(digit);
  return widest;
}

// `text` with every digit `widest`: the room the text needs at most.
QString with_digits(QString text, QChar widest) {
  for (QChar& c : text)
    if (c.isDigit()) c = widest;
  return text;
}

}  // namespace

// A part of the indication that repaints on its own. It is opaque, so
// nothing beneath it paints with it, and it paints the indication's own
// picture of its place.
class WaitIndication::Part : public QWidget {
 public:
  Part(const QString& name, WaitIndication& owner) : QWidget(&owner), owner_(owner) {
    setObjectName(name);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.translate(-pos());
    owner_.paint(p, QRectF(event->rect().translated(pos())));
  }

 private:
  const WaitIndication& owner_;
};

WaitIndication::WaitIndication(Shows shows, QWidget* parent)
    : QWidget(parent),
      shows_(shows),
      text_font_(shows == Shows::Searches ? skin_font(14, false) : skin_font(17)),
      detail_font_(skin_font(13, false)),
      widest_digit_(widest_digit(text_font_)),
      listening_(*this) {
  setObjectName(shows == Shows::Searches ? QStringLiteral("search_progress") : QStringLiteral("wait_indication"));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  time_part_ = new Part(QStringLiteral("wait_time_left"), *this);
  countdown_part_ = new Part(QStringLiteral("wait_countdown"), *this);
  if (shows == Shows::DeviceReplies) resize(kCardSize);
  hide();
}

WaitIndication::~WaitIndication() {
  if (cursor_set_) QApplication::restoreOverrideCursor();
}

void WaitIndication::place_centred(const QRect& area) {
  home_ = parentWidget();
  home_area_ = area;
  QRect card(QPoint(), size());
  card.moveCenter(area.center());
  setGeometry(card);
}

bool WaitIndication::wanted(const ReplyWindow& window) const {
  if (shows_ == Shows::Searches) return is_search(window.kind);
  // A wait the panel started on its own is told in the status line only.
  return !is_search(window.kind) && window.started_by_operator;
}

void WaitIndication::window_opened(const ReplyWindow& window) {
  if (!wanted(window)) return;
  window_ = window;
  open_ = true;
  remaining_ms_ = window.window_ms;
  place_parts();
  // A search always runs its whole window: nothing to flicker.
  if (shows_ == Shows::Searches) {
    appear();
    repaint_all();
  }
}

void WaitIndication::window_waiting(const ReplyWindow& window, int remaining_ms) {
  if (!open_) return;
  const std::size_t found_before = window_.found;
  window_ = window;
  remaining_ms_ = remaining_ms;
  // The window thread is waiting: paint now rather than when it is back.
  if (!isVisible()) {
    if (tick_ms() - window.opened_tick < kShowAfterMs) return;
    appear();
    repaint_all();
  } else if (window_.found != found_before) {
    measure_texts();
    repaint_all();
  } else {
    repaint_what_changed();
  }
}

void WaitIndication::repaint_all() {
  repaint();
  // A part that has just come to show is not always in the window's picture
  // of what covers what yet, so the window's painting can leave it out.
  time_part_->repaint();
  countdown_part_->repaint();
  painted_time_ = time_left();
  painted_fill_ = countdown_fill();
  countdown_painted_tick_ = tick_ms();
}

void WaitIndication::repaint_what_changed() {
  bool changed = false;
  const QString time = time_left();
  if (time != painted_time_) {
    time_part_->update();
    painted_time_ = time;
    changed = true;
  }
  const int fill = countdown_fill();
  const std::int64_t now = tick_ms();
  if (fill != painted_fill_ && now - countdown_painted_tick_ >= refresh_interval_ms(*this)) {
    countdown_part_->update(countdown_change(painted_fill_, fill));
    painted_fill_ = fill;
    countdown_painted_tick_ = now;
    changed = true;
  }
  // The window thread is waiting: what changed is painted now, in one go.
  if (changed) QCoreApplication::sendPostedEvents(window(), QEvent::UpdateRequest);
}

void WaitIndication::window_closed(const ReplyWindow& window, ReplyWindowOutcome, int) {
  if (!open_ || !wanted(window)) return;
  open_ = false;
  disappear();
}

void WaitIndication::appear() {
  if (shows_ == Shows::DeviceReplies) go_over_active_window();
  show();
  raise();
  if (!cursor_set_) QApplication::setOverrideCursor(Qt::WaitCursor);
  cursor_set_ = true;
}

void WaitIndication::disappear() {
  hide();
  go_home();
  if (cursor_set_) QApplication::restoreOverrideCursor();
  cursor_set_ = false;
}

void WaitIndication::go_over_active_window() {
  QWidget* active = QApplication::activeWindow();
  if (home_ == nullptr || active == nullptr || active == home_->window() || !active->isVisible()) return;
  // Nothing is deleted while a wait runs (deferred deletes wait for it),
  // and the card is home again when the wait ends.
  setParent(active);
  const QRect area = active->rect().adjusted(kGuestMargin, kGuestMargin, -kGuestMargin, -kGuestMargin);
  QRect card(QPoint(), QSize(std::min(kCardSize.width(), area.width()), kCardSize.height()));
  card.moveCenter(area.center());
  setGeometry(card);
}

void WaitIndication::go_home() {
  if (home_ == nullptr || parentWidget() == home_) return;
  setParent(home_);
  resize(kCardSize);
  place_centred(home_area_);
}

QString WaitIndication::caption() const {
  if (shows_ == Shows::Searches) {
    return window_.kind == ReplyWindowKind::SerialSearch ? QStringLiteral("Searching the serial line")
                                                         : QStringLiteral("Searching the network");
  }
  return capitalised(QString::fromUtf8(window_.purpose));
}

QString WaitIndication::detail() const {
  if (shows_ == Shows::Searches) {
    // The serial search takes one answer and does not count as it goes.
    return window_.kind == ReplyWindowKind::SerialSearch ? QString() : devices_found(window_.found);
  }
  QString text = QStringLiteral("Waiting for the %1, id %2")
                     .arg(QString::fromLatin1(device_family_name(window_.device.type)))
                     .arg(window_.device.id);
  if (is_serial(window_.kind)) return text + QStringLiteral(", on the serial line");
  const std::string address = window_.device.address_text();
  if (!address.empty()) text += QStringLiteral(", at %1").arg(QString::fromStdString(address));
  return text;
}

QString WaitIndication::time_left() const { return time_text(remaining_ms_); }

QString WaitIndication::time_text(int remaining_ms) const {
  return QStringLiteral("%1 s").arg(std::max(remaining_ms, 0) / 1000.0, 0, 'f', 1);
}

// The card says how long is left in its title line, the search bar at the
// right of its text.
const QFont& WaitIndication::time_font() const { return text_font_; }

QString WaitIndication::drawn_time(int remaining_ms) const {
  const QString time = time_text(remaining_ms);
  return shows_ == Shows::Searches ? time : time + QStringLiteral(" left");
}

QRectF WaitIndication::outline() const {
  const QRectF inset = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
  return shows_ == Shows::Searches ? inset : QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
}

QRectF WaitIndication::content() const {
  if (shows_ == Shows::Searches) return outline().adjusted(12, 0, -12, -kSearchBarHeight);
  return outline().adjusted(20, 14, -20, -16);
}

QRectF WaitIndication::title_box() const {
  const QRectF box = content();
  return shows_ == Shows::Searches ? box : QRectF(box.left(), box.top(), box.width(), 26);
}

QRectF WaitIndication::countdown_track() const {
  if (shows_ == Shows::Searches) {
    const QRectF field = outline();
    return QRectF(field.left() + 1, field.bottom() - kSearchBarHeight, field.width() - 2, kSearchBarHeight);
  }
  const QRectF inner = content();
  return QRectF(inner.left(), inner.bottom() - 6, inner.width(), 6);
}

// The pixels the time left can touch, whatever its digits.
QRect WaitIndication::time_area() const {
  const QFontMetricsF metrics(time_font());
  const qreal widest = std::max(metrics.horizontalAdvance(with_digits(drawn_time(window_.window_ms), widest_digit_)),
                                metrics.horizontalAdvance(with_digits(drawn_time(0), widest_digit_)));
  const QRectF box = title_box();
  const qreal left = std::max(box.left(), box.right() - widest) - 2;
  return QRectF(left, box.top(), box.right() + 2 - left, box.height()).toAlignedRect();
}

void WaitIndication::place_parts() {
  time_area_ = time_area();
  time_part_->setGeometry(time_area_);
  countdown_part_->setGeometry(countdown_track().toAlignedRect());
  measure_texts();
}

// Where the texts that stay put through a wait can leave ink, so that a
// part that repaints draws only the texts that reach into it.
void WaitIndication::measure_texts() {
  const QRectF box = title_box();
  const QFontMetricsF metrics(text_font_);
  const auto ink = [&](qreal left, const QString& text) {
    constexpr qreal kOverhang = 3;
    const qreal height = metrics.height();
    const QRectF line(left, box.center().y() - height / 2, metrics.horizontalAdvance(text), height);
    return line.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang) & box;
  };
  if (shows_ == Shows::Searches) {
    const QString what = caption() + QStringLiteral("\u2026");
    caption_advance_ = metrics.horizontalAdvance(what);
    caption_ink_ = ink(box.left(), what);
    detail_ink_ = ink(box.left() + caption_advance_ + 14, detail());
  } else {
    caption_ink_ = ink(box.left(), caption());
  }
}

void WaitIndication::resizeEvent(QResizeEvent*) { place_parts(); }

// The pixels of the countdown part that differ between two fills: those
// about the filled part's end, which is rounded.
QRect WaitIndication::countdown_change(int fill_before, int fill_now) const {
  const QRect part = countdown_part_->geometry();
  if (fill_before < 0) return QRect(QPoint(), part.size());
  const qreal radius = shows_ == Shows::Searches ? kSearchBarRadius : kCardBarRadius;
  const qreal left = countdown_track().left();
  const qreal from = left + std::min(fill_before, fill_now) / 16.0 - 2 * radius - 1;
  const qreal to = left + std::max(fill_before, fill_now) / 16.0 + 1;
  const QRect columns(static_cast<int>(std::floor(from)), part.top(),
                      static_cast<int>(std::ceil(to)) - static_cast<int>(std::floor(from)), part.height());
  return columns.intersected(part).translated(-part.topLeft());
}

int WaitIndication::countdown_fill() const { return qRound(countdown_track().width() * fraction_left() * 16); }

qreal WaitIndication::fraction_left() const {
  if (window_.window_ms <= 0) return 0;
  return std::clamp(static_cast<qreal>(remaining_ms_) / window_.window_ms, 0.0, 1.0);
}

void WaitIndication::paintEvent(QPaintEvent* event) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  paint(p, QRectF(event->rect()));
}

void WaitIndication::paint(QPainter& p, const QRectF& area) const {
  if (shows_ == Shows::Searches) {
    paint_search_bar(p, area);
  } else {
    paint_card(p, area);
  }
}

void WaitIndication::paint_search_bar(QPainter& p, const QRectF& area) const {
  // Laid over the empty device list, in its field colours.
  // The rim's straight runs are the outermost rows and columns of pixels,
  // in the rim colour; where they meet, the corners blend with what lies
  // beneath, so a painting that takes in a corner draws the rim whole.
  const int w = width(), h = height();
  const QRect corners[] = {QRect(0, 0, 1, 1), QRect(w - 1, 0, 1, 1), QRect(0, h - 1, 1, 1), QRect(w - 1, h - 1, 1, 1)};
  if (std::any_of(std::begin(corners), std::end(corners), [&](const QRect& c) { return area.intersects(c); })) {
    p.setPen(style::field_rim);
    p.setBrush(style::field);
    p.drawRect(outline());
  } else {
    p.fillRect(area & QRectF(rect().adjusted(1, 1, -1, -1)), style::field);
    for (const QRect& run : {QRect(1, 0, w - 2, 1), QRect(1, h - 1, w - 2, 1), QRect(0, 1, 1, h - 2), QRect(w - 1, 1, 1, h - 2)})
      p.fillRect(area & QRectF(run), style::field_rim);
  }
  const QRectF text_box = title_box();
  p.setFont(text_font_);
  if (area.intersects(caption_ink_)) {
    p.setPen(style::accent);
    p.drawText(text_box, Qt::AlignLeft | Qt::AlignVCenter, caption() + QStringLiteral("\u2026"));
  }
  if (area.intersects(detail_ink_)) {
    p.setPen(style::caption);
    p.drawText(text_box.adjusted(caption_advance_ + 14, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, detail());
  }
  if (area.intersects(time_area_)) {
    p.setPen(style::caption_dim);
    p.drawText(text_box, Qt::AlignRight | Qt::AlignVCenter, drawn_time(remaining_ms_));
  }
  if (area.intersects(countdown_track())) paint_countdown(p, countdown_track(), fraction_left(), kSearchBarRadius);
}

void WaitIndication::paint_card(QPainter& p, const QRectF& area) const {
  const QRectF card = outline();
  const QRectF inner = content();
  // Well inside the rim the card is its band colour and nothing else.
  if (inner.adjusted(-6, -6, 6, 6).contains(area)) {
    p.fillRect(area, style::band);
  } else {
    // A dark edge parts the card from a busy page behind it.
    p.setPen(Qt::NoPen);
    p.setBrush(style::outline);
    p.drawRoundedRect(rect(), 7, 7);
    p.setPen(QPen(style::translucent(style::accent, 150), 1));
    p.setBrush(style::band);
    p.drawRoundedRect(card, 6, 6);
  }

  const QRectF title = title_box();
  p.setFont(text_font_);
  if (area.intersects(caption_ink_)) {
    p.setPen(style::caption);
    p.drawText(title, Qt::AlignLeft | Qt::AlignVCenter, caption());
  }
  if (area.intersects(time_area_)) {
    p.setPen(style::accent);
    p.drawText(title, Qt::AlignRight | Qt::AlignVCenter, drawn_time(remaining_ms_));
  }

  const QRectF line(inner.left(), title.bottom() + 4, inner.width(), 20);
  if (area.intersects(line)) {
    p.setFont(detail_font_);
    p.setPen(style::caption_dim);
    const QFontMetricsF metrics(p.font());
    QString text = detail();
    // A narrow card (over a dialog) keeps the device and drops the words.
    const QString waiting = QStringLiteral("Waiting for the ");
    if (metrics.horizontalAdvance(text) > line.width() && text.startsWith(waiting))
      text = capitalised(text.mid(waiting.size()));
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, metrics.elidedText(text, Qt::ElideRight, line.width()));
  }

  if (area.intersects(countdown_track())) paint_countdown(p, countdown_track(), fraction_left(), kCardBarRadius);
}

}  // namespace vela
