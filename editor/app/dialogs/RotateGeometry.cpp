// Escapement and the rotated text's placement.
#include "editor/app/dialogs/RotateGeometry.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace zyn {

int NormalizeEscapement(int degrees) noexcept {
  if (degrees < 0) {
    // The remainder keeps the sign of the dividend: -450 gives -90 and then 270, while -360 gives
    // 0.
    degrees %= 360;
    return degrees < 0 ? degrees + 360 : degrees;
  }
  // Taking one off before the remainder and adding it back keeps whole turns at 360 instead of 0:
  // 720 gives 360, and 361 gives 1.
  if (degrees > 360) return (degrees - 1) % 360 + 1;
  return degrees;
}

TRotatedBox RotatedBox(int a, int w, int h) noexcept {
  const auto trunc = [](double v) { return static_cast<int>(std::trunc(v)); };
  const auto rad = [](double degrees) { return degrees * std::numbers::pi / 180.0; };
  const double theta = rad(a);
  TRotatedBox box;
  // The text turns about its own top-left corner, so each quadrant shifts that corner until the
  // box starts at 0, 0. For w = 100, h = 20 and 90 degrees the text runs upward, so Dy is 100 and
  // the box is 20 by 100.
  if (a <= 90) {
    box.Dy = trunc(w * std::sin(theta));
  } else if (a <= 180) {
    box.Dx = trunc(-w * std::cos(theta));
    box.Dy = trunc(h * std::cos(rad(180 - a)) + w * std::sin(theta));
  } else if (a <= 270) {
    box.Dx = trunc(h * std::sin(rad(a - 180)) - w * std::cos(theta));
    box.Dy = trunc(h * std::sin(rad(270 - a)));
  } else {
    box.Dx = trunc(h * std::sin(rad(360 - a)));
  }
  // Each product is cut before the sum, so 7.78 + 7.78 gives 14, not 15.
  box.Width = std::abs(trunc(w * std::cos(theta))) + std::abs(trunc(h * std::sin(theta)));
  box.Height = std::abs(trunc(w * std::sin(theta))) + std::abs(trunc(h * std::cos(theta)));
  return box;
}

}  // namespace zyn
