/*
 * Paints a read-only strip that shows, under each matrix output, the input held in the widget's
 * own copy of the sent routes, and keeps that copy in step with the matrix record. The constructor
 * takes the copy from the record's sent routes and subscribes to record change notices. On each
 * Matrix notice, follow_record copies the routes again, but only when they differ, and then
 * schedules a repaint. paintEvent and shown_route read only the copy.
 */
#include "matrix/matrix_route_overview.h"

#include <QPainter>

#include "matrix/matrix_bitmaps.h"
#include "page_context.h"
#include "skin_paint.h"
#include "skin_style.h"
#include "skin_text.h"

namespace {

constexpr qreal kHeadingPx = 11;
constexpr qreal kRoutePx = 16;

}  // namespace

MatrixRouteOverview::MatrixRouteOverview(vela::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_shown(context.matrix().m_sent_routes) {
  setObjectName(QStringLiteral("MatrixRouteOverview"));
  setGeometry(vela::matrix_layout::route_overview);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  m_record_changes = context.record_changes().observe([this](vela::RecordPart part) {
    // Only Matrix notices matter; notices about other parts of the record leave the strip as it
    // is.
    if (part == vela::RecordPart::Matrix) follow_record();
  });
}

QString MatrixRouteOverview::shown_route(int j) const {
  // j is 1-based, so output 1 reads element 0 of the copy.
  const std::uint8_t input = m_shown[static_cast<std::size_t>(j - 1)];
  return input == 0 ? QStringLiteral("-") : QStringLiteral("IN %1").arg(input);
}

void MatrixRouteOverview::follow_record() {
  const vela::MatrixRoutes& sent = m_context.matrix().m_sent_routes;
  // Comparing first means a Matrix notice that left the sent routes unchanged causes no repaint.
  if (sent == m_shown) return;
  m_shown = sent;
  update();
}

void MatrixRouteOverview::paintEvent(QPaintEvent*) {
  namespace style = vela::style;
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // A recessed display: it shows, it takes no presses.
  vela::paint_well(p, QRectF(rect()), 5);
  const QRectF heading(14, 5, width() - 28, 18);
  const QString title = QStringLiteral("INPUT ON EACH OUTPUT");
  vela::paint_label(p, heading, title, style::caption_dim, kHeadingPx);
  // The second phrase starts 8 pixels after the title's measured width, so both phrases share the
  // one heading rectangle on a single line.
  const qreal after_title = heading.left() + vela::label_width(title, kHeadingPx) + 8;
  p.setFont(vela::skin_font(kHeadingPx, false));
  p.setPen(style::caption_dim);
  p.drawText(heading.adjusted(after_title - heading.left(), 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
             QStringLiteral("as last sent"));

  p.setFont(vela::skin_font(kRoutePx, true));
  const int key_width = vela::matrix_bitmap::digit_size.width();
  for (int j = 1; j <= vela::matrix::kOutputCount; ++j) {
    // Each column's left edge comes from the matrix layout for output j, and its width is that of
    // the key bitmap, so the text centres under that output's key.
    const QRectF column(vela::matrix_layout::route_overview_column(j), 26, key_width, height() - 30);
    // Outputs with no route (0) draw their dash in the dim caption colour; routed outputs use the
    // normal caption colour.
    p.setPen(m_shown[static_cast<std::size_t>(j - 1)] == 0 ? style::caption_dim : style::caption);
    p.drawText(column, Qt::AlignCenter, shown_route(j));
  }
}
