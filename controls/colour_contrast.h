#pragma once
// How well one colour stands out from another, as WCAG 2.1 measures it, and
// the ink the skin prints on a face of any colour.
#include <QColor>

namespace vela {

// 0 (black) to 1 (white), from the colour's sRGB channels; alpha is ignored.
double relative_luminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on
// white. Text reads under studio light from 4.5.
double contrast_ratio(const QColor& a, const QColor& b);

// Of the skin's light and dark inks, the one that stands out more from `face`.
QColor ink_for_face(const QColor& face);

}  // namespace vela
