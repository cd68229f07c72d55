// The rotated label's angle and the box its text covers.
#include "editor/app/dialogs/RotateGeometry.h"

#include <gtest/gtest.h>

#include <climits>

using namespace zyn;

namespace {

TEST(NormalizeEscapement, BringsAnglesIntoZeroTo360) {
  struct Case {
    int given;
    int kept;
  };
  const Case cases[] = {{-30, 330},
                        {725, 5},
                        {360, 360},
                        {0, 0},
                        {45, 45},
                        {-360, 0},
                        {-361, 359},
                        {720, 360},
                        {361, 1},
                        {-720, 0},
                        {INT_MAX, INT_MAX % 360 == 0 ? 360 : INT_MAX % 360},
                        {INT_MIN, INT_MIN % 360 + 360}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(NormalizeEscapement(c.given), c.kept);
  }
}

TEST(RotatedBox, StartingPointAndBoxPerQuadrant) {
  struct Case {
    int angle;
    int dx, dy, width, height;
  };
  // Text 100 wide and 20 high.
  const Case cases[] = {
      {0, 0, 0, 100, 20},     // unrotated
      {90, 0, 100, 20, 100},  // reads upward from the bottom-left
      {180, 100, 20, 100, 20},
      {270, 20, 0, 20, 100},  // reads downward, the text's top to the right
      {360, 0, 0, 100, 20},
      {45, 0, 70, 84, 84},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const TRotatedBox box = RotatedBox(c.angle, 100, 20);
    EXPECT_EQ(box.Dx, c.dx);
    EXPECT_EQ(box.Dy, c.dy);
    EXPECT_EQ(box.Width, c.width);
    EXPECT_EQ(box.Height, c.height);
  }
}

}  // namespace
