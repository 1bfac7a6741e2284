#pragma once
// Where the switcher page's dialogs open: beside the main window, never
// over the bus keys or the lever the operator's hands are on. The places
// tried are right of the window or of a dialog already open, then below,
// left of and above them, each moved onto the screen where it would leave
// it. The one taken covers the least of the buses and the lever, then of
// the main window, then of the other dialogs; the first tried among equals.
// So a screen with room beside the window gets it there, and one too small
// gets it over the window's settings side, clear of the buses and lever.
#include <QMargins>
#include <QRect>
#include <span>

class QDialog;
class QWidget;

namespace vela::dialog_placement {

// Room a window manager's title bar and frame may take around a dialog.
inline constexpr QMargins kFrameAllowance{8, 34, 8, 8};
// Space left between the dialog and what it stands beside.
inline constexpr int kGap = 8;

struct Scene {
  QRect screen;                       // the screen's available area
  QRect window;                       // the main window's frame
  std::span<const QRect> keep_clear;  // never covered while it can be helped
  std::span<const QRect> other_dialogs;
};

// The frame rectangle of a dialog whose frame is `frame_size`.
QRect place(const Scene& scene, QSize frame_size);

// Shows `dialog` raised. When `first` or where it stands now would cover
// one of `keep_clear` (widgets of `page`) or leave the screen, it is first
// placed anew beside `page`'s window, clear of `others` if it can be.
void open_beside(QDialog& dialog, bool first, const QWidget& page, std::span<const QWidget* const> keep_clear,
                 std::span<const QDialog* const> others);

}  // namespace vela::dialog_placement
