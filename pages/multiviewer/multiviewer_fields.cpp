/*
 * Makes the captions, drop-down lists and item texts that the multiviewer sub-pages share, so
 * every page gets the same geometry, visible-item count and empty starting selection for its
 * lists. Item texts come from the multiviewer colour and resolution tables, in table order. Colour
 * lists get a 12-pixel swatch per colour, built once for the whole program. edit_field_style
 * builds a style sheet for edit fields from the skin's colours.
 */
#include "multiviewer/multiviewer_fields.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include <vector>

#include "control_id.h"
#include "drop_down_list.h"
#include "multiviewer_tables.h"
#include "skin_style.h"
#include "style_sheets.h"

namespace vela::multiviewer_fields {

QLabel* make_caption(QWidget* parent, const QString& text, const QRect& place) {
  auto* caption = new QLabel(text, parent);
  caption->setGeometry(place);
  caption->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return caption;
}

DropDownList* make_list(QWidget* parent, int id, const QRect& place, const QStringList& items) {
  auto* list = new DropDownList(parent);
  set_control_id(list, id);
  list->setGeometry(place);
  list->addItems(items);
  list->setMaxVisibleItems(16);
  // The list starts with no selection; the page selects its stored value afterwards.
  list->setCurrentIndex(-1);
  return list;
}

QStringList on_off_items() { return {QStringLiteral("OFF"), QStringLiteral("ON")}; }

QStringList channel_items(int count) {
  QStringList items;
  // Numbering starts at 1, so a caller that puts an "All" item first gets list index equal to
  // channel number.
  for (int channel = 1; channel <= count; ++channel) items << QString::asprintf("CH_%d", channel);
  return items;
}

QStringList colour_items() {
  QStringList items;
  for (const auto& colour : multiviewer::kColours) items << QString::fromLatin1(colour.text);
  return items;
}

namespace {

std::vector<QIcon> make_colour_swatches() {
  constexpr int kSide = 12;
  std::vector<QIcon> swatches;
  for (const auto& colour : multiviewer::kColours) {
    QPixmap swatch(kSide, kSide);
    // Each swatch is filled with the colour's preview RGB and framed with a field-rim border on
    // its outermost pixels.
    swatch.fill(QColor(colour.preview.red, colour.preview.green, colour.preview.blue));
    QPainter p(&swatch);
    p.setPen(style::field_rim);
    p.drawRect(0, 0, kSide - 1, kSide - 1);
    // Painting ends before the pixmap is handed to QIcon.
    p.end();
    swatches.emplace_back(swatch);
  }
  return swatches;
}

}  // namespace

void add_colour_swatches(DropDownList* list) {
  // Made once for every list: Qt keeps each icon picture it paints in its
  // pixmap cache, so pictures made anew for every list (and the colour
  // sub-page makes its lists each time it opens) would fill that cache with
  // copies of the same few squares.
  static const std::vector<QIcon> swatches = make_colour_swatches();
  // Each swatch goes to the list item named by the colour's index field, not by its position in
  // the loop, so those index values must match the order in which colour_items adds the names.
  for (std::size_t i = 0; i < swatches.size(); ++i) list->setItemIcon(multiviewer::kColours[i].index, swatches[i]);
}

QStringList resolution_items() {
  QStringList items;
  for (const auto& resolution : multiviewer::kResolutions) items << QString::fromLatin1(resolution.text);
  return items;
}

QString edit_field_style() {
  // %1 is the accent colour, used both for the text and for the focused border.
  return QStringLiteral(
             "QLineEdit { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; padding: 1px 6px;"
             " selection-background-color: %4; }"
             "QLineEdit:focus { border-color: %1; }")
      .arg(css_colour(style::accent), css_colour(style::field), css_colour(style::field_rim),
           css_colour(style::selection));
}

}  // namespace vela::multiviewer_fields
