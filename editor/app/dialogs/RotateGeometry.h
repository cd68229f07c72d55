// The arithmetic of a label that writes its caption at an angle: the angle as it is kept,
// where the unrotated text's starting point goes and the box the rotated text covers.
#pragma once

namespace zyn {

// Brings an angle in degrees into 0 .. 360: a negative angle is raised by whole turns until
// it is no longer negative, one above 360 lowered until it is at most 360. 0 and 360 both
// stay, as they are drawn differently (0 through the formatted drawing, 360 rotated).
[[nodiscard]] int NormalizeEscapement(int degrees) noexcept;

// For text w wide and h high rotated counter-clockwise by a degrees (0 .. 360): the offset
// of the text's starting point from the rectangle's top-left, and the width and height of
// the rotated text's bounding box. Fractions are cut toward zero.
struct TRotatedBox {
  int Dx = 0;
  int Dy = 0;
  int Width = 0;
  int Height = 0;
};
[[nodiscard]] TRotatedBox RotatedBox(int a, int w, int h) noexcept;

}  // namespace zyn
