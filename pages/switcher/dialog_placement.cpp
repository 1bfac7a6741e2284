/*
 * Chooses where a dialog opens by trying candidate corners around the main window and the open
 * dialogs, moving each onto the screen, and scoring each by overlap. open_beside gathers the
 * global rectangles of the widgets to keep clear and of the other visible dialogs, widened by the
 * frame allowance. It calls place only on the first opening or when the dialog's current spot
 * overlaps those widgets or leaves the screen, then shows and raises the dialog either way.
 */
#include "switcher/dialog_placement.h"

#include <QDialog>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace vela::dialog_placement {
namespace {

// Overlaps are summed one by one, so a 10x10 overlap with each of two rects counts 200.
qint64 covered(const QRect& rect, std::span<const QRect> others) {
  qint64 area = 0;
  for (const QRect& other : others) {
    const QRect both = rect.intersected(other);
    if (!both.isEmpty()) area += qint64(both.width()) * both.height();
  }
  return area;
}

// `rect` moved the least that puts it inside `screen`; a rect larger than
// the screen keeps its top left corner on it.
QRect kept_on(const QRect& screen, QRect rect) {
  // Screen 1920 wide, rect 300 wide at left 1800: min(1800, 1920 - 300) = 1620, then max(0, 1620)
  // keeps 1620.
  rect.moveLeft(std::max(screen.left(), std::min(rect.left(), screen.right() + 1 - rect.width())));
  rect.moveTop(std::max(screen.top(), std::min(rect.top(), screen.bottom() + 1 - rect.height())));
  return rect;
}

// Top left corners beside the window and then beside each open dialog:
// right of them first, then below, left and above.
std::vector<QPoint> corners_beside(const Scene& scene, QSize size) {
  // The window comes first, so within each side a tie goes to the place beside the window.
  std::vector<QRect> around{scene.window};
  around.insert(around.end(), scene.other_dialogs.begin(), scene.other_dialogs.end());
  std::vector<QPoint> corners;
  for (const QRect& r : around) corners.emplace_back(r.right() + 1 + kGap, r.top());
  for (const QRect& r : around) corners.emplace_back(r.left(), r.bottom() + 1 + kGap);
  for (const QRect& r : around) corners.emplace_back(r.left() - kGap - size.width(), r.top());
  for (const QRect& r : around) corners.emplace_back(r.left(), r.top() - kGap - size.height());
  return corners;
}

QRect global_rect(const QWidget& widget) { return QRect(widget.mapToGlobal(QPoint(0, 0)), widget.size()); }

}  // namespace

QRect place(const Scene& scene, QSize frame_size) {
  const std::span<const QRect> window(&scene.window, 1);
  QRect best;
  // Tuples compare in order, so less cover of keep_clear wins whatever it costs in cover of the
  // window or the dialogs.
  std::tuple<qint64, qint64, qint64> best_cost{};
  for (const QPoint& corner : corners_beside(scene, frame_size)) {
    const QRect rect = kept_on(scene.screen, QRect(corner, frame_size));
    const auto cost =
        std::make_tuple(covered(rect, scene.keep_clear), covered(rect, window), covered(rect, scene.other_dialogs));
    // A strict less keeps the earliest corner among equal costs; the null check takes the first
    // candidate.
    if (best.isNull() || cost < best_cost) {
      best = rect;
      best_cost = cost;
    }
  }
  return best;
}

void open_beside(QDialog& dialog, bool first, const QWidget& page, std::span<const QWidget* const> keep_clear,
                 std::span<const QDialog* const> others) {
  std::vector<QRect> clear;
  for (const QWidget* widget : keep_clear) clear.push_back(global_rect(*widget));
  const QRect screen = page.screen()->availableGeometry();
  // The geometry excludes the frame, so the allowance stands in for the title bar and border.
  const QRect frame = dialog.geometry().marginsAdded(kFrameAllowance);
  const bool misplaced = covered(frame, clear) > 0 || !screen.contains(frame);
  if (first || misplaced) {
    std::vector<QRect> open;
    for (const QDialog* other : others) {
      if (other != nullptr && other != &dialog && other->isVisible())
        open.push_back(other->geometry().marginsAdded(kFrameAllowance));
    }
    const QRect window = page.window()->frameGeometry();
    // Placed in frame terms, then shrunk back to the client geometry that setGeometry takes.
    const QRect placed = place({screen, window, clear, open}, dialog.size().grownBy(kFrameAllowance));
    dialog.setGeometry(placed.marginsRemoved(kFrameAllowance));
  }
  dialog.show();
  dialog.raise();
}

}  // namespace vela::dialog_placement
