// Keeping windows on a screen that exists: the rectangle a restored window may take.
#include "scripts/kit/WindowPosition.h"

#include <QRect>
#include <QWidget>

#include <gtest/gtest.h>

// QRect is the toolkit's, so its picture for failures lives beside it, in the global namespace.
std::ostream& operator<<(std::ostream& out, const QRect& r) {
  return out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}

namespace zyn {

namespace {

TEST(KeptInside, MovesAndShrinksOnlyWhatMust) {
  const QRect screen(0, 0, 1280, 1024);
  struct Case {
    const char* name;
    QRect wanted;
    TResizing resizing;
    QSize least;
    QRect expected;
  };
  const Case cases[] = {
      {"inside stays", {100, 100, 400, 300}, rzResizable, {}, {100, 100, 400, 300}},
      {"past the right edge comes back",
       {3000, 100, 400, 300},
       rzResizable,
       {},
       {880, 100, 400, 300}},
      {"above the top comes down", {100, -400, 400, 300}, rzFixed, {}, {100, 0, 400, 300}},
      {"left of the screen comes in", {-500, 50, 400, 300}, rzFixed, {}, {0, 50, 400, 300}},
      {"below the bottom comes up", {10, 2000, 400, 300}, rzFixed, {}, {10, 724, 400, 300}},
      {"resizable taller than the screen shrinks",
       {0, 0, 900, 2000},
       rzResizable,
       {},
       {0, 0, 900, 1024}},
      {"never below its least size",
       {0, 0, 2000, 2000},
       rzResizable,
       {1500, 200},
       {0, 0, 1500, 1024}},
      {"fixed and too large keeps its corner on the screen",
       {-50, -50, 1500, 1100},
       rzFixed,
       {},
       {0, 0, 1500, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(KeptInside(c.wanted, screen, c.resizing, c.least), c.expected);
  }
}

TEST(KeptInside, AnAreaOffTheOriginAndNoAreaAtAll) {
  // A second screen to the right, and a work area that starts below a panel.
  EXPECT_EQ(KeptInside({100, 0, 300, 200}, {1280, 30, 1024, 738}, rzFixed),
            QRect(1280, 30, 300, 200));
  EXPECT_EQ(KeptInside({-9, -9, 300, 200}, QRect(), rzFixed), QRect(-9, -9, 300, 200));
}

TEST(CentredOver, StandsOverTheAskingWindowAndStaysOnTheScreen) {
  const QRect screen(0, 0, 1280, 1024);
  EXPECT_EQ(CentredOver({200, 100}, {400, 300, 600, 400}, screen), QRect(600, 450, 200, 100));
  // An asking window at the screen's edge: the box moves in rather than hang off.
  EXPECT_EQ(CentredOver({400, 200}, {-100, 900, 200, 200}, screen), QRect(0, 824, 400, 200));
}

// A window that keeps no place of its own (the About window) opens in the middle of the
// frame's client area rather than where the frame would cascade it.
TEST(CentreInItsArea, AChildStandsInTheMiddleOfItsParentAndInsideIt) {
  QWidget parent;
  parent.resize(800, 600);
  auto* child = new QWidget(&parent);
  child->resize(200, 100);
  CentreInItsArea(child);
  EXPECT_EQ(child->pos(), QPoint(300, 250));
  // Wider than the parent: it starts at the parent's left edge, never off to the left.
  child->resize(1000, 100);
  CentreInItsArea(child);
  EXPECT_EQ(child->pos(), QPoint(0, 250));
}

}  // namespace
}  // namespace zyn
