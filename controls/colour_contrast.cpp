/*
 * Works out sRGB relative luminance and the contrast ratio between two colours, and from these
 * picks whichever of the skin's white and dark inks stands out more on a given face colour.
 */
#include "colour_contrast.h"

#include "skin_style.h"

#include <algorithm>
#include <cmath>

namespace vela {
namespace {

// Turns one 0 to 255 sRGB channel into linear light: small values scale linearly, e.g. 10 gives
// 10/255 ≈ 0.0392, under 0.04045, so about 0.00303; larger ones follow the 2.4 power curve.
double channel_luminance(int value) {
  const double c = value / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double relative_luminance(const QColor& colour) {
  const QColor rgb = colour.toRgb();
  // The three weights add up to 1, so white gives 1 and black gives 0.
  return 0.2126 * channel_luminance(rgb.red()) + 0.7152 * channel_luminance(rgb.green()) +
         0.0722 * channel_luminance(rgb.blue());
}

double contrast_ratio(const QColor& a, const QColor& b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  // Taking max and min makes the ratio the same whichever colour comes first, and never below 1.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ink_for_face(const QColor& face) {
  // On a tie white wins, because the comparison is >=.
  return contrast_ratio(style::white, face) >= contrast_ratio(style::ink_on_light, face) ? style::white
                                                                                          : style::ink_on_light;
}

}  // namespace vela
