/*
 * Turns the skin's colours into Qt style sheet text. Each builder writes a sheet with %1, %2, …
 * placeholders, and with_colours fills them from a colour list through css_colour. The n-th colour
 * therefore goes to %n, and a number that appears several times reuses one colour.
 * message_box_style joins three sheets, one of them push_button_style, so the buttons in message
 * boxes match the other push buttons.
 */
#include "style_sheets.h"

#include <initializer_list>

#include "skin_style.h"

namespace vela {

// Channels are written as integers from 0 to 255, alpha included. The accent at the disabled alpha
// becomes "rgba(60,180,255,90)".
QString css_colour(const QColor& colour) {
  if (colour.alpha() == 255)
    return QStringLiteral("rgb(%1,%2,%3)").arg(colour.red()).arg(colour.green()).arg(colour.blue());
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(colour.red())
      .arg(colour.green())
      .arg(colour.blue())
      .arg(colour.alpha());
}

namespace {

// The accent at the disabled alpha is the text colour of disabled fields and lists.
const QColor dimmed_accent = style::translucent(style::accent, style::disabled_alpha);

// The sheet with the colours, as style sheets write them, in place of %1, %2, ...
QString with_colours(const QString& sheet, std::initializer_list<QColor> colours) {
  QString filled = sheet;
  for (const QColor& colour : colours) filled = filled.arg(css_colour(colour));
  return filled;
}

}  // namespace

// %1, the accent, serves both as the text colour and as the border colour on hover; %3 is the rim
// and also the divider left of the drop-down arrow.
QString drop_down_list_style() {
  return with_colours(
      QStringLiteral(
          "QComboBox { color: %1; background: %2; border: 1px solid %3; border-radius: 3px; padding: 2px 8px; }"
          "QComboBox:hover { border-color: %1; }"
          "QComboBox:disabled { color: %4; background: %5; border-color: %6; }"
          "QComboBox::drop-down { width: 24px; border-left: 1px solid %3; }"
          "QComboBox::down-arrow { image: none; }"
          "QComboBox QAbstractItemView { color: %1; background: %2;"
          " selection-background-color: %7; selection-color: %8; outline: 0; }"),
      {style::accent, style::field, style::field_rim, dimmed_accent, style::field_disabled, style::field_rim_disabled,
       style::selection, style::white});
}

// While the widget's dynamic property `refused` is "true", its border takes the refused colour
// (%5). The inner line edits and labels are transparent, so the field's box shows through.
QString ipv4_address_edit_style() {
  return with_colours(
      QStringLiteral("Ipv4AddressEdit { background: %1; border: 1px solid %2; border-radius: 3px; }"
                     "Ipv4AddressEdit:disabled { background: %3; border-color: %4; }"
                     "Ipv4AddressEdit[refused=\"true\"] { border-color: %5; }"
                     "Ipv4AddressEdit QLineEdit, Ipv4AddressEdit QLabel { color: %6; background: transparent;"
                     " border: none; selection-background-color: %7; }"
                     "Ipv4AddressEdit QLineEdit:disabled, Ipv4AddressEdit QLabel:disabled { color: %8; }"),
      {style::field, style::field_rim, style::field_disabled, style::field_rim_disabled, style::refused, style::accent,
       style::selection, dimmed_accent});
}

QString caption_label_style() {
  return with_colours(
      QStringLiteral("QLabel[caption=\"true\"] { color: %1; background: %2; border-radius: 3px; padding: 0 9px;"
                     " font-weight: bold; }"),
      {style::accent, style::field});
}

// The pressed state replaces the face gradient with the selection colour. The hover state changes
// only the border, to the accent.
QString push_button_style() {
  return with_colours(QStringLiteral("QPushButton { color: %1; border: 1px solid %2; border-radius: 4px;"
                                     " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %3, stop:1 %4);"
                                     " font-weight: bold; padding: 4px 14px; }"
                                     "QPushButton:hover { border-color: %5; }"
                                     "QPushButton:pressed { background: %6; }"
                                     "QPushButton:disabled { color: %7; background: %8; border-color: %9; }"),
                      {style::caption, style::face_rim, style::face_top, style::face_bottom, style::accent,
                       style::selection, style::caption_faint, style::key_disabled, style::key_rim_disabled});
}

// qt_msgbox_label is the object name Qt gives the message box's text label, so the 420 px minimum
// applies only to the message text. The :default rule gives the default button a 2 px accent
// border.
QString message_box_style() {
  return with_colours(QStringLiteral("QMessageBox { background: %1; }"
                                     "QMessageBox QLabel { color: %2; background: transparent; font-size: 14px; }"),
                      {style::surface_top, style::caption}) +
         push_button_style() +
         // Wide enough that an address stays on the line of its question.
         with_colours(QStringLiteral("QMessageBox QLabel#qt_msgbox_label { min-width: 420px; }"
                                     "QMessageBox QPushButton { min-width: 90px; }"
                                     "QMessageBox QPushButton:default { border: 2px solid %1; }"),
                      {style::accent});
}

}  // namespace vela
