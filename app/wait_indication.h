#pragma once
// Shows the operator what the panel waits for while a reply window is open:
// a search as a thin countdown over the device list with the devices found
// so far, a device's reply as a card with what is asked, of whom, and the
// time left. A card appears only once a wait has lasted kShowAfterMs, so
// replies that come at once leave nothing flickering; a search, which always
// runs its whole window, shows at once. The wait cursor is up while it is.
// A wait started from another window of the panel (a dialog of the page,
// say the camera names) shows its card over that window, where the operator
// is looking, and the card comes back home when the wait ends. A wait the
// panel started on its own (a timed poll) shows no card and no wait cursor.
// While a wait runs only what changes repaints: the time left (ten times a
// second at most) and the countdown bar (once a slice, at most once a
// screen refresh), each as a small opaque part over the indication, drawn
// by the indication's own painting so the pixels are the same.
#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>

#include "reply_window.h"

namespace vela {

class WaitIndication : public QWidget, public ReplyWindowListener {
  Q_OBJECT
 public:
  enum class Shows { Searches, DeviceReplies };
  static constexpr int kShowAfterMs = 150;
  static constexpr QSize kCardSize{460, 104};

  // Listens to the constructing thread's reply windows of the kind `shows`.
  // A card sizes itself; a search bar takes the geometry it is given.
  WaitIndication(Shows shows, QWidget* parent);
  ~WaitIndication() override;

  // Puts the card in the middle of `area` (parent coordinates): its place
  // whenever the wait is not shown over another window.
  void place_centred(const QRect& area);
  static constexpr int kGuestMargin = 10;

  // What the indication says now, as drawn.
  QString caption() const;
  QString detail() const;
  QString time_left() const;
  int remaining_ms() const { return remaining_ms_; }

  void window_opened(const ReplyWindow& window) override;
  void window_waiting(const ReplyWindow& window, int remaining_ms) override;
  void window_closed(const ReplyWindow& window, ReplyWindowOutcome outcome, int elapsed_ms) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  class Part;
  // Paints what of the indication lies in `area` (own coordinates).
  void paint(QPainter& p, const QRectF& area) const;
  // Where the parts that change during a wait are drawn.
  QRectF outline() const;
  QRectF content() const;
  QRectF title_box() const;
  QRectF countdown_track() const;
  QString time_text(int remaining_ms) const;
  QString drawn_time(int remaining_ms) const;
  const QFont& time_font() const;
  QRect time_area() const;
  void place_parts();
  void measure_texts();
  // The countdown's filled width, in sixteenths of a pixel.
  int countdown_fill() const;
  QRect countdown_change(int fill_before, int fill_now) const;
  void repaint_all();
  void repaint_what_changed();
  static constexpr qreal kSearchBarHeight = 4;
  static constexpr qreal kSearchBarRadius = 0;
  static constexpr qreal kCardBarRadius = 3;

  bool wanted(const ReplyWindow& window) const;
  void appear();
  void disappear();
  void go_over_active_window();
  void go_home();
  void paint_search_bar(QPainter& p, const QRectF& area) const;
  void paint_card(QPainter& p, const QRectF& area) const;
  qreal fraction_left() const;

  Shows shows_;
  QFont text_font_;    // the caption's and the time left's
  QFont detail_font_;  // the card's second line
  QChar widest_digit_;  // of the text font
  QWidget* home_ = nullptr;
  QRect home_area_;
  ReplyWindow window_{};
  bool open_ = false;
  int remaining_ms_ = 0;
  bool cursor_set_ = false;
  Part* time_part_ = nullptr;
  Part* countdown_part_ = nullptr;
  QRect time_area_;
  QRectF caption_ink_;
  QRectF detail_ink_;  // the search bar's; the card's has a line of its own
  qreal caption_advance_ = 0;
  // What the parts showed when they were last painted.
  QString painted_time_;
  int painted_fill_ = -1;
  std::int64_t countdown_painted_tick_ = 0;
  ReplyWindowListening listening_;
};

}  // namespace vela
