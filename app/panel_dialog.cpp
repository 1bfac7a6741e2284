/*
 * Gives the panel's dialogs one look. panel_dialog_style builds the style sheet from the skin's
 * colours. The constructor fixes the size, title and frame flags and applies that sheet.
 * paintEvent fills the whole dialog with the drawn surface, and make_caption places labels that
 * the sheet colours.
 */
#include "panel_dialog.h"

#include <QLabel>
#include <QPainter>

#include "skin_paint.h"
#include "skin_style.h"
#include "style_sheets.h"

namespace vela {

QString panel_dialog_style() {
  // The placeholders %1 to %8 are filled in order by the arg list: caption, dim caption, accent,
  // field, field rim, selection, well and white. %8, white, is the selected text colour in line
  // edits and lists.
  return push_button_style() +
         QStringLiteral(
             "QLabel { color: %1; background: transparent; font-size: 13px; }"
             "QLabel[dim=\"true\"] { color: %2; }"
             "QLineEdit { color: %3; background: %4; border: 1px solid %5; border-radius: 3px; padding: 2px 6px;"
             " font-size: 14px; selection-background-color: %6; selection-color: %8; }"
             "QListWidget { color: %1; background: %7; border: 1px solid %5; border-radius: 3px; font-size: 13px;"
             " outline: none; }"
             "QListWidget::item { padding: 3px 6px; }"
             "QListWidget::item:selected { padding: 3px 6px; background: %6; color: %8; }"
             "QProgressBar { color: %1; background: %7; border: 1px solid %5; border-radius: 3px;"
             " text-align: center; font-size: 12px; }"
             "QProgressBar::chunk { background: %6; border-radius: 2px; }")
             .arg(css_colour(style::caption), css_colour(style::caption_dim), css_colour(style::accent),
                  css_colour(style::field), css_colour(style::field_rim), css_colour(style::selection),
                  css_colour(style::well), css_colour(style::white));
}

PanelDialog::PanelDialog(QWidget* parent, const QString& title, QSize size) : QDialog(parent) {
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setWindowTitle(title);
  setFixedSize(size);
  setStyleSheet(panel_dialog_style());
}

void PanelDialog::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paint_surface(p, QRectF(rect()));
}

QLabel* PanelDialog::make_caption(const QString& text, const QRect& place, bool dim) {
  auto* label = new QLabel(text, this);
  label->setGeometry(place);
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // The dim property is what the QLabel[dim="true"] rule matches.
  if (dim) label->setProperty("dim", true);
  return label;
}

}  // namespace vela
